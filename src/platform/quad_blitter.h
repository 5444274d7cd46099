// A software fast path for the offscreen renderer: axis-aligned textured quads (the bulk of a
// frame: bullets, enemies, particles) blended straight into a 32-bit 0xAARRGGBB target,
// instead of one SDL software draw per quad.
//
// Each quad lands on the pixels SDL's software renderer would give it and is resampled once
// (nearest texel, sampled at pixel centres like SDL's stretch blit) into a
// premultiplied image of exactly its pixel size and tint, cached by texture, size, uv window
// and tint, so the per-frame work is a 1:1 blend over the opaque span of each row. The
// target is split into horizontal bands drawn by a small thread pool; every band draws all
// quads in submission order, so overlaps come out as in a serial draw.
//
// Blending, per channel c (0..255) with source alpha a, in premultiplied terms:
//   alpha:    dst = src + dst * (255 - a) / 255   (alpha channel likewise)
//   additive: dst = min(255, dst + src)           (alpha channel kept)
// which is SDL's BLEND and ADD up to rounding.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class QuadBlitter {
public:
    struct Clip {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, [x0, x1) x [y0, y1)
    };
    struct Quad {
        const uint32_t* pixels = nullptr;  // straight alpha, texW x texH
        int texW = 0, texH = 0;
        // Screen rectangle (top-left origin, y down); x1 < x0 or y1 < y0 mirrors.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Texture window, 0..1, v down; u1 < u0 mirrors too.
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        uint32_t tint = 0xffffffffu;  // 0xAARRGGBB multiplier
        bool additive = false;
        Clip clip;
    };

    // `threads` 0: one per core, at most 8.
    explicit QuadBlitter(unsigned threads = 0);
    ~QuadBlitter();
    QuadBlitter(const QuadBlitter&) = delete;
    QuadBlitter& operator=(const QuadBlitter&) = delete;

    void add(const Quad& q);
    bool empty() const { return jobs_.empty(); }
    // Draws everything added, in order, into `target` (`pitch` in pixels), then forgets it.
    void run(uint32_t* target, int width, int height, int pitch);
    // Resampled images kept between frames, keyed by the texture's address and size (a
    // texture freed and another of the same size made at the same address would be
    // mistaken for it: SpriteAssets never does that while a Renderer lives); dropped when
    // they get too many.
    size_t cachedImages() const { return images_.size(); }

private:
    struct Image;
    struct Job {
        const Image* image;
        int x, y;  // target pixel of the image's top-left
        Clip clip;
        bool additive;
    };
    struct Key {
        const uint32_t* pixels;
        int texW, texH, w, h;
        uint32_t tint;
        int32_t u0, v0, u1, v1;  // window in 1/4096 texture
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    const Image& imageFor(const Key& key);
    void drawBand(int y0, int y1);
    void workerLoop(unsigned index);

    std::unordered_map<Key, std::unique_ptr<Image>, KeyHash> images_;
    std::vector<Job> jobs_;
    // The current run, shared with the workers.
    uint32_t* target_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    uint64_t generation_ = 0;
    unsigned pending_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
