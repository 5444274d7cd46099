/*
 * Draws textured rectangles in two phases. Adding a quad fixes its pixel rectangle and clip, finds
 * or builds its resampled image in the cache, and queues a job pointing at that image. A run then
 * trims the jobs to the target, wakes the workers by raising a generation counter, draws the first
 * band on the calling thread and waits for the rest. The bands read jobs and images without a
 * lock, so nothing may be added while a run is in progress.
 */
#include "platform/quad_blitter.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Compared only at the end of a run, so one frame may go past it; the whole cache is then dropped
// at once.
constexpr size_t kMaxCachedImages = 512;
constexpr int kMaxImageSide = 4096;  // bigger quads are not worth a resampled copy
constexpr float kWindowUnits = 4096;

// x / 255 rounded, for x up to 255 * 255 in each 16-bit lane of a word.
inline uint32_t div255Lanes(uint32_t x) { return ((x + 0x00800080u + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu; }

inline uint32_t mul255(uint32_t a, uint32_t b) {
    // Rounds a * b / 255 without dividing, for factors up to 255: 128 * 255 + 128 = 32768, plus
    // 128 is 32896, and the shift gives 128.
    uint32_t x = a * b + 128;
    return (x + (x >> 8)) >> 8;
}

// Straight texel times tint, to premultiplied.
inline uint32_t premultiplied(uint32_t p, uint32_t tint) {
    uint32_t a = mul255(p >> 24, tint >> 24);
    // Fully transparent texels become an all-zero word, which the row spans in imageFor can trim
    // and which adds nothing in an additive blend.
    if (a == 0) return 0;
    uint32_t r = mul255(mul255((p >> 16) & 0xff, (tint >> 16) & 0xff), a);
    uint32_t g = mul255(mul255((p >> 8) & 0xff, (tint >> 8) & 0xff), a);
    uint32_t b = mul255(mul255(p & 0xff, tint & 0xff), a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

#if defined(__SSE2__)
// Four pixels at a time: each channel widened to 16 bits, times 255 - alpha, divided by 255.
inline __m128i scaleByInverseAlpha(__m128i d16, __m128i ia16) {
    // The largest product, 255 * 255 + 128 = 65153, still fits an unsigned 16-bit lane, and so
    // does the sum on the next line.
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(d16, ia16), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
#endif

void blendAlpha(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i ia = _mm_sub_epi32(full, _mm_srli_epi32(s, 24));
        // Copies the factor into both 16-bit halves of the pixel; the unpacks below double that,
        // so all four channels get the same one.
        ia = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));
        __m128i lo = scaleByInverseAlpha(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(ia, ia));
        __m128i hi = scaleByInverseAlpha(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(ia, ia));
        // A wrapping add is enough: premultiplied channels are at most a and the scaled target at
        // most 255 - a, so no sum passes 255.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi8(s, _mm_packus_epi16(lo, hi)));
    }
#endif
    // Takes the last one to three pixels, or the whole row without SSE2.
    for (; i < n; ++i) {
        uint32_t s = src[i];
        uint32_t ia = 255 - (s >> 24);
        uint32_t d = dst[i];
        uint32_t rb = div255Lanes((d & 0x00ff00ffu) * ia);
        uint32_t ag = div255Lanes(((d >> 8) & 0x00ff00ffu) * ia);
        dst[i] = s + (rb | (ag << 8));
    }
}

void blendAdditive(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#if defined(__SSE2__)
    // Clearing the source alpha makes the saturating add leave the target's alpha as it was.
    const __m128i colour = _mm_set1_epi32(0x00ffffff);
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), colour);
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(d, s));
    }
#endif
    for (; i < n; ++i) {
        uint32_t s = src[i], d = dst[i];
        uint32_t r = std::min<uint32_t>(255, ((d >> 16) & 0xff) + ((s >> 16) & 0xff));
        uint32_t g = std::min<uint32_t>(255, ((d >> 8) & 0xff) + ((s >> 8) & 0xff));
        uint32_t b = std::min<uint32_t>(255, (d & 0xff) + (s & 0xff));
        dst[i] = (d & 0xff000000u) | (r << 16) | (g << 8) | b;
    }
}

