/*
 * Copies the caller's rows into a buffer with cairo's stride, wraps that in an image surface and
 * has cairo encode it to the path. Bad arguments and cairo failures all return through one lambda,
 * which fills the optional error text.
 */
#include "platform/png_writer.h"

#include <cairo.h>

#include <cstring>
#include <vector>

namespace engine {

bool writePng(const std::string& path, int width, int height, const uint32_t* pixels, int pitchBytes,
              std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (width <= 0 || height <= 0 || !pixels) return fail("empty image");
    // Cairo wants its own stride; copying keeps the caller's buffer const and any pitch legal.
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    std::vector<unsigned char> data(static_cast<size_t>(stride) * static_cast<size_t>(height));
    const auto* src = reinterpret_cast<const unsigned char*>(pixels);
    for (int y = 0; y < height; ++y)
        std::memcpy(&data[static_cast<size_t>(y) * static_cast<size_t>(stride)],
                    src + static_cast<size_t>(y) * static_cast<size_t>(pitchBytes), static_cast<size_t>(width) * 4);
    // The surface borrows this memory instead of copying it, so `data` has to outlive the surface.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(data.data(), CAIRO_FORMAT_RGB24, width, height, stride);
    cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(surface, path.c_str());
    // Runs on success and failure alike; the status was saved beforehand, so the message survives.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) return fail(path + ": " + cairo_status_to_string(status));
    return true;
}

}  // namespace engine
