/*
 * Follows a sprite from SVG file to pixels: a size table picks the raster's dimensions, the
 * picture is rasterised or fetched from a disk cache, and the result stays in memory under an
 * optional byte budget. The opening tests need only the size table. The fixture tests run
 * SpriteAssets on a temporary folder with two small pictures, and several compare its pixels with
 * a direct rasterisation of the same file. They configure table, cache and target size first, then
 * preload, then ask for sprites, with endFrame closing a frame where the budget matters. Two tests
 * read the shipped content instead.
 */
#include <gtest/gtest.h>

#include "support/temp_dir.h"

#include <SDL.h>
#include <librsvg/rsvg.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content_root.h"
#include "platform/sprite_assets.h"
#include "platform/sprite_disk_cache.h"
#include "platform/sprite_raster.h"
#include "platform/sprite_size_table.h"

using namespace engine;
namespace fs = std::filesystem;

// --- size table ------------------------------------------------------------------------

TEST(SpriteSizeTable, PatternsMatchWholeNamesWithStars) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // A star may stand for nothing, so "hero_*" takes "hero_", and the pattern must cover the name
    // from end to end. For "a*b*c" against "aXbYcZ" the final c is found, but the Z after it is
    // left over, so there is no match.
    for (Case c : {Case{"hero_*", "hero_1", true}, Case{"hero_*", "hero_", true}, Case{"hero_*", "superhero_1", false},
                   Case{"bullet_hero_*", "bullet_hero_12", true}, Case{"bullet_hero_*", "bullet_enemy_orb", false},
                   Case{"boss_*_arm_*", "boss_1_arm_left", true}, Case{"boss_*_arm_*", "boss_1", false},
                   Case{"*", "anything", true}, Case{"ui_title", "ui_title", true}, Case{"ui_title", "ui_title2", false},
                   Case{"*_child", "boss_3_child", true}, Case{"a*b*c", "aXbYbZc", true}, Case{"a*b*c", "aXbYcZ", false}})
        EXPECT_EQ(SpriteSizeTable::matches(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
}

// One number in a rule sets the width and the picture's proportions give the height; a pair sets
// both. So 0.5 world units at 192 px make 96 wide, and a 128 x 256 picture makes that 192 tall,
// while the pair 0.2 and 0.6 gives 38.4 x 115.2 for a square picture.
TEST(SpriteSizeTable, ConvertsEachUnitToTargetPixelsAndFallsBackToThePictureSize) {
    std::string error;
    SpriteSizeTable t = SpriteSizeTable::parse(R"({"sizes": [
        {"pattern": "bullet_hero_*", "world": 0.5},
        {"pattern": "bullet_*", "world": [0.2, 0.6]},
        {"pattern": "pet_*", "canvas": 400},
        {"pattern": "bg_*", "screen": 1}]})",
                                               &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(t.size(), 4u);
    struct Case {
        const char* name;
        double pictureW, pictureH;
        int targetW, targetH;
        double w, h;
    };
    for (Case c : {// 1080 x 1920: 192 px per world unit; the height follows the picture (1:2).
                   Case{"bullet_hero_3", 128, 256, 1080, 1920, 96, 192},
                   // The first match wins: bullet_hero_ is not the general bullet_ rule.
                   Case{"bullet_enemy_orb", 64, 64, 1080, 1920, 38.4, 115.2},
                   // Half-size target: canvas pixels halve too.
                   Case{"pet_7", 256, 256, 540, 960, 200, 200},
                   // A wide target letterboxes: the frame is 1080 tall, so 0.5625 canvas scale.
                   Case{"pet_7", 256, 256, 1920, 1080, 225, 225},
                   Case{"bg_2", 1080, 1920, 1080, 1920, 1080, 1920},
                   // No entry: the picture's own size times target height / 1920.
                   Case{"test_ship", 256, 256, 540, 960, 128, 128}}) {
        // The sizes come back as fractions, such as 38.4, and are not yet rounded to whole pixels,
        // hence the comparison with a tolerance.
        SpriteSizeTable::Pixels p = t.pixelsFor(c.name, c.pictureW, c.pictureH, c.targetW, c.targetH);
        EXPECT_NEAR(p.width, c.w, 1e-6) << c.name << " on " << c.targetW << "x" << c.targetH;
        EXPECT_NEAR(p.height, c.h, 1e-6) << c.name << " on " << c.targetW << "x" << c.targetH;
    }
}

