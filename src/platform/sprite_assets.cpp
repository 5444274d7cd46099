#include "platform/sprite_assets.h"

#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace engine {

namespace {

// Without a drawn size (zero), rasterise at this many pixels on the long side.
constexpr int kDefaultSide = 128;
constexpr int kCheckerSide = 16, kCheckerCell = 4;

// Premultiplied ARGB32 (cairo) to straight ARGB8888 (SDL alpha blending), plus the white
// silhouette with the same alpha.
void unpremultiply(std::vector<uint32_t>& pixels, std::vector<uint32_t>& silhouette) {
    silhouette.resize(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint32_t p = pixels[i];
        uint32_t a = p >> 24;
        silhouette[i] = (a << 24) | 0x00ffffffu;
        if (a == 0 || a == 255) continue;
        auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        pixels[i] = (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
    }
}

SDL_Texture* makeTexture(SDL_Renderer* r, int w, int h, const std::vector<uint32_t>& pixels) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    bool software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // Linear filtering costs the software renderer a lot and textures are made close to
    // their drawn size anyway.
    SDL_SetTextureScaleMode(t, software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return t;
}

// The picture's width and height in any unit (only the ratio matters): its size if it has
// one, else its viewBox.
bool pictureSize(RsvgHandle* document, double& w, double& h) {
    if (rsvg_handle_get_intrinsic_size_in_pixels(document, &w, &h) && w > 0 && h > 0) return true;
    gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
    RsvgLength lw, lh;
    RsvgRectangle box;
    rsvg_handle_get_intrinsic_dimensions(document, &hasWidth, &lw, &hasHeight, &lh, &hasViewBox, &box);
    if (hasViewBox && box.width > 0 && box.height > 0) {
        w = box.width;
        h = box.height;
        return true;
    }
    return false;
}

}  // namespace

SpriteAssets::SpriteAssets(SDL_Renderer* renderer, std::string assetRoot, LogSink log)
    : renderer_(renderer), root_(std::move(assetRoot)), log_(std::move(log)) {}

SpriteAssets::~SpriteAssets() {
    for (auto& [name, e] : entries_) {
        if (e.document) g_object_unref(e.document);
        if (!e.sprite.placeholder) {
            if (e.sprite.texture) SDL_DestroyTexture(e.sprite.texture);
            if (e.sprite.silhouette) SDL_DestroyTexture(e.sprite.silhouette);
        }
    }
    if (placeholder_.texture) SDL_DestroyTexture(placeholder_.texture);
    if (placeholder_.silhouette) SDL_DestroyTexture(placeholder_.silhouette);
}

std::string SpriteAssets::pathFor(const std::string& name) const { return root_ + "/sprites/" + name + ".svg"; }

void SpriteAssets::report(const std::string& line) {
    if (log_) log_(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

bool SpriteAssets::parse(const std::string& name, Entry& e) {
    std::string path = pathFor(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        report("sprite '" + name + "': " + path + " not found; add the file or fix the name");
        e.failed = true;
        return false;
    }
    GError* error = nullptr;
    e.document = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!e.document) {
        report("sprite '" + name + "': " + path + " could not be read (" + (error ? error->message : "unknown error") +
               "); fix or re-export the file");
        if (error) g_error_free(error);
        e.failed = true;
        return false;
    }
    return true;
}

const Sprite& SpriteAssets::placeholder() {
    if (!placeholder_.texture) {
        std::vector<uint32_t> px(kCheckerSide * kCheckerSide), white;
        for (int y = 0; y < kCheckerSide; ++y)
            for (int x = 0; x < kCheckerSide; ++x)
                px[static_cast<size_t>(y * kCheckerSide + x)] =
                    ((x / kCheckerCell + y / kCheckerCell) % 2 == 0) ? 0xffff00ffu : 0xff000000u;
        unpremultiply(px, white);
        placeholder_.texture = makeTexture(renderer_, kCheckerSide, kCheckerSide, px);
        placeholder_.silhouette = makeTexture(renderer_, kCheckerSide, kCheckerSide, white);
        placeholder_.width = placeholder_.height = kCheckerSide;
        placeholder_.placeholder = true;
    }
    return placeholder_;
}

void SpriteAssets::rasterise(const std::string& name, Entry& e, Vec2 drawnSize, float pixelsPerUnit) {
    e.rasterised = true;
    // The texture keeps the picture's own aspect (the quad stretches it) and has at least the
    // drawn number of pixels along both sides.
    double w = std::fabs(drawnSize.x) * pixelsPerUnit, h = std::fabs(drawnSize.y) * pixelsPerUnit;
    double iw = 0, ih = 0;
    if (!pictureSize(e.document, iw, ih)) {
        iw = w >= 1 ? w : 1;
        ih = h >= 1 ? h : 1;
    }
    double scale = (w >= 1 && h >= 1) ? std::max(w / iw, h / ih) : kDefaultSide / std::max(iw, ih);
    scale = std::min(scale, kMaxSide / std::max(iw, ih));
    int pw = std::max(1, static_cast<int>(std::lround(iw * scale)));
    int ph = std::max(1, static_cast<int>(std::lround(ih * scale)));

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(pw), static_cast<double>(ph)};
    GError* error = nullptr;
    bool ok = rsvg_handle_render_document(e.document, cr, &viewport, &error);
    cairo_destroy(cr);
    g_object_unref(e.document);
    e.document = nullptr;
    if (!ok) {
        report("sprite '" + name + "': " + pathFor(name) + " could not be drawn (" +
               (error ? error->message : "unknown error") + "); fix or re-export the file");
        if (error) g_error_free(error);
        cairo_surface_destroy(surface);
        e.failed = true;
        return;
    }
    cairo_surface_flush(surface);
    std::vector<uint32_t> px(static_cast<size_t>(pw) * static_cast<size_t>(ph)), white;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < ph; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(stride)), pw,
                    px.begin() + static_cast<ptrdiff_t>(y) * pw);
    cairo_surface_destroy(surface);
    unpremultiply(px, white);
    e.sprite.texture = makeTexture(renderer_, pw, ph, px);
    e.sprite.silhouette = makeTexture(renderer_, pw, ph, white);
    e.sprite.width = pw;
    e.sprite.height = ph;
    if (!e.sprite.texture || !e.sprite.silhouette) {
        report("sprite '" + name + "': no texture of " + std::to_string(pw) + " x " + std::to_string(ph) + " (" +
               SDL_GetError() + ")");
        e.failed = true;
    }
}