// The pixels a rectangle from a to b covers, rounded the way SDL's software renderer turns a
// float rectangle into whole pixels (position and size each truncated), so both paths put a
// sprite on the same pixels.
inline void coveredPixels(float a, float b, int& first, int& end) {
    first = static_cast<int>(a);
    // The size is truncated by itself, not the far edge: 10.6 to 20.4 starts at 10 and is 9 wide,
    // so it ends at 19, not 20.
    end = first + static_cast<int>(b - a);
}

}  // namespace

// A quad's resampled, tinted, premultiplied picture, with the opaque span of each row.
struct QuadBlitter::Image {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    std::vector<int> spanFrom, spanTo;  // per row: [from, to) holds every non-zero pixel
};

size_t QuadBlitter::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.pixels);
    for (int64_t v : {int64_t(k.texW), int64_t(k.texH), int64_t(k.w), int64_t(k.h), int64_t(k.tint), int64_t(k.u0),
                      int64_t(k.v0), int64_t(k.u1), int64_t(k.v1)})
        h = h * 1000003u ^ std::hash<int64_t>()(v);
    return h;
}

QuadBlitter::QuadBlitter(unsigned threads) {
    // hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into 1.
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
#ifdef __EMSCRIPTEN__
    threads = 1;  // the page runs on one thread
#endif
    // The calling thread draws the first band itself.
    for (unsigned i = 1; i < threads; ++i) workers_.emplace_back([this, i] { workerLoop(i); });
}

QuadBlitter::~QuadBlitter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that a worker about to sleep cannot miss it.
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

// The reference outlives later insertions, even a rehash, because the map owns each image through
// a pointer. Queued jobs depend on that.
const QuadBlitter::Image& QuadBlitter::imageFor(const Key& k) {
    auto found = images_.find(k);
    if (found != images_.end()) return *found->second;
    auto image = std::make_unique<Image>();
    image->w = k.w;
    image->h = k.h;
    image->pixels.resize(static_cast<size_t>(k.w) * static_cast<size_t>(k.h));
    image->spanFrom.assign(static_cast<size_t>(k.h), 0);
    image->spanTo.assign(static_cast<size_t>(k.h), 0);
    float u0 = static_cast<float>(k.u0) / kWindowUnits, u1 = static_cast<float>(k.u1) / kWindowUnits;
    float v0 = static_cast<float>(k.v0) / kWindowUnits, v1 = static_cast<float>(k.v1) / kWindowUnits;
    std::vector<int> column(static_cast<size_t>(k.w));
    for (int x = 0; x < k.w; ++x) {
        // With 8 texels over 4 pixels, the centres fall on u = 0.125, 0.375, 0.625 and 0.875,
        // which pick columns 1, 3, 5 and 7. A mirrored window simply walks backwards.
        float u = u0 + (u1 - u0) * ((static_cast<float>(x) + 0.5f) / static_cast<float>(k.w));
        column[static_cast<size_t>(x)] = std::clamp(static_cast<int>(std::floor(u * static_cast<float>(k.texW))), 0, k.texW - 1);
    }
    for (int y = 0; y < k.h; ++y) {
        float v = v0 + (v1 - v0) * ((static_cast<float>(y) + 0.5f) / static_cast<float>(k.h));
        int ty = std::clamp(static_cast<int>(std::floor(v * static_cast<float>(k.texH))), 0, k.texH - 1);
        const uint32_t* src = k.pixels + static_cast<size_t>(ty) * static_cast<size_t>(k.texW);
        uint32_t* dst = image->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(k.w);
        // A row with nothing visible ends as the empty span [w, w). In a row of 5 with pixels 1
        // and 3 set, the span is [1, 4); the zero between them blends without effect.
        int from = k.w, to = 0;
        for (int x = 0; x < k.w; ++x) {
            dst[x] = premultiplied(src[column[static_cast<size_t>(x)]], k.tint);
            if (dst[x]) {
                from = std::min(from, x);
                to = x + 1;
            }
        }
        image->spanFrom[static_cast<size_t>(y)] = from;
        image->spanTo[static_cast<size_t>(y)] = std::max(from, to);
    }
    return *images_.emplace(k, std::move(image)).first->second;
}

