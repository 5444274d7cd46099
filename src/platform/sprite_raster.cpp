/*
 * Measures an SVG document, works out how many whole pixels to raster it at, and renders it
 * through cairo into straight-alpha words. The three steps run in that order: the units from
 * svgPictureSize go into rasterSizeFor, whose result is the size rasteriseSvg draws at. Under
 * Emscripten the librsvg and cairo parts are left out, and the size arithmetic and the silhouette
 * remain.
 */
#include "platform/sprite_raster.h"

#ifndef __EMSCRIPTEN__
#include <cairo.h>
#include <librsvg/rsvg.h>
#endif

#include <algorithm>
#include <cmath>

namespace engine {

#ifndef __EMSCRIPTEN__
bool svgPictureSize(RsvgHandle* document, double& w, double& h) {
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
#endif

RasterSize rasterSizeFor(double iw, double ih, double w, double h, int maxSide, int defaultSide) {
    // Written as a negation so that NaN is caught too. Without a usable size the picture takes the
    // drawn shape, or 1 x 1 when that is below a pixel.
    if (!(iw > 0) || !(ih > 0)) {
        iw = w >= 1 ? w : 1;
        ih = h >= 1 ? h : 1;
    }
    // The larger ratio makes the raster cover the drawn box on both sides: a 100 x 50 picture
    // drawn at 60 x 60 has ratios 0.6 and 1.2, so it becomes 120 x 60.
    double scale = (w >= 1 && h >= 1) ? std::max(w / iw, h / ih) : defaultSide / std::max(iw, ih);
    scale = std::min(scale, maxSide / std::max(iw, ih));
    // A very thin picture can round to zero pixels on its short side, hence the floor of 1.
    return {std::max(1, static_cast<int>(std::lround(iw * scale))), std::max(1, static_cast<int>(std::lround(ih * scale)))};
}

#ifndef __EMSCRIPTEN__
bool rasteriseSvg(RsvgHandle* document, int pw, int ph, RasterImage& out, std::string& error) {
    // cairo draws straight into the image's own pixels (ARGB32 rows of 4 * width bytes are
    // what it asks for), which are then made straight-alpha where they lie: no second buffer.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, pw);
    if (pw <= 0 || ph <= 0 || stride != pw * 4) {
        error = std::string("no surface of ") + std::to_string(pw) + " x " + std::to_string(ph);
        return false;
    }
    // Zeroed because cairo draws over what is already there: areas the document does not paint
    // stay transparent.
    PageVector<uint32_t> pixels(static_cast<size_t>(pw) * static_cast<size_t>(ph), 0);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                   CAIRO_FORMAT_ARGB32, pw, ph, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = std::string("no surface of ") + std::to_string(pw) + " x " + std::to_string(ph);
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(pw), static_cast<double>(ph)};
    GError* gerror = nullptr;
    bool ok = rsvg_handle_render_document(document, cr, &viewport, &gerror);
    cairo_destroy(cr);
    // The surface borrows the vector's memory, so drawing is flushed and the surface destroyed
    // before the pixels are read or moved.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    if (!ok) {
        error = gerror ? gerror->message : "unknown error";
        if (gerror) g_error_free(gerror);
        return false;
    }
    // cairo is premultiplied, SDL's alpha blending wants straight colour.
    for (uint32_t& p : pixels) {
        uint32_t a = p >> 24;
        // Alpha 0 would divide by zero below and holds no colour to recover; at 255 premultiplied
        // and straight colour are equal.
        if (a == 0 || a == 255) {
            if (a == 0) p = 0;
            continue;
        }
        // Divides by alpha with rounding: c = 64 at a = 128 gives (16320 + 64) / 128 = 128. The
        // cap covers a channel larger than its alpha.
        auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
    }
    out.width = pw;
    out.height = ph;
    // The image is filled in after all failure exits, so a failed render leaves the caller's one
    // as it was.
    out.pixels = std::move(pixels);
    return true;
}
#endif

std::vector<uint32_t> whiteSilhouette(const uint32_t* pixels, size_t count) {
    std::vector<uint32_t> white(count);
    for (size_t i = 0; i < count; ++i) white[i] = (pixels[i] & 0xff000000u) | 0x00ffffffu;
    return white;
}

}  // namespace engine
