/*
 * Turns the SVG documents of the asset root's sprites folder into PNG files of the same stem. The
 * size table is loaded before the loop; a document then goes from its bytes to a librsvg handle,
 * to a size in its own units, to a drawn size, to whole raster pixels, and through rasteriseSvg to
 * the PNG writer. The first failure ends the run and is returned in the report, with the files
 * written before it left in place.
 */
#include "platform/sprite_export.h"

#include <librsvg/rsvg.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/sprite_assets.h"
#include "platform/sprite_raster.h"
#include "platform/sprite_size_table.h"

namespace engine {

namespace {

// SpriteAssets' long side for a picture drawn below a pixel (its kDefaultSide).
constexpr int kDefaultSide = 128;

bool writeStraightPng(const std::string& path, const RasterImage& image, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    // 0xAARRGGBB words are B, G, R, A bytes on a little-endian machine.
    png.format = PNG_FORMAT_BGRA;
    // The row stride counts components, which for this 8-bit format is also bytes; a positive one
    // means the top row comes first.
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), image.width * 4, nullptr)) {
        error = path + ": " + png.message;
        return false;
    }
    return true;
}

}  // namespace

SpriteExportReport exportSprites(const std::string& assetRoot, const std::string& sizeTablePath, int targetW,
                                 int targetH, const std::string& outDir) {
    SpriteExportReport report;
    std::string tableError;
    SpriteSizeTable sizes = SpriteSizeTable::load(sizeTablePath, &tableError);
    // One broken rule is enough to stop here: load still returns the good ones, but some pictures
    // could then come out at another size.
    if (!tableError.empty()) {
        report.error = tableError;
        return report;
    }
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    std::vector<std::filesystem::path> files;
    for (auto& f : std::filesystem::directory_iterator(assetRoot + "/sprites", ec))
        if (f.path().extension() == ".svg") files.push_back(f.path());
    if (ec) {
        report.error = "cannot list " + assetRoot + "/sprites (" + ec.message() + ")";
        return report;
    }
    // Directory order is unspecified; sorting makes the first reported problem the same on each
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        GError* gerror = nullptr;
        RsvgHandle* document =
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &gerror);
        if (!document) {
            report.error = file.string() + ": " + (gerror ? gerror->message : "unreadable");
            if (gerror) g_error_free(gerror);
            return report;
        }
        double pictureW = 0, pictureH = 0;
        // A failed call can leave one side set. With both at zero, a single-number rule gives a
        // square and rasterSizeFor takes the drawn shape.
        if (!svgPictureSize(document, pictureW, pictureH)) pictureW = pictureH = 0;
        SpriteSizeTable::Pixels drawn = sizes.pixelsFor(name, pictureW, pictureH, targetW, targetH);
        RasterSize size = rasterSizeFor(pictureW, pictureH, drawn.width, drawn.height, SpriteAssets::kMaxSide, kDefaultSide);
        RasterImage image;
        std::string error;
        bool ok = rasteriseSvg(document, size.width, size.height, image, error);
        // Released before the result is looked at, so success and failure both free the handle.
        g_object_unref(document);
        if (!ok || !writeStraightPng(outDir + "/" + name + ".png", image, error)) {
            report.error = file.string() + ": " + error;
            return report;
        }
        ++report.written;
    }
    return report;
}

}  // namespace engine