void QuadBlitter::add(const Quad& q) {
    if (!q.pixels || q.texW <= 0 || q.texH <= 0) return;
    float x0 = q.x0, x1 = q.x1, y0 = q.y0, y1 = q.y1, u0 = q.u0, u1 = q.u1, v0 = q.v0, v1 = q.v1;
    // Swapping the texture ends along with the edges keeps the mirroring: x 30 to 10 with u 0 to 1
    // becomes x 10 to 30 with u 1 to 0.
    if (x1 < x0) std::swap(x0, x1), std::swap(u0, u1);
    if (y1 < y0) std::swap(y0, y1), std::swap(v0, v1);
    int px0, px1, py0, py1;
    coveredPixels(x0, x1, px0, px1);
    coveredPixels(y0, y1, py0, py1);
    // Measured before clipping, so a sprite sliding off the screen keeps using the same cached
    // image.
    int w = px1 - px0, h = py1 - py0;
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) return;
    Clip c = q.clip;
    c.x0 = std::max(c.x0, px0), c.x1 = std::min(c.x1, px1);
    c.y0 = std::max(c.y0, py0), c.y1 = std::min(c.y1, py1);
    if (c.x0 >= c.x1 || c.y0 >= c.y1) return;
    auto units = [](float f) { return static_cast<int32_t>(std::lround(f * kWindowUnits)); };
    // The blend mode is not part of the key, since both modes read the same premultiplied pixels.
    Key key{q.pixels, q.texW, q.texH, w, h, q.tint, units(u0), units(v0), units(u1), units(v1)};
    jobs_.push_back({&imageFor(key), px0, py0, c, q.additive});
}

void QuadBlitter::drawBand(int bandY0, int bandY1) {
    for (const Job& j : jobs_) {
        int y0 = std::max(j.clip.y0, bandY0), y1 = std::min(j.clip.y1, bandY1);
        for (int y = y0; y < y1; ++y) {
            int row = y - j.y;
            // Moves the clip into image columns: with the image at x = 100, a clip from 110 and a
            // span from 4, drawing starts at column 10.
            int from = std::max(j.image->spanFrom[static_cast<size_t>(row)], j.clip.x0 - j.x);
            int to = std::min(j.image->spanTo[static_cast<size_t>(row)], j.clip.x1 - j.x);
            if (from >= to) continue;
            const uint32_t* src = j.image->pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(j.image->w) + from;
            uint32_t* dst = target_ + static_cast<size_t>(y) * static_cast<size_t>(pitch_) + (j.x + from);
            if (j.additive) blendAdditive(dst, src, to - from);
            else blendAlpha(dst, src, to - from);
        }
    }
}

void QuadBlitter::workerLoop(unsigned index) {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Comparing generations sends a spurious wake-up back to sleep and lets a thread that
            // starts late still pick up the current run.
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
        }
        unsigned bands = static_cast<unsigned>(workers_.size()) + 1;
        // Neighbouring bands share the same rounded limit, so no row is missed or drawn twice: 100
        // rows in 3 bands split at 33 and 66.
        drawBand(height_ * static_cast<int>(index) / static_cast<int>(bands),
                 height_ * static_cast<int>(index + 1) / static_cast<int>(bands));
        {
            std::lock_guard lock(mutex_);
            --pending_;
        }
        finished_.notify_one();
    }
}

void QuadBlitter::run(uint32_t* target, int width, int height, int pitch) {
    if (jobs_.empty()) return;
    target_ = target;
    width_ = width;
    height_ = height;
    pitch_ = pitch;
    // Keep every job inside the target.
    for (Job& j : jobs_) {
        // Also what keeps drawBand's column offset from going negative when an image starts left
        // of the target.
        j.clip.x0 = std::max(j.clip.x0, 0), j.clip.x1 = std::min(j.clip.x1, width);
        j.clip.y0 = std::max(j.clip.y0, 0), j.clip.y1 = std::min(j.clip.y1, height);
    }
    unsigned bands = static_cast<unsigned>(workers_.size()) + 1;
    if (bands > 1) {
        {
            std::lock_guard lock(mutex_);
            // Set together with the generation, so no worker can count itself off before the count
            // is in place. Releasing the lock also makes the target fields and trimmed jobs
            // visible to the workers.
            pending_ = bands - 1;
            ++generation_;
        }
        wake_.notify_all();
    }
    drawBand(0, height / static_cast<int>(bands));
    if (bands > 1) {
        std::unique_lock lock(mutex_);
        // Jobs and target must stay untouched until every worker has finished its band.
        finished_.wait(lock, [&] { return pending_ == 0; });
    }
    jobs_.clear();
    // Between runs nothing points into the cache: a safe moment to drop it.
    if (images_.size() > kMaxCachedImages) images_.clear();
}

}  // namespace engine