const Sprite& SpriteAssets::get(const std::string& name, Vec2 drawnSize, float pixelsPerUnit) {
    auto [it, fresh] = entries_.try_emplace(name);
    Entry& e = it->second;
    if (fresh) parse(name, e);
    if (!e.failed && !e.rasterised) rasterise(name, e, drawnSize, pixelsPerUnit);
    if (e.failed) {
        if (!e.sprite.placeholder) {
            if (e.sprite.texture) SDL_DestroyTexture(e.sprite.texture);
            if (e.sprite.silhouette) SDL_DestroyTexture(e.sprite.silhouette);
            e.sprite = placeholder();
        }
        return e.sprite;
    }
    return e.sprite;
}

SpriteAssets::PreloadReport SpriteAssets::preloadAll() {
    auto t0 = std::chrono::steady_clock::now();
    PreloadReport r;
    std::error_code ec;
    std::vector<std::string> names;
    for (auto& f : std::filesystem::directory_iterator(root_ + "/sprites", ec))
        if (f.path().extension() == ".svg") names.push_back(f.path().stem().string());
    if (ec) report("sprites: cannot list " + root_ + "/sprites (" + ec.message() + "); check the asset root");
    std::sort(names.begin(), names.end());
    for (auto& name : names) {
        auto [it, fresh] = entries_.try_emplace(name);
        if (!fresh) continue;
        if (parse(name, it->second)) ++r.parsed;
        else ++r.failed;
    }
    r.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return r;
}

SpriteAssets::Stats SpriteAssets::stats() const {
    Stats s;
    for (auto& [name, e] : entries_) {
        if (e.failed) {
            ++s.missing;
        } else if (e.rasterised) {
            ++s.count;
            s.bytes += static_cast<size_t>(e.sprite.width) * static_cast<size_t>(e.sprite.height) * 4 * 2;
        }
    }
    return s;
}

}  // namespace engine