TEST(SpriteSizeTable, MalformedTablesGiveAnEmptyTableAndSayWhy) {
    struct Case {
        const char* text;
        const char* why;
    };
    // The second case expects two messages joined by a line break, so parsing goes on after the
    // first problem and reports both. A world size must be above 0 and at most 30, a canvas size
    // at most 3840, and a list of three numbers is refused with the same message as a number out
    // of range.
    for (Case c : {Case{"{not json", "not valid JSON"}, Case{R"({"other": []})", "sprite sizes: missing \"sizes\"\nsprite sizes: other: unknown member"},
                   Case{R"({"sizes": [{"world": 1}]})", "sprite sizes: sizes[0]: missing \"pattern\""},
                   Case{R"({"sizes": [{"pattern": "a*"}]})", "needs exactly one of"},
                   Case{R"({"sizes": [{"pattern": "a*", "world": 1, "canvas": 2}]})", "needs exactly one of"},
                   Case{R"({"sizes": [{"pattern": "a*", "world": -1}]})", "sizes[0].world: must be a number above 0 and at most 30"},
                   Case{R"({"sizes": [{"pattern": "a*", "canvas": [1, 2, 3]}]})", "must be a number above 0 and at most 3840"}}) {
        std::string error;
        SpriteSizeTable t = SpriteSizeTable::parse(c.text, &error);
        EXPECT_EQ(t.size(), 0u) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " gave: " << error;
    }
    std::string error;
    // A broken rule is left out; the rules around it stay.
    SpriteSizeTable kept = SpriteSizeTable::parse(R"({"sizes": [{"pattern": "a*", "world": 1}, {"pattern": "b*", "wrld": 2},
                                                             {"pattern": "c*", "screen": 0.5}]})", &error);
    EXPECT_EQ(kept.size(), 2u);
    // The one misspelt key gives two messages: without a known unit the rule has no size, and
    // "wrld" is also an unknown member.
    EXPECT_EQ(error, "sprite sizes: sizes[1]: needs exactly one of \"world\", \"canvas\", \"screen\"\nsprite sizes: sizes[1].wrld: unknown member");
    EXPECT_NE(kept.find("c1"), nullptr);
    EXPECT_EQ(SpriteSizeTable::load("/nonexistent/sizes.json", &error).size(), 0u);
    // The string still held the two messages of the parse above, so an exact match shows that load
    // replaces the text and does not add to it.
    EXPECT_EQ(error, "/nonexistent/sizes.json: cannot be read");
}

TEST(SpriteSizeTable, ShippedTableLoadsAndCoversEveryGameSprite) {
    std::string error;
    SpriteSizeTable t = SpriteSizeTable::load(engine::contentPath("data/sprite_sizes.json"), &error);
    ASSERT_EQ(error, "");
    std::vector<std::string> uncovered;
    for (auto& f : fs::directory_iterator(engine::contentPath("assets/sprites"))) {
        std::string name = f.path().stem().string();
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. Names that begin with test_ may go without a size; every other name in the folder
        // needs a rule, or it lands in the list.
        if (name.rfind("test_", 0) != 0 && !t.find(name)) uncovered.push_back(name);
    }
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list. The checks on an empty log further down rely on the same thing.
    EXPECT_TRUE(uncovered.empty()) << "no size for " << uncovered.front();
}

// --- sprites on a private asset folder -------------------------------------------------

