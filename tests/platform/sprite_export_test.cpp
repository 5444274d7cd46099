// The browser build's sprites (--export-sprites): every picture written as PNG must hold the
// very pixels the desktop's start-up load makes of it for the same target.
#include <gtest/gtest.h>

#include <png.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content_root.h"
#include "platform/sprite_assets.h"
#include "platform/sprite_export.h"
#include "platform/sprite_size_table.h"
#include "support/temp_dir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Png {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, as SpriteAssets keeps them
};

bool readPng(const std::string& path, Png& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_BGRA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    return png_image_finish_read(&image, nullptr, out.pixels.data(), out.width * 4, nullptr) != 0;
}

void writeSvg(const fs::path& path, const std::string& body) {
    std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" )" << body << "</svg>";
}

}  // namespace

// The game's own pictures and size table, at a small target (so the test stays quick): each
// PNG has the size and the pixels of the raster SpriteAssets loads at start-up.
TEST(SpriteExport, EveryPictureMatchesTheDesktopStartUpRaster) {
    testsupport::TempDir dir("skyguard-sprite-export");
    const std::string assets = contentPath("assets"), sizes = contentPath("data/sprite_sizes.json");
    const int targetW = 270, targetH = 480;
    SpriteExportReport report = exportSprites(assets, sizes, targetW, targetH, dir.path().string());
    ASSERT_EQ(report.error, "");

    SpriteAssets desktop(nullptr, assets, [](const std::string&) {});
    desktop.keepPixels(true);
    desktop.setTargetSize(targetW, targetH);
    desktop.setSizeTable(SpriteSizeTable::load(sizes));
    SpriteAssets::PreloadReport loaded = desktop.preloadAll();
    ASSERT_EQ(loaded.failed, 0);
    EXPECT_EQ(report.written, loaded.parsed);

    int compared = 0;
    for (auto& f : fs::directory_iterator(assets + "/sprites")) {
        if (f.path().extension() != ".svg") continue;
        const std::string name = f.path().stem().string();
        Png png;
        ASSERT_TRUE(readPng(dir / (name + ".png"), png)) << name;
        // A zero drawn size asks for no other raster: this is the one the start-up made.
        const Sprite& s = desktop.get(name, {0, 0}, 0);
        ASSERT_NE(s.pixels, nullptr) << name;
        ASSERT_EQ(png.width, s.width) << name;
        ASSERT_EQ(png.height, s.height) << name;
        const size_t count = static_cast<size_t>(s.width) * static_cast<size_t>(s.height);
        ASSERT_TRUE(std::equal(png.pixels.begin(), png.pixels.end(), s.pixels, s.pixels + count)) << name;
        ++compared;
    }
    EXPECT_EQ(compared, report.written);
    EXPECT_GT(compared, 100);
}

// Straight alpha survives: a half-transparent red square reads back as the same colour, not
// darkened by premultiplication; a broken picture stops the export and says which.
TEST(SpriteExport, KeepsStraightAlphaAndNamesABrokenPicture) {
    testsupport::TempDir dir("skyguard-sprite-export");
    fs::create_directories(dir.path() / "assets" / "sprites");
    writeSvg(dir.path() / "assets" / "sprites" / "half.svg",
             R"(width="4" height="4"><rect width="4" height="4" fill="#ff0000" fill-opacity="0.5"/>)");
    std::ofstream(dir / "sizes.json") << R"({"sizes": [{"pattern": "half", "canvas": 8}]})";
    SpriteExportReport report = exportSprites((dir.path() / "assets").string(), dir / "sizes.json", 1080, 1920,
                                              (dir.path() / "out").string());
    ASSERT_EQ(report.error, "");
    ASSERT_EQ(report.written, 1);
    Png png;
    ASSERT_TRUE(readPng((dir.path() / "out" / "half.png").string(), png));
    EXPECT_EQ(png.width, 8);
    EXPECT_EQ(png.height, 8);
    const uint32_t p = png.pixels[0];
    EXPECT_NEAR(static_cast<int>(p >> 24), 128, 1);
    EXPECT_EQ((p >> 16) & 0xff, 0xffu);
    EXPECT_EQ(p & 0xffff, 0u);

    std::ofstream(dir.path() / "assets" / "sprites" / "broken.svg") << "<svg this is not";
    report = exportSprites((dir.path() / "assets").string(), dir / "sizes.json", 1080, 1920, (dir.path() / "out").string());
    EXPECT_NE(report.error.find("broken.svg"), std::string::npos) << report.error;
}