namespace {

// 2 x 1 picture: left half red, right half blue.
const char* kSplitSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 2 1">)"
                        R"(<rect x="0" y="0" width="1" height="1" fill="#ff0000"/>)"
                        R"(<circle cx="1.5" cy="0.5" r="0.4" fill="#0000ff" fill-opacity="0.6"/></svg>)";
// Has no rule in the fixture's table, so it is rasterised at its own 32 x 32 on the 1080 x 1920
// target. The circle leaves the corners transparent, which a later test uses to tell an old raster
// from a new one.
const char* kGreenSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 1 1">)"
                        R"(<circle cx="0.5" cy="0.5" r="0.45" fill="#00ff00"/></svg>)";

// A software SDL renderer on a small surface and an asset folder in a temporary directory,
// plus a cache directory next to it.
class SpriteAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a video driver that the environment has already chosen.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        temp_ = std::make_unique<testsupport::TempDir>("skyguard-sprites");
        fs::create_directories(temp_->path() / "assets" / "sprites");
        // The surface can be this small because assets() sets the target size itself, and sprite
        // sizes follow that.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
        writeSprite("split", kSplitSvg);
        writeSprite("green", kGreenSvg);
        // A height of 0 means that it follows the picture. One world unit is 192 px wide, and the
        // 2:1 picture makes it 96 tall. The green sprite is left out on purpose, to cover names
        // without a rule.
        table_ = SpriteSizeTable({{"split", SpriteSizeTable::Unit::World, 1.0, 0}});
    }
    void TearDown() override {
        // TearDown also runs when the assertion in SetUp has failed, so either pointer may still
        // be null. The renderer draws into the surface and therefore goes first. A SpriteAssets
        // made in a test body is gone by then, so it does not outlive the renderer it was given.
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    void writeSprite(const std::string& name, const std::string& text) {
        // Opening the stream empties a file that already exists, so a second call with the same
        // name swaps the picture.
        std::ofstream(temp_->path() / "assets" / "sprites" / (name + ".svg")) << text;
    }
    fs::path cacheDir() const { return temp_->path() / "cache"; }
    // 1080 x 1920: 192 px per world unit.
    std::unique_ptr<SpriteAssets> assets(bool withCache = true) {
        // Each call builds a new instance with nothing in memory, so whatever a second one finds
        // ready can only come from the cache folder. All instances in a test write to the same
        // log_.
        auto a = std::make_unique<SpriteAssets>(renderer_, (temp_->path() / "assets").string(),
                                                [this](const std::string& l) { log_.push_back(l); });
        a->setSizeTable(table_);
        if (withCache) a->setDiskCache(SpriteDiskCache(cacheDir()));
        // Without this the pixel comparisons would have nothing to read: pixelsOf turns a sprite
        // without pixels into an empty list.
        a->keepPixels(true);
        a->setTargetSize(1080, 1920);
        return a;
    }
    size_t logLinesWith(const std::string& part) const {
        size_t n = 0;
        for (auto& l : log_) n += l.find(part) != std::string::npos;
        return n;
    }
    static std::vector<uint32_t> pixelsOf(const Sprite& s) {
        if (!s.pixels) return {};
        // Returns a copy, because the sprite's raster can be replaced or its owner destroyed
        // before the comparison. The factors are widened before they are multiplied, so the
        // product is not computed in int.
        return {s.pixels, s.pixels + static_cast<size_t>(s.width) * static_cast<size_t>(s.height)};
    }
    // Gives the reference picture by going round SpriteAssets and its cache: the SVG is opened
    // here and rasterised at exactly w x h. The caller has to pass the size it expects the table
    // to give.
    std::vector<uint32_t> directRaster(const std::string& name, int w, int h) {
        RsvgHandle* doc = rsvg_handle_new_from_file((temp_->path() / "assets" / "sprites" / (name + ".svg")).c_str(), nullptr);
        EXPECT_NE(doc, nullptr);
        RasterImage img;
        std::string error;
        EXPECT_TRUE(doc && rasteriseSvg(doc, w, h, img, error)) << error;
        // The handle is a GObject whose reference belongs to the caller, and g_object_unref does
        // not accept null.
        if (doc) g_object_unref(doc);
        return {img.pixels.begin(), img.pixels.end()};
    }
    std::vector<fs::path> cacheFiles() const {
        std::vector<fs::path> files;
        std::error_code ec;
        // With an error code, a folder that does not exist gives an empty iteration and no
        // exception, so the answer is simply no files.
        for (auto& f : fs::directory_iterator(cacheDir(), ec)) files.push_back(f.path());
        return files;
    }

    std::unique_ptr<testsupport::TempDir> temp_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SpriteSizeTable table_;
    std::vector<std::string> log_;
};

}  // namespace

TEST_F(SpriteAssetsTest, PreloadRasterisesEverySpriteAtItsTableSizeWithTheSamePixels) {
    auto a = assets();
    SpriteAssets::PreloadReport r = a->preloadAll();
    EXPECT_EQ(r.parsed, 2);
    EXPECT_EQ(r.failed, 0);
    EXPECT_EQ(r.fromCache, 0);
    EXPECT_GE(r.threads, 1);
    EXPECT_EQ(a->stats().count, 2u) << "rasterised before anything is drawn";
    // In the table: 1 world unit wide = 192 px, half as tall. Not in it: 32 px x 1920/1920.
    const Sprite& split = a->get("split", {1, 0.5f}, 192);
    EXPECT_EQ(split.width, 192);
    EXPECT_EQ(split.height, 96);
    EXPECT_EQ(pixelsOf(split), directRaster("split", 192, 96));
    // A requested size of zero cannot outgrow the raster, so this fetches the sprite as it was
    // preloaded.
    const Sprite& green = a->get("green", {0, 0}, 1);
    EXPECT_EQ(green.width, 32);
    EXPECT_EQ(pixelsOf(green), directRaster("green", 32, 32));
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(SpriteAssetsTest, WarmCacheGivesTheSamePixelsAndAChangedFileMisses) {
    std::vector<uint32_t> cold;
    {
        auto a = assets();
        EXPECT_EQ(a->preloadAll().fromCache, 0);
        // Copied out before the scope ends, since the instance that owns the sprite is destroyed
        // there. The next instance starts with only the files on disk.
        cold = pixelsOf(a->get("split", {1, 0.5f}, 192));
    }
    EXPECT_EQ(cacheFiles().size(), 2u);
    {
        auto a = assets();
        SpriteAssets::PreloadReport r = a->preloadAll();
        // A sprite taken from the cache still counts as parsed, so fromCache is a part of this
        // number and does not add to it.
        EXPECT_EQ(r.parsed, 2);
        EXPECT_EQ(r.fromCache, 2);
        EXPECT_EQ(pixelsOf(a->get("split", {1, 0.5f}, 192)), cold);
    }
    // Same name, new content: that one rasterises again and shows the new picture.
    writeSprite("green", R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 1 1">)"
                         R"(<rect width="1" height="1" fill="#ffffff"/></svg>)");
    {
        auto a = assets();
        // Only split is found. The green entry was stored for other file content, so it does not
        // match although name and size are unchanged.
        EXPECT_EQ(a->preloadAll().fromCache, 1);
        const Sprite& green = a->get("green", {0, 0}, 1);
        ASSERT_NE(green.pixels, nullptr);
        // The first pixel is a corner. The new rectangle paints it opaque white, while the old
        // circle left it transparent, so a stale raster would fail here.
        EXPECT_EQ(green.pixels[0], 0xffffffffu);
    }
    EXPECT_EQ(cacheFiles().size(), 2u) << "the old content's entry belongs to no picture any more and is dropped";
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(SpriteAssetsTest, DamagedCacheEntryIsIgnoredAndRewritten) {
    // The temporary instance is destroyed at the end of the statement and leaves one whole entry
    // per sprite on disk.
    assets()->preloadAll();
    SpriteDiskCache cache(cacheDir());
    std::string bytes = kSplitSvg;
    // An entry is found by the hash of the SVG text and the raster size. The text has to be byte
    // for byte what writeSprite stored, and 192 x 96 is the size the table gives split.
    fs::path entry = cache.entryPath(hashBytes(bytes.data(), bytes.size()), 192, 96);
    ASSERT_TRUE(fs::exists(entry));
    auto original = fs::file_size(entry);
    struct Damage {
        const char* what;
        void (*apply)(const fs::path&);
    };
    // Every round starts from a whole entry, because the preload in the round before has rewritten
    // it. The lambdas capture nothing, which lets them convert to the plain function pointer in
    // Damage.
    for (Damage d : {Damage{"truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
                     Damage{"pixel flipped",
                            [](const fs::path& p) {
                                // Opened for reading and writing so that the file is not emptied.
                                // One byte changes in place and the length stays the same, so
                                // comparing sizes alone would miss the damage.
                                std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
                                f.seekp(100);
                                f.put('\x5a');
                            }},
                     Damage{"bad header",
                            [](const fs::path& p) {
                                std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
                                f.put('X');
                            }},
                     Damage{"trailing bytes", [](const fs::path& p) { std::ofstream(p, std::ios::app) << "junk"; }}}) {
        d.apply(entry);
        RasterImage probe;
        // Looks at the entry before SpriteAssets does. The result must be Damaged and not a plain
        // miss, and the look must leave the file in place, since the preload below still has to
        // find and report it.
        EXPECT_EQ(cache.load(hashBytes(bytes.data(), bytes.size()), 192, 96, probe), SpriteDiskCache::Lookup::Damaged)
            << d.what;
        // Drops the lines of earlier rounds, so the count of one below belongs to this round
        // alone.
        log_.clear();
        auto a = assets();
        SpriteAssets::PreloadReport r = a->preloadAll();
        EXPECT_EQ(r.parsed, 2) << d.what;
        // The single hit is green, whose entry was not touched; split is rasterised again.
        EXPECT_EQ(r.fromCache, 1) << d.what;
        EXPECT_EQ(logLinesWith("damaged entry for 'split' replaced"), 1u) << d.what;
        EXPECT_EQ(pixelsOf(a->get("split", {1, 0.5f}, 192)), directRaster("split", 192, 96)) << d.what;
        EXPECT_EQ(fs::file_size(entry), original) << d.what << ": rewritten whole";
        EXPECT_EQ(cache.load(hashBytes(bytes.data(), bytes.size()), 192, 96, probe), SpriteDiskCache::Lookup::Hit);
    }
    for (auto& f : cacheFiles()) EXPECT_EQ(f.string().find(".tmp"), std::string::npos) << "left behind: " << f;
}

TEST_F(SpriteAssetsTest, UnwritableCacheIsReportedAndTheSpritesStillLoad) {
    // A regular file takes the folder's name, so no entry can be created below it.
    std::ofstream(cacheDir()) << "a file where the directory should be";
    auto a = assets();
    SpriteAssets::PreloadReport r = a->preloadAll();
    EXPECT_EQ(r.parsed, 2);
    // One line for each of the two sprites: a failed write does not switch off the attempt for the
    // next one.
    EXPECT_EQ(logLinesWith("sprite cache: cannot write"), 2u);
    EXPECT_EQ(a->get("split", {1, 0.5f}, 192).width, 192);
}

TEST_F(SpriteAssetsTest, DrawnMuchBiggerRasterisesAgainOnceAndSaysSo) {
    auto a = assets(false);
    a->preloadAll();
    // The reference is kept through the calls below on purpose. A new raster has to appear in this
    // same Sprite, so that code holding a reference sees it without asking again.
    const Sprite& s = a->get("split", {1, 0.5f}, 192);
    ASSERT_EQ(s.width, 192);
    // 1.45 units at 192 px are 278.4 px, still under the limit of 1.5 x 192 = 288.
    a->get("split", {1.45f, 0.725f}, 192);
    EXPECT_EQ(s.width, 192) << "up to 1.5x the raster is kept";
    EXPECT_TRUE(log_.empty());

    // 2 x 192 = 384 px is past 288, so the sprite is rasterised again at the size it is drawn.
    a->get("split", {2, 1}, 192);
    EXPECT_EQ(s.width, 384) << "the same Sprite, a new raster";
    EXPECT_EQ(s.height, 192);
    EXPECT_EQ(pixelsOf(s), directRaster("split", 384, 192));
    EXPECT_EQ(logLinesWith("sprite 'split': drawn 384 x 192 px, bigger than its 192 x 96 raster"), 1u);
    EXPECT_EQ(logLinesWith("data/sprite_sizes.json"), 1u);

    // 768 px is twice the new raster and would pass the limit again, but a sprite grows a single
    // time. After that neither its size nor the log changes.
    a->get("split", {4, 2}, 192);
    EXPECT_EQ(s.width, 384) << "only once";
    EXPECT_EQ(log_.size(), 1u);
    EXPECT_EQ(a->stats().reRasterised, 1u);
}

TEST_F(SpriteAssetsTest, MissingAndBrokenFilesAreLoggedOnceAndDrawnAsTheChecker) {
    writeSprite("broken", "<svg this is not xml");
    auto a = assets();
    SpriteAssets::PreloadReport r = a->preloadAll();
    EXPECT_EQ(r.parsed, 2);
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(logLinesWith("broken.svg could not be read"), 1u);
    EXPECT_EQ(logLinesWith("fix or re-export the file"), 1u);
    EXPECT_TRUE(a->get("broken", {1, 1}, 192).placeholder);
    // A much larger request must not start another attempt at a file that has already failed.
    EXPECT_TRUE(a->get("broken", {8, 8}, 192).placeholder);
    // This name has no file, so the preload cannot come across it; the first request finds that
    // out and logs it.
    EXPECT_TRUE(a->get("nowhere", {1, 1}, 192).placeholder);
    EXPECT_TRUE(a->get("nowhere", {1, 1}, 192).placeholder);
    EXPECT_EQ(logLinesWith("broken.svg"), 1u) << "no second line for the same file";
    EXPECT_EQ(logLinesWith("nowhere.svg not found; add the file or fix the name"), 1u);
    // Counts names, not requests: four calls, two missing sprites.
    EXPECT_EQ(a->stats().missing, 2u);
    EXPECT_EQ(a->preloadAll().parsed, 0) << "a second preload has nothing left to do";
    // One line for each bad name. Both texts looked for in the broken file's report therefore
    // stand in the same line.
    EXPECT_EQ(log_.size(), 2u);
}

TEST_F(SpriteAssetsTest, MissingSpriteFolderIsReportedWithoutCrashing) {
    // Removed before the instance is made, so the preload meets a folder that is not there. A
    // table rule for split does not help it: without a file it is still the placeholder.
    fs::remove_all(temp_->path() / "assets" / "sprites");
    auto a = assets();
    SpriteAssets::PreloadReport r = a->preloadAll();
    EXPECT_EQ(r.parsed, 0);
    EXPECT_EQ(logLinesWith("sprites: cannot list"), 1u);
    EXPECT_TRUE(a->get("split", {1, 1}, 192).placeholder);
}

TEST(SpriteAssetsShipped, EveryShippedSpriteLoadsAtStartUp) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // No target size is set in this test, so this surface decides. At 480 px tall a world unit is
    // 192 x 480 / 1920 = 48 px, and 2.3 units make 110.4, rasterised as 110.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<std::string> log;
    size_t files = 0;
    for (auto& f : fs::directory_iterator(engine::contentPath("assets/sprites"))) files += f.path().extension() == ".svg";
    {
        // Lives in a scope of its own so that it is destroyed before the renderer it uses.
        SpriteAssets a(renderer, engine::contentPath("assets"), [&](const std::string& l) { log.push_back(l); });
        a.setSizeTable(SpriteSizeTable::load(engine::contentPath("data/sprite_sizes.json")));
        SpriteAssets::PreloadReport r = a.preloadAll();
        EXPECT_EQ(static_cast<size_t>(r.parsed), files);
        EXPECT_EQ(r.failed, 0);
        EXPECT_EQ(a.stats().count, files);
        // The renderer's output size decides: 270 x 480 is a quarter of 1080 x 1920, and the
        // heroes are rasterised for the menu's 2.3 units.
        EXPECT_EQ(a.get("hero_1", {1.3f, 1.3f}, 48).width, 110);
    }
    EXPECT_TRUE(log.empty()) << log.front();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// --- resident budget -------------------------------------------------------------------

TEST_F(SpriteAssetsTest, PastTheBudgetTheLeastRecentlyDrawnGoAndComeBackWithTheSamePixels) {
    // Four bytes a pixel make 192 x 96 x 4 = 73728 bytes for split and 32 x 32 x 4 = 4096 for
    // green, 77824 together. The budget below is 77823, one byte too small for both.
    const std::vector<uint32_t> split = directRaster("split", 192, 96), green = directRaster("green", 32, 32);
    const size_t splitBytes = split.size() * 4, greenBytes = green.size() * 4;
    for (bool withCache : {true, false}) {
        SCOPED_TRACE(withCache ? "from the disk cache" : "rasterised again");
        std::error_code ec;
        // Entries from the first round would turn the second into something else, so both rounds
        // begin with no cache on disk.
        fs::remove_all(cacheDir(), ec);
        auto a = assets(withCache);
        a->setResidentBudget(splitBytes + greenBytes - 1);
        EXPECT_EQ(a->preloadAll().parsed, 2);
        // Preloading in name order: green fits, split would not (with a cache to wait in).
        EXPECT_EQ(a->stats().released, withCache ? 1u : 0u);
        // Without a disk cache the preload releases nothing, so the total may pass the budget, and
        // the bound is loosened by one split raster.
        EXPECT_LE(a->stats().bytes, splitBytes + greenBytes - 1 + (withCache ? 0 : splitBytes));

        EXPECT_EQ(pixelsOf(a->get("split", {1, 0.5f}, 192)), split);
        a->endFrame();  // green was not drawn in that frame: it goes
        SpriteAssets::Stats s = a->stats();
        EXPECT_EQ(s.released, 1u);
        EXPECT_EQ(s.bytes, splitBytes);

        const Sprite& back = a->get("green", {0, 0}, 1);
        EXPECT_EQ(back.width, 32);
        EXPECT_EQ(pixelsOf(back), green);
        a->get("split", {1, 0.5f}, 192);
        a->endFrame();  // both drawn in the frame that ended: over the budget, both stay
        // Back at 0 after the 1 above: the figure tells how many sprites are out of memory now,
        // not how many releases there have been.
        EXPECT_EQ(a->stats().released, 0u);
        EXPECT_EQ(a->stats().bytes, splitBytes + greenBytes);
        EXPECT_EQ(a->stats().reRasterised, 0u) << "brought back at its own size, not grown";
        EXPECT_TRUE(log_.empty()) << log_.front();
    }
}

TEST_F(SpriteAssetsTest, ThePreloadFillsHalfTheBudgetAndTheFirstFrameTheRest) {
    const size_t splitBytes = directRaster("split", 192, 96).size() * 4, greenBytes = directRaster("green", 32, 32).size() * 4;
    // In numbers, 2 x 77824 - 2 = 155646, and half of that is 77823. The preload may fill only
    // that half, so one of the two sprites has to wait.
    const size_t budget = 2 * (splitBytes + greenBytes) - 2;  // both fit in it, not in half of it
    auto a = assets();
    a->setResidentBudget(budget);
    EXPECT_EQ(a->preloadAll().parsed, 2);
    EXPECT_EQ(a->stats().released, 1u) << "one waits in the disk cache";
    EXPECT_LE(a->stats().bytes, budget / 2);
    a->get("split", {1, 0.5f}, 192);
    a->get("green", {0, 0}, 1);
    // The whole budget applies here, and 77824 bytes fit in 155646, so both stay. Only the sprite
    // that had waited counts as brought back.
    a->endFrame();
    EXPECT_EQ(a->stats().released, 0u);
    EXPECT_EQ(a->stats().bytes, splitBytes + greenBytes);
    EXPECT_EQ(a->stats().broughtBack, 1u);
}

TEST_F(SpriteAssetsTest, WithoutABudgetNothingIsLetGo) {
    auto a = assets();
    a->preloadAll();
    for (int frame = 0; frame < 3; ++frame) {
        a->get("split", {1, 0.5f}, 192);
        a->endFrame();
    }
    // Green was idle for three frames, which a tight budget would have punished. The counters are
    // read before the last request, as that request could itself bring a released sprite back.
    EXPECT_EQ(a->stats().released, 0u);
    EXPECT_EQ(a->stats().broughtBack, 0u);
    EXPECT_NE(a->get("green", {0, 0}, 1).pixels, nullptr);
}
