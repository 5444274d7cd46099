/*
 * Renders small scenes offscreen and compares the pixels read back with colours worked out by
 * hand. A fixture test calls renderer() to build a target of the size and fonts it needs, fills
 * the shared list_ with quads, lines or text, then calls draw(), which renders the list and
 * returns an image. renderer() has to come first, because draw() and atWorld() go through the
 * renderer it stores. Messages from the renderer land in log_, so a test can also count warnings.
 * The last tests leave pixels aside and check what a World's components put into a draw list.
 */
#include <gtest/gtest.h>

#include "support/temp_dir.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/content_root.h"
#include "platform/draw_layer_alpha.h"
#include "platform/renderer.h"
#include "platform/world.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Rgb {
    int r, g, b;
    // Compares channel by channel with the bound included: with the default tolerance, 140 is near
    // 128 and 141 is not. The slack absorbs rounding in blending and rasterising.
    bool near(Rgb o, int tolerance = 12) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
};
std::ostream& operator<<(std::ostream& os, Rgb c) { return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")"; }

// Reads the pixel as 0xRRGGBB in the low 24 bits and ignores the top byte, so 0x00ff8000 gives
// rgb(255,128,0) whatever the alpha.
Rgb rgbOf(uint32_t p) { return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)}; }

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

// The last argument 0 keeps a value already in the environment, so a developer can still choose
// another driver. It must run before a Renderer is built, since SDL reads the variable when its
// video part starts.
void setDummyVideo() { setenv("SDL_VIDEODRIVER", "dummy", 0); }

// A 270 x 480 portrait target (9:16 like the canvas): 48 pixels per world unit, black
// background, sprites from a private asset folder with pictures of known colours.
class RendererTest : public ::testing::Test {
protected:
    // At 48 pixels per unit the default view is 5.625 units wide and 10 high, so points sampled in
    // the world must stay within x -2.8125..2.8125 and y -5..5.
    static constexpr int kW = 270, kH = 480;

    // Prepares the folder and the list but no renderer: each test builds its own, so it can pick
    // size and fonts and write more files first.
    void SetUp() override {
        setDummyVideo();
        temp_ = std::make_unique<testsupport::TempDir>("skyguard-render");
        root_ = temp_->path();
        fs::create_directories(root_ / "sprites");
        // Left half red, right half blue.
        writeFile("sprites/split.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2" viewBox="0 0 2 2">)"
                  R"(<rect x="0" y="0" width="1" height="2" fill="#ff0000"/>)"
                  R"(<rect x="1" y="0" width="1" height="2" fill="#0000ff"/></svg>)");
        // A file that exists but cannot be parsed, which takes a different path from a sprite
        // whose file is missing.
        writeFile("sprites/broken.svg", "<svg this is not xml");
        list_.background = colors::black;
    }
    // The renderer goes first, while the folder its asset root points into is still held.
    void TearDown() override {
        renderer_.reset();
        temp_.reset();
    }
    // The temporary stream is closed at the end of the statement, so the file is complete on
    // return. The parent folder must exist already; a failed open is not reported here.
    void writeFile(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }

    // Replaces the current renderer, so references to the earlier one or its parts end here, while
    // list_ and log_ carry over. The new one is built before the old is destroyed. The check is
    // EXPECT, not ASSERT, because ASSERT needs a function that returns void.
    Renderer& renderer(int w = kW, int h = kH, std::optional<FontFiles> fonts = std::nullopt) {
        RendererOptions o;
        o.assetRoot = root_.string();
        o.fonts = fonts;
        o.spriteCache = "";  // never the user's cache
        // Captures the fixture, so log_ must outlive the renderer. It is declared before renderer_
        // and is therefore destroyed after it.
        o.log = [this](const std::string& line) { log_.push_back(line); };
        renderer_ = std::make_unique<Renderer>(w, h, o);
        EXPECT_TRUE(renderer_->ok());
        return *renderer_;
    }
    // A null camera means the default view. The list is left as it is, so drawing twice repeats
    // the same frame; a test that wants a new scene clears list_ itself.
    Image draw(const Camera* camera = nullptr) {
        renderer_->render(list_, camera);
        return renderer_->readPixels();
    }
    // Maps a world point to its pixel by cutting off the fraction. Pass the same camera that
    // draw() got, or the point is looked up in a different view; the result must lie inside the
    // target.
    Rgb atWorld(const Image& img, Vec2 world, const Camera* camera = nullptr) const {
        Vec2 p = renderer_->worldToPixel(world, camera);
        return rgbOf(img.at(static_cast<int>(p.x), static_cast<int>(p.y)));
    }
    // Counts lines, not occurrences: a line that holds the text twice still adds one.
    size_t logLinesWith(const std::string& part) const {
        size_t n = 0;
        for (auto& l : log_) n += l.find(part) != std::string::npos;
        return n;
    }

    std::unique_ptr<testsupport::TempDir> temp_;
    fs::path root_;
    std::vector<std::string> log_;
    std::unique_ptr<Renderer> renderer_;
    DrawList list_;
};

// Fields not set here keep the defaults of DrawQuad. Units depend on the list the quad joins:
// world units with y up, or canvas pixels with y down.
DrawQuad rect(Vec2 center, Vec2 size, Color color) {
    DrawQuad q;
    q.center = center;
    q.size = size;
    q.color = color;
    return q;
}
DrawQuad picture(const std::string& name, Vec2 center, Vec2 size) {
    DrawQuad q;
    q.sprite = name;
    q.center = center;
    q.size = size;
    return q;
}

}  // namespace

// --- placement -------------------------------------------------------------------------

TEST_F(RendererTest, RedQuadLandsWhereTheCameraPutsIt) {
    renderer();
    list_.world.add(rect({1, 2}, {1, 1}, {1, 0, 0, 1}));
    Image img = draw();
    // Default view: centred on the origin, 48 px per unit, y up: the quad spans x 159..207,
    // y 120..168 in top-left pixels.
    EXPECT_TRUE(rgbOf(img.at(183, 144)).near(kRed)) << rgbOf(img.at(183, 144));
    // This corner and the next one are two pixels inside the quad's edges, so an error of a few
    // pixels in position or size shows up, which the centre alone would miss.
    EXPECT_TRUE(rgbOf(img.at(161, 122)).near(kRed));
    EXPECT_TRUE(rgbOf(img.at(205, 166)).near(kRed));
    EXPECT_TRUE(rgbOf(img.at(183, 172)).near(kBlack)) << "below the quad";
    EXPECT_TRUE(rgbOf(img.at(183, 116)).near(kBlack)) << "above the quad";
    EXPECT_TRUE(rgbOf(img.at(155, 144)).near(kBlack)) << "left of the quad";
    EXPECT_TRUE(rgbOf(img.at(183, 336)).near(kBlack)) << "mirrored in y would land here";

    // A camera on the quad at half the height of view: the quad fills the middle 96 px.
    World world;
    auto& camObject = world.create("cam");
    camObject.setPosition({1, 2, 0});
    auto& cam = camObject.addComponent<Camera>();
    // The value is half the visible height: 5 units over 480 pixels make 96 pixels per unit. The
    // unit quad then reaches 48 pixels each way from the centre, so 46 is inside and 50 outside.
    cam.orthographicSize = 2.5f;
    img = draw(&cam);
    EXPECT_TRUE(rgbOf(img.at(135, 240)).near(kRed));
    EXPECT_TRUE(rgbOf(img.at(135 + 46, 240 - 46)).near(kRed));
    EXPECT_TRUE(rgbOf(img.at(135 + 50, 240)).near(kBlack));
    EXPECT_TRUE(rgbOf(img.at(135, 240 + 50)).near(kBlack));
}

struct PictureCase {
    const char* name;
    // A negative width or height mirrors the picture along that axis.
    Vec2 size;
    float rotation;
    // Runs from one corner to the opposite one in picture widths and heights; values outside 0..1
    // repeat the picture.
    Rect uv;
    // Expected colours at world points.
    std::vector<std::pair<Vec2, Rgb>> expect;
};
// Without it GoogleTest would print a failing parameter as raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class RendererPicture : public RendererTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(RendererPicture, ShowsThePictureTheWayTheQuadAsks) {
    const PictureCase& c = GetParam();
    renderer();
    DrawQuad q = picture("split", {0, 0}, c.size);
    q.rotation = c.rotation;
    q.uv = c.uv;
    list_.world.add(q);
    Image img = draw();
    for (auto& [at, colour] : c.expect)
        EXPECT_TRUE(atWorld(img, at).near(colour)) << "at (" << at.x << ", " << at.y << ") got " << atWorld(img, at);
    // The message is evaluated only when the check fails, which means the log has a line, so
    // front() is never called on an empty vector.
    EXPECT_TRUE(log_.empty()) << log_.front();
}

const Rect kWhole{{0, 0}, {1, 1}};
// Each point lies well inside one half of the picture. In scrolledHalf u is 0.5 + (x + 1) / 2: x =
// -0.5 gives 0.75, the blue half, and x = 0.5 gives 1.25, which wraps to 0.25, the red half. In
// negativeUv both axes are shifted by whole tiles, so it looks like plain. The closing lambda
// turns the names into test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Renderer, RendererPicture,
    ::testing::Values(
        PictureCase{"plain", {2, 2}, 0, kWhole, {{{-0.5f, 0}, kRed}, {{0.5f, 0}, kBlue}, {{1.2f, 0}, kBlack}}},
        PictureCase{"mirroredX", {-2, 2}, 0, kWhole, {{{-0.5f, 0}, kBlue}, {{0.5f, 0}, kRed}}},
        PictureCase{"mirroredY", {2, -2}, 0, kWhole, {{{-0.5f, 0.5f}, kRed}, {{0.5f, -0.5f}, kBlue}}},
        // Counter-clockwise a quarter turn: the left (red) half goes to the bottom.
        PictureCase{"rotated90", {2, 2}, 90, kWhole, {{{0, -0.5f}, kRed}, {{0, 0.5f}, kBlue}}},
        // uv 0..2 across repeats the picture twice: red, blue, red, blue.
        PictureCase{"repeatedTwice", {4, 2}, 0, {{0, 0}, {2, 1}},
                    {{{-1.5f, 0}, kRed}, {{-0.5f, 0}, kBlue}, {{0.5f, 0}, kRed}, {{1.5f, 0}, kBlue}}},
        // Scrolled by half a tile: starts in the blue half.
        PictureCase{"scrolledHalf", {2, 2}, 0, {{0.5f, 0}, {1.5f, 1}}, {{{-0.5f, 0}, kBlue}, {{0.5f, 0}, kRed}}},
        PictureCase{"negativeUv", {2, 2}, 0, {{-1, -3}, {0, -2}}, {{{-0.5f, 0}, kRed}, {{0.5f, 0}, kBlue}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Flash moves each channel towards 255 by its share: at 0.5 red (255,0,0) becomes (255,128,128). A
// quad without a picture must follow the same rule, hence the green one above.
TEST_F(RendererTest, FlashBlendsThePictureTowardsWhite) {
    renderer();
    for (auto [flash, left, right] : {std::tuple{0.0f, kRed, kBlue}, std::tuple{1.0f, kWhite, kWhite},
                                      std::tuple{0.5f, Rgb{255, 128, 128}, Rgb{128, 128, 255}}}) {
        // The list survives draw(), so without this the quads of the previous flash value would
        // stay in the scene.
        list_.clear();
        DrawQuad q = picture("split", {0, 0}, {2, 2});
        q.flash = flash;
        list_.world.add(q);
        DrawQuad plain = rect({0, 3}, {1, 1}, {0, 1, 0, 1});
        plain.flash = flash;
        list_.world.add(plain);
        Image img = draw();
        EXPECT_TRUE(atWorld(img, {-0.5f, 0}).near(left)) << "flash " << flash << " got " << atWorld(img, {-0.5f, 0});
        EXPECT_TRUE(atWorld(img, {0.5f, 0}).near(right)) << "flash " << flash << " got " << atWorld(img, {0.5f, 0});
        // Green is already at 255, so only red and blue rise: 255 * 0.5 + 0.5 cut to an int is
        // 128.
        Rgb plainExpect{int(255 * flash + 0.5f), 255, int(255 * flash + 0.5f)};
        EXPECT_TRUE(atWorld(img, {0, 3}).near(plainExpect)) << "flash " << flash << " got " << atWorld(img, {0, 3});
        EXPECT_TRUE(atWorld(img, {1.3f, 0}).near(kBlack)) << "the silhouette stays inside the picture";
    }
}

// Both quads are half-transparent green on full blue. Alpha blending halves the blue and gives
// (0,128,128); additive blending leaves it whole and gives (0,128,255).
TEST_F(RendererTest, AlphaBlendMixesAndAdditiveAdds) {
    renderer();
    list_.background = {0, 0, 1, 1};
    DrawQuad alpha = rect({-1, 0}, {1, 1}, {0, 1, 0, 0.5f});
    DrawQuad additive = rect({1, 0}, {1, 1}, {0, 1, 0, 0.5f});
    additive.blend = BlendMode::Additive;
    list_.world.add(alpha);
    list_.world.add(additive);
    Image img = draw();
    EXPECT_TRUE(atWorld(img, {-1, 0}).near({0, 128, 128})) << atWorld(img, {-1, 0});
    EXPECT_TRUE(atWorld(img, {1, 0}).near({0, 128, 255})) << atWorld(img, {1, 0});
}

// The quads are added from the highest layer down, so plain submission order would leave the blue
// one on top; red shows that the layer decides.
TEST_F(RendererTest, DrawsByLayerThenOrderThenSubmission) {
    renderer();
    DrawQuad top = rect({0, 0}, {1, 1}, {1, 0, 0, 1});
    top.layer = 2;
    DrawQuad middle = rect({0, 0}, {1, 1}, {0, 1, 0, 1});
    middle.layer = 1;
    middle.order = 5;
    DrawQuad bottom = rect({0, 0}, {1, 1}, {0, 0, 1, 1});
    bottom.layer = 1;
    list_.world.add(top);
    list_.world.add(middle);
    list_.world.add(bottom);
    EXPECT_TRUE(atWorld(draw(), {0, 0}).near(kRed));

    list_.clear();
    list_.world.add(rect({0, 0}, {1, 1}, {0, 0, 1, 1}));
    list_.world.add(rect({0, 0}, {1, 1}, {0, 1, 0, 1}));  // same layer and order: later wins
    EXPECT_TRUE(atWorld(draw(), {0, 0}).near(kGreen));

    // The ui draws over the world whatever the layers.
    list_.clear();
    DrawQuad world = rect({0, 0}, {1, 1}, {0, 0, 1, 1});
    world.layer = 100;
    list_.world.add(world);
    // The canvas centre falls on the same pixel as the world origin, so both quads compete for the
    // sampled point.
    list_.ui.add(rect({540, 960}, {200, 200}, {1, 0, 0, 1}));
    EXPECT_TRUE(atWorld(draw(), {0, 0}).near(kRed));
}

// --- fill ------------------------------------------------------------------------------

struct FillCase {
    const char* name;
    DrawQuad::FillMethod method;
    float fill;
    // Whether each quarter of the quad is expected to be covered, sampled at the middle of that
    // quarter.
    bool topLeft, topRight, bottomLeft, bottomRight;
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class RendererFill : public RendererTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(RendererFill, CoversOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    renderer();
    // Four units wide around the origin, so the quarters have their centres at (±1, ±1), far from
    // the borders of the fill.
    DrawQuad q = rect({0, 0}, {4, 4}, colors::white);
    q.fill = c.fill;
    q.fillMethod = c.method;
    list_.world.add(q);
    Image img = draw();
    auto check = [&](Vec2 at, bool covered, const char* where) {
        EXPECT_TRUE(atWorld(img, at).near(covered ? kWhite : kBlack)) << where << " got " << atWorld(img, at);
    };
    check({-1, 1}, c.topLeft, "top left");
    check({1, 1}, c.topRight, "top right");
    check({-1, -1}, c.bottomLeft, "bottom left");
    check({1, -1}, c.bottomRight, "bottom right");
}

// Radial fill starts at twelve o'clock and runs clockwise: a quarter covers the top right, a half
// adds the bottom right, three quarters add the bottom left. Horizontal fill grows from the left,
// vertical fill from the bottom.
INSTANTIATE_TEST_SUITE_P(
    Renderer, RendererFill,
    ::testing::Values(FillCase{"radialQuarter", DrawQuad::FillMethod::Radial, 0.25f, false, true, false, false},
                      FillCase{"radialHalf", DrawQuad::FillMethod::Radial, 0.5f, false, true, false, true},
                      FillCase{"radialThreeQuarters", DrawQuad::FillMethod::Radial, 0.75f, false, true, true, true},
                      FillCase{"radialFull", DrawQuad::FillMethod::Radial, 1, true, true, true, true},
                      FillCase{"radialNone", DrawQuad::FillMethod::Radial, 0, false, false, false, false},
                      FillCase{"horizontalHalf", DrawQuad::FillMethod::Horizontal, 0.5f, true, false, true, false},
                      FillCase{"verticalHalf", DrawQuad::FillMethod::Vertical, 0.5f, false, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, RadialQuarterStopsAtTheRightEdgeMidpoint) {
    renderer();
    DrawQuad q = rect({0, 0}, {4, 4}, colors::white);
    q.fill = 0.25f;
    q.fillMethod = DrawQuad::FillMethod::Radial;
    list_.world.add(q);
    Image img = draw();
    // The samples sit 0.1 units, about 5 pixels, to either side of the two borders of the fill,
    // and just as far inside the quad's edge. A sweep that started or stopped at a slightly
    // different angle would flip one of them.
    EXPECT_TRUE(atWorld(img, {0.1f, 1.9f}).near(kWhite)) << "just right of twelve o'clock";
    EXPECT_TRUE(atWorld(img, {-0.1f, 1.9f}).near(kBlack)) << "just left of twelve o'clock";
    EXPECT_TRUE(atWorld(img, {1.9f, 0.1f}).near(kWhite)) << "just above three o'clock";
    EXPECT_TRUE(atWorld(img, {1.9f, -0.1f}).near(kBlack)) << "just below three o'clock";
}

TEST_F(RendererTest, WideTargetShowsThePortraitFrameBetweenDarkBars) {
    renderer(480, 270);  // 16:9; the 9:16 frame is 151.875 px wide, x 164.06..315.94
    list_.background = {0, 0, 1, 1};
    list_.world.add(rect({0, 0}, {40, 1}, {1, 0, 0, 1}));  // far wider than the view
    Image img = draw();
    // The red band is one unit high, so it covers y 121.5..148.5: row 135 hits it and row 20 shows
    // what lies behind.
    EXPECT_TRUE(rgbOf(img.at(240, 135)).near(kRed));
    EXPECT_TRUE(rgbOf(img.at(240, 20)).near(kBlue)) << "background inside the frame";
    EXPECT_TRUE(rgbOf(img.at(166, 135)).near(kRed)) << "the frame's left edge";
    EXPECT_TRUE(rgbOf(img.at(160, 135)).near(kBlack)) << "the world does not spill into the bar";
    EXPECT_TRUE(rgbOf(img.at(20, 20)).near(kBlack)) << "bar, not background";
    EXPECT_TRUE(rgbOf(img.at(470, 135)).near(kBlack));
    // 27 px per world unit, as 10 units fill the height.
    Vec2 top = renderer_->worldToPixel({0, 5}, nullptr), right = renderer_->worldToPixel({2.8125f, 0}, nullptr);
    // World (0, 5) is the middle of the view's top edge: 135 - 5 * 27 = 0.
    EXPECT_NEAR(top.x, 240, 1e-3);
    EXPECT_NEAR(top.y, 0, 1e-3);
    // 2.8125 is half the 5.625 units the frame shows, so this is its right edge, at about 315.94.
    // The bars change where the frame sits, not the mapping inside it.
    EXPECT_NEAR(right.x, 240 + 2.8125f * 27, 1e-3);
}

// --- ui --------------------------------------------------------------------------------

TEST_F(RendererTest, UiCanvasIsLetterboxedIntoASquareTarget) {
    renderer(1000, 1000);
    list_.ui.add(rect({540, 960}, {1080, 1920}, {1, 0, 0, 1}));  // the whole canvas
    // Canvas y runs downwards from the top left, unlike world y, so small values of both mean the
    // top left corner.
    list_.ui.add(rect({50, 50}, {100, 100}, {0, 1, 0, 1}));      // its top-left corner
    Image img = draw();
    // Scale 1000 / 1920: the canvas is 562.5 px wide, centred, so x 218.75..781.25.
    EXPECT_TRUE(rgbOf(img.at(500, 500)).near(kRed));
    EXPECT_TRUE(rgbOf(img.at(500, 2)).near(kRed));
    EXPECT_TRUE(rgbOf(img.at(500, 997)).near(kRed));
    EXPECT_TRUE(rgbOf(img.at(779, 500)).near(kRed));
    EXPECT_TRUE(rgbOf(img.at(214, 500)).near(kBlack)) << "bar on the left";
    EXPECT_TRUE(rgbOf(img.at(786, 500)).near(kBlack)) << "bar on the right";
    EXPECT_TRUE(rgbOf(img.at(5, 5)).near(kBlack));
    // The corner square: 52 px wide from the canvas's left edge.
    EXPECT_TRUE(rgbOf(img.at(222, 3)).near(kGreen));
    // The square ends at about x 270.8 and y 52.1: this point is just inside, and (274, 55) just
    // outside, where the red canvas shows again.
    EXPECT_TRUE(rgbOf(img.at(268, 49)).near(kGreen));
    EXPECT_TRUE(rgbOf(img.at(274, 55)).near(kRed));
}

// A wide screen: the frame is x 218.75..781.25 of 1000. Whatever the UI draws past the
// canvas's edges stays out of the margins, which show the margin picture when the asset folder
// has it (dimmed, with a rim along the frame) and stay plain when it does not.
TEST_F(RendererTest, NothingOfTheFrameReachesIntoTheMargins) {
    // The pass without the picture has to come first: the file written in the second pass stays in
    // the folder.
    for (bool withArt : {false, true}) {
        SCOPED_TRACE(withArt ? "with the margin picture" : "without it");
        // Drops the first pass's warning about the missing picture, which would otherwise be
        // counted in the second pass, where none is expected.
        log_.clear();
        if (withArt)
            writeFile("sprites/bg_3.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="69" height="204">)"
                                          R"(<rect width="69" height="204" fill="#ffffff"/></svg>)");
        renderer(1000, 1000);
        list_.ui.add(rect({540, 960}, {3000, 400}, {1, 0, 0, 1}));  // far past both sides
        DrawText t;
        t.text = "+1";
        // Lands at about x 10..167 and y 469..521 on the target, inside the region scanned for
        // green below.
        t.box = {{-400, 900}, {-100, 1000}};  // left of the canvas, in the margin
        t.fontSize = 80;
        t.color = {0, 1, 0, 1};
        list_.ui.add(t);
        Image img = draw();
        EXPECT_TRUE(rgbOf(img.at(500, 500)).near(kRed)) << "inside the frame";
        EXPECT_TRUE(rgbOf(img.at(222, 500)).near(kRed)) << "the frame's left edge";
        // With the picture, its white comes out dimmed to this grey-blue; without it the margin
        // stays black.
        const Rgb margin = withArt ? Rgb{107, 107, 128} : kBlack;
        for (int x : {20, 120, 200, 800, 980})
            EXPECT_TRUE(rgbOf(img.at(x, 500)).near(margin)) << "x " << x << ": " << rgbOf(img.at(x, 500));
        int green = 0;
        // Scans everything left of the frame. The wide tolerance also catches glyph pixels that
        // are not pure green, while neither margin colour comes near it.
        for (int y = 450; y < 550; ++y)
            for (int x = 0; x < 218; ++x) green += rgbOf(img.at(x, y)).near(kGreen, 60);
        EXPECT_EQ(green, 0) << "the text left of the canvas";
        EXPECT_EQ(logLinesWith("bg_3"), withArt ? 0u : 1u) << "a missing margin picture is said once";
    }
}

TEST_F(RendererTest, UiRotationIsCounterClockwiseOnScreenToo) {
    renderer();
    DrawQuad q = picture("split", {540, 960}, {400, 400});
    // Canvas y points down, so the same angle applied without a change of sign would turn the
    // picture clockwise and put red on top.
    q.rotation = 90;
    list_.ui.add(q);
    Image img = draw();
    // 0.25 px per canvas px: the picture spans 100 px around the centre (135, 240).
    EXPECT_TRUE(rgbOf(img.at(135, 265)).near(kRed)) << "left half turned to the bottom";
    EXPECT_TRUE(rgbOf(img.at(135, 215)).near(kBlue));
}

// --- lines -----------------------------------------------------------------------------

TEST_F(RendererTest, LineRunsWidthAndColourFromStartToEndWithAGlow) {
    renderer();
    DrawLine l;
    l.points = {{-2, 0}, {2, 0}};
    l.widthStart = 0.5f;
    l.widthEnd = 0.5f;
    l.colorStart = {1, 0, 0, 1};
    l.colorEnd = {0, 0, 1, 1};
    // Lines are additive unless told otherwise; alpha blending is set here so the colours read
    // back are the line's own.
    l.blend = BlendMode::Alpha;
    list_.world.add(l);
    Image img = draw();
    Rgb start = atWorld(img, {-1.9f, 0}), end = atWorld(img, {1.9f, 0}), mid = atWorld(img, {0, 0});
    // The samples are 0.1 units in from the ends of a 4 unit line, so 2.5% of the other colour is
    // already mixed in: about 249 red and 6 blue. The limits leave room for that.
    EXPECT_GT(start.r, 230);
    EXPECT_LT(start.b, 25);
    EXPECT_GT(end.b, 230);
    EXPECT_LT(end.r, 25);
    EXPECT_TRUE(mid.near({128, 0, 128}, 16)) << mid;
    // Outside the core (half width 0.25) but inside the glow: dimmer, not empty.
    Rgb glow = atWorld(img, {-1.5f, 0.4f});
    // 0.4 from the axis is 0.15 beyond the core's edge. The upper limit proves the light fades
    // there, the lower one that it has not ended.
    EXPECT_GT(glow.r, 10);
    EXPECT_LT(glow.r, 128);
    EXPECT_TRUE(atWorld(img, {-1.5f, 1.2f}).near(kBlack)) << "beyond the glow";
}

TEST_F(RendererTest, LineWidthTapersAndJointsHaveNoGap) {
    renderer();
    DrawLine l;
    l.points = {{-2, -2}, {0, -2}, {0, 2}};  // a right-angle turn at (0, -2)
    l.widthStart = 0.6f;
    // The width shrinks along the whole path of 2 + 4 units. At the turn a third is done, so it is
    // 0.6 - 0.4 / 3, about 0.47, which gives the half width of 0.23 at the corner.
    l.widthEnd = 0.2f;
    l.colorStart = l.colorEnd = colors::white;
    l.blend = BlendMode::Alpha;
    list_.world.add(l);
    Image img = draw();
    // The outer corner of the mitre is filled: half width there is about 0.23.
    EXPECT_TRUE(atWorld(img, {0.18f, -2.18f}).near(kWhite)) << atWorld(img, {0.18f, -2.18f});
    EXPECT_TRUE(atWorld(img, {-1.9f, -2.25f}).near(kWhite)) << "wide at the start";
    // Near the end the half width is about 0.11, so 0.16 from the axis is past the core and only
    // glow remains.
    EXPECT_FALSE(atWorld(img, {0.16f, 1.8f}).near(kWhite)) << "narrow at the end";
    EXPECT_TRUE(atWorld(img, {0.0f, 1.8f}).near(kWhite));
}

TEST_F(RendererTest, AdditiveLineBrightensWhatIsUnder) {
    renderer();
    // The blue comes out at about 128. An opaque alpha-blended line would replace it; the additive
    // line adds red and leaves it in place.
    list_.world.add(rect({0, 0}, {4, 4}, {0, 0, 0.5f, 1}));
    DrawLine l;
    l.points = {{-2, 0}, {2, 0}};
    l.colorStart = l.colorEnd = {1, 0, 0, 1};
    l.widthStart = l.widthEnd = 0.5f;
    list_.world.add(l);  // additive by default
    Rgb c = atWorld(draw(), {0, 0});
    EXPECT_GT(c.r, 230);
    EXPECT_GT(c.b, 110) << "the blue under the line is kept";
}

// --- sprites ---------------------------------------------------------------------------

TEST_F(RendererTest, MissingSpriteLogsOnceAndDrawsACheckerInstead) {
    renderer();
    // Two quads share the missing name and the scene is drawn twice, so the single message holds
    // both for several uses in one frame and for later frames.
    list_.world.add(picture("no_such_sprite", {0, 0}, {2, 2}));
    list_.world.add(picture("no_such_sprite", {0, 3}, {1, 1}));
    draw();
    Image img = draw();
    EXPECT_EQ(logLinesWith("sprite 'no_such_sprite'"), 1u);
    EXPECT_EQ(logLinesWith("no_such_sprite.svg not found; add the file or fix the name"), 1u);
    int magenta = 0, black = 0;
    // The region lies wholly inside the first quad, which covers x 87..183 and y 192..288. Of its
    // 5600 pixels both checker colours must take a good share.
    for (int y = 200; y < 280; ++y)
        for (int x = 100; x < 170; ++x) {
            Rgb c = rgbOf(img.at(x, y));
            magenta += c.near({255, 0, 255});
            black += c.near(kBlack);
        }
    EXPECT_GT(magenta, 1000);
    EXPECT_GT(black, 1000);
    EXPECT_EQ(renderer_->sprites().stats().missing, 1u);
}

TEST_F(RendererTest, BrokenSvgLogsOnceNamingTheFile) {
    renderer();
    list_.world.add(picture("broken", {0, 0}, {2, 2}));
    draw();
    Image img = draw();
    EXPECT_EQ(logLinesWith("broken.svg could not be read"), 1u) << (log_.empty() ? "" : log_.front());
    // Either colour is accepted, because the test does not fix which tile of the checker covers
    // this point.
    EXPECT_TRUE(atWorld(img, {-0.9f, 0.9f}).near({255, 0, 255}) || atWorld(img, {-0.9f, 0.9f}).near(kBlack));
}

TEST(RendererSprites, SpritesNotPreloadedLoadAtTheirFirstDrawnSize) {
    setDummyVideo();
    // Declared before the renderer, whose log callback holds a reference to it, so it is destroyed
    // later.
    std::vector<std::string> log;
    Renderer r(64, 64, {.assetRoot = engine::contentPath("assets"), .spriteCache = "",
                        .log = [&](const std::string& l) { log.push_back(l); }});
    ASSERT_TRUE(r.ok());
    // The raster size is the drawn size times pixels per unit: 0.5 * 192 = 96.
    const Sprite& ship = r.sprites().get("test_ship", {0.5f, 0.5f}, 192);
    EXPECT_EQ(ship.width, 96);
    EXPECT_EQ(ship.height, 96);
    EXPECT_FALSE(ship.placeholder);
    // 0.7 * 192 is about 134, below 1.5 * 96 = 144, so the existing raster is used again and no
    // sharper one is made.
    const Sprite& slightlyBigger = r.sprites().get("test_ship", {0.7f, 0.7f}, 192);
    EXPECT_EQ(slightlyBigger.width, 96) << "within 1.5x the raster is kept";
    // At 192 pixels per unit this would be 38400 high, so the longer side is cut to the limit and
    // the shorter one follows the picture's 1:2 shape.
    const Sprite& bullet = r.sprites().get("test_bullet", {100, 200}, 192);
    EXPECT_EQ(bullet.height, SpriteAssets::kMaxSide);
    EXPECT_EQ(bullet.width, SpriteAssets::kMaxSide / 2);
    SpriteAssets::Stats s = r.sprites().stats();
    // Three requests but two entries: asking for the ship in another size does not add one.
    EXPECT_EQ(s.count, 2u);
    // Their pixels only: the offscreen target makes a texture when a quad first needs one.
    EXPECT_EQ(s.bytes, (96u * 96u + 512u * 1024u) * 4u);
    EXPECT_TRUE(log.empty());
}

// --- screenshots -----------------------------------------------------------------------

TEST_F(RendererTest, ScreenshotIsAPngOfTheTarget) {
    // 16 pixels per unit, so the quad covers x 29..61 and y 64..96; column 45 of row 80 is its
    // centre and column 2 is background.
    renderer(90, 160);
    list_.world.add(rect({0, 0}, {2, 2}, {1, 0, 0, 1}));
    draw();
    fs::path png = root_ / "shot.png";
    ASSERT_TRUE(renderer_->saveScreenshot(png.string()));
    std::ifstream in(png, std::ios::binary);
    // Zero-filled, so a file shorter than eight bytes fails the comparison and does not compare
    // uninitialised memory.
    char sig[8] = {};
    in.read(sig, 8);
    EXPECT_EQ(std::string(sig, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(s), 90);
    EXPECT_EQ(cairo_image_surface_get_height(s), 160);
    // The stride counts bytes, so the row offset is added to the byte pointer before the cast.
    // Cairo's 32-bit pixels keep red, green and blue where rgbOf expects them.
    auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + 80 * cairo_image_surface_get_stride(s));
    EXPECT_TRUE(rgbOf(row[45]).near(kRed));
    EXPECT_TRUE(rgbOf(row[2]).near(kBlack));
    // Only after the last use of row, which points into the surface's own memory.
    cairo_surface_destroy(s);

    // The parent folder does not exist, so saving must return false and log the reason.
    EXPECT_FALSE(renderer_->saveScreenshot((root_ / "no_dir" / "shot.png").string()));
    EXPECT_EQ(logLinesWith("screenshot: cannot write"), 1u);
}

// --- text ------------------------------------------------------------------------------

namespace {
// Bright pixels of a region: count and mean x.
struct Ink {
    int count = 0;
    double meanX = 0;
};
// Counts pixels whose green exceeds the threshold, which suits light text on a dark background.
// The region is half open: x1 and y1 are not read. An empty result keeps meanX at 0, so check
// count before trusting the mean.
Ink inkIn(const Image& img, int x0, int y0, int x1, int y1, int threshold = 128) {
    Ink ink;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (rgbOf(img.at(x, y)).g > threshold) {
                ++ink.count;
                ink.meanX += x;
            }
    if (ink.count) ink.meanX /= ink.count;
    return ink;
}
}  // namespace

TEST_F(RendererTest, TextIsAlignedInItsBoxAndCentredVertically) {
    renderer(540, 960, FontFiles::findWithFontconfig());
    // Skips rather than fails, since the fonts come from the machine that runs the test.
    if (!renderer_->text().available()) GTEST_SKIP() << "no font on this machine: install fonts-dejavu-core";
    double meanX[3] = {};
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        list_.clear();
        DrawText t;
        t.text = "SCORE";
        t.box = {{100, 800}, {980, 1120}};  // canvas px; half scale on this target
        t.fontSize = 80;
        t.align = align;
        list_.ui.add(t);
        Image img = draw();
        Ink inside = inkIn(img, 50, 400, 490, 560);
        EXPECT_GT(inside.count, 200);
        EXPECT_EQ(inkIn(img, 0, 0, 540, 400).count + inkIn(img, 0, 560, 540, 960).count, 0) << "outside the box";
        // Vertically centred: as much ink above the box's middle line as below, roughly.
        int above = inkIn(img, 50, 400, 490, 480).count, below = inkIn(img, 50, 480, 490, 560).count;
        EXPECT_NEAR(above, below, inside.count * 0.25);
        // Uses the enum value as the index, which needs Left, Center and Right to be 0, 1 and 2.
        meanX[static_cast<int>(align)] = inside.meanX;
    }
    EXPECT_LT(meanX[0], 200);
    // 270 is the middle of the box on the target, (50 + 490) / 2. Left and right alignment must
    // pull the mean clearly to either side of it.
    EXPECT_NEAR(meanX[1], 270, 20);
    EXPECT_GT(meanX[2], 340);
}

TEST_F(RendererTest, TextBreaksLinesAndCachesThemUntilUnused) {
    renderer(540, 960, FontFiles::findWithFontconfig());
    TextRenderer& text = renderer_->text();
    if (!text.available()) GTEST_SKIP() << "no font on this machine: install fonts-dejavu-core";
    CanvasMapping m = CanvasMapping::forScreen(540, 960);
    DrawText t;
    t.text = "WAVE 3\nREADY";
    t.box = {{0, 0}, {1080, 1920}};
    // The text renderer is driven directly here, with times in seconds handed in, so that ageing
    // can be tested without waiting.
    text.beginFrame(100);
    text.draw(t, m);
    EXPECT_EQ(text.cachedLines(), 2u);
    t.color = colors::white.withAlpha(0.5f);  // a fade reuses the textures
    text.beginFrame(102);
    text.draw(t, m);
    EXPECT_EQ(text.cachedLines(), 2u);
    // The weight is part of what identifies a cached line, unlike the colour: the two lines are
    // made again, and the bold ones stay beside them.
    t.bold = false;
    text.draw(t, m);
    EXPECT_EQ(text.cachedLines(), 4u);
    // Every line was last drawn at 102, so half a second past the keep time removes all four.
    text.beginFrame(102 + TextRenderer::kKeepSeconds + 0.5);
    EXPECT_EQ(text.cachedLines(), 0u);

    // Two lines stack: ink above and below the middle of the screen.
    list_.ui.add(DrawText{.text = "WAVE 3\nREADY", .box = {{0, 0}, {1080, 1920}}, .fontSize = 80});
    Image img = draw();
    EXPECT_GT(inkIn(img, 0, 400, 540, 480).count, 100);
    EXPECT_GT(inkIn(img, 0, 480, 540, 560).count, 100);
}

TEST_F(RendererTest, TextOutlineDrawsAroundTheGlyphs) {
    renderer(540, 960, FontFiles::findWithFontconfig());
    if (!renderer_->text().available()) GTEST_SKIP() << "no font on this machine: install fonts-dejavu-core";
    // White glyphs on grey never blend to anything darker than the grey, so pixels under the limit
    // of 40 can only come from the outline.
    list_.background = colors::grey;
    auto darkPixels = [&](Color outline) {
        list_.clear();
        list_.ui.add(DrawText{.text = "BOSS", .box = {{0, 800}, {1080, 1120}}, .fontSize = 120, .outline = outline});
        Image img = draw();
        int dark = 0;
        for (uint32_t p : img.pixels) dark += rgbOf(p).g < 40;
        return dark;
    };
    EXPECT_EQ(darkPixels(colors::clear), 0);
    EXPECT_GT(darkPixels(colors::black), 200);
}

TEST_F(RendererTest, ALabelThatShrinksOrWrapsStaysInsideItsBoxWhereAnOverflowingOneRunsPast) {
    renderer(540, 960, FontFiles::findDefault());
    if (!renderer_->text().available()) GTEST_SKIP() << "no font on this machine: install fonts-dosis";
    // Canvas box 340..740 x 800..1120: pixels 170..370 x 400..560 on this half-size target.
    auto drawn = [&](TextFit fit) {
        list_.clear();
        list_.ui.add(DrawText{.text = "REVIVE AND KEEP YOUR SCORE", .box = {{340, 800}, {740, 1120}}, .fontSize = 80, .fit = fit});
        return draw();
    };
    auto outside = [&](const Image& img) {  // two pixels of slack for the glyphs' soft edges
        // The four regions surround the box without overlapping: full-height columns left and
        // right, then the strips above and below between them.
        return inkIn(img, 0, 0, 168, 960).count + inkIn(img, 372, 0, 540, 960).count + inkIn(img, 168, 0, 372, 398).count +
               inkIn(img, 168, 562, 372, 960).count;
    };
    // Each image is a separate read-back, so the three can be compared after the list has been
    // refilled.
    Image overflow = drawn(TextFit::Overflow), shrink = drawn(TextFit::Shrink), wrap = drawn(TextFit::Wrap);
    EXPECT_GT(outside(overflow), 0) << "the long line runs past a box it was not fitted to";
    EXPECT_EQ(outside(shrink), 0);
    EXPECT_EQ(outside(wrap), 0);
    Ink shrunk = inkIn(shrink, 170, 400, 370, 560), wrapped = inkIn(wrap, 170, 400, 370, 560);
    EXPECT_GT(shrunk.count, 100);
    EXPECT_GT(wrapped.count, shrunk.count) << "wrapped lines keep a larger size than one shrunk line";
    // The two regions leave out the 20 rows around the box's middle, so a single centred line of
    // modest height cannot satisfy both checks.
    EXPECT_GT(inkIn(wrap, 170, 400, 370, 470).count, 50);
    EXPECT_GT(inkIn(wrap, 170, 490, 370, 560).count, 50) << "wrapped over more than one line";
}

TEST_F(RendererTest, TheGameFontIsTakenFromItsFolderWeightByWeight) {
    const fs::path dir = root_ / "fonts";
    fs::create_directories(dir);
    FontFiles none = FontFiles::findGameFont(dir.string());
    EXPECT_TRUE(none.regular.empty());
    EXPECT_TRUE(none.bold.empty());
    // One letter is enough: the look-up goes by whether the file exists, not by what it holds.
    // Each weight is found on its own, and a missing one leaves its path empty.
    std::ofstream(dir / FontFiles::kGameFontBold) << "x";
    FontFiles boldOnly = FontFiles::findGameFont(dir.string());
    EXPECT_TRUE(boldOnly.regular.empty());
    EXPECT_EQ(boldOnly.bold, (dir / FontFiles::kGameFontBold).string());
    std::ofstream(dir / FontFiles::kGameFontRegular) << "x";
    EXPECT_EQ(FontFiles::findGameFont(dir.string()).regular, (dir / FontFiles::kGameFontRegular).string());
}

TEST_F(RendererTest, MissingFontLogsOnceAndDrawsNothing) {
    renderer(270, 480, FontFiles{"/nonexistent/Regular.ttf", ""});
    EXPECT_FALSE(renderer_->text().available());
    list_.ui.add(DrawText{.text = "HELLO", .box = {{0, 0}, {1080, 1920}}, .fontSize = 200});
    draw();
    // The second frame would expose a warning repeated per draw; the size check below also rules
    // out messages of other kinds.
    Image img = draw();
    EXPECT_EQ(log_.size(), 1u);
    EXPECT_EQ(logLinesWith("install fonts-dejavu-core"), 1u);
    // The low threshold of 10 counts even faint traces of a glyph as ink.
    EXPECT_EQ(inkIn(img, 0, 0, 270, 480, 10).count, 0);

    // No font files at all, and a font file that is not a font.
    writeFile("not_a_font.ttf", "plain text");
    // The label from above is still in list_, so each frame really asks for text. An empty
    // FontFiles is still passed as a value, which is not the same as passing none.
    for (FontFiles f : {FontFiles{}, FontFiles{(root_ / "not_a_font.ttf").string(), ""}}) {
        // Cleared before the renderer is built, so the count includes a message logged during
        // construction as well as one logged while drawing.
        log_.clear();
        renderer(270, 480, f);
        draw();
        draw();
        EXPECT_EQ(logLinesWith("install fonts-dejavu-core"), 1u) << f.regular;
    }
}

// --- collecting ------------------------------------------------------------------------

namespace {
struct Marker : Behaviour<Marker>, Drawable {
    Color color = colors::white;
    // Uses the object's position at the time of the call, so each collect sees where it is now.
    void draw(DrawList& out) const override { out.world.add(rect(gameObject().position().xy(), {1, 1}, color)); }
};
// Drawable as the first base: its offset from the Component base differs from Marker's.
struct TextTag : Drawable, Behaviour<TextTag> {
    void draw(DrawList& out) const override { out.ui.add(DrawText{.text = gameObject().name}); }
};
// Has no Drawable base, so collecting must pass it over without disturbing the drawables on the
// same object.
struct Inert : Behaviour<Inert> {};
}  // namespace

TEST(RendererCollect, AsksEveryActiveEnabledDrawable) {
    setDummyVideo();
    World world;
    auto& camObject = world.create("cam");
    auto& cam = camObject.addComponent<Camera>();
    cam.background = {0.2f, 0.3f, 0.4f, 1};
    for (int i = 0; i < 3; ++i) {
        auto& o = world.create("ship" + std::to_string(i));
        o.addComponent<Inert>();
        o.addComponent<Marker>().color = {1, 0, 0, 1};
        o.addComponent<TextTag>();
    }
    auto& hidden = world.create("hidden");
    hidden.addComponent<Marker>();
    hidden.setActive(false);
    auto& parent = world.create("parent");
    parent.setActive(false);
    // Active itself but under an inactive parent, so it must not be asked to draw.
    world.create("child", &parent).addComponent<Marker>();
    auto& disabled = world.create("disabled");
    // Switches off one component only; the TextTag on the same object still draws and becomes the
    // fourth text.
    disabled.addComponent<Marker>().enabled = false;
    disabled.addComponent<TextTag>();

    Renderer r(32, 32, {.fonts = FontFiles{}, .log = [](const std::string&) {}});
    DrawList list;
    list.world.add(DrawQuad{});  // stale content is cleared
    r.collect(world, list);
    EXPECT_EQ(list.background, cam.background);
    EXPECT_EQ(list.world.quads.size(), 3u);
    // ASSERT stops the test here, because the lines below index into the vector.
    ASSERT_EQ(list.ui.texts.size(), 4u);
    EXPECT_EQ(list.ui.texts[0].text, "ship0");
    EXPECT_EQ(list.ui.texts[3].text, "disabled");
    for (auto& q : list.world.quads) EXPECT_EQ(q.color, (Color{1, 0, 0, 1}));

    // Same classes again, after objects came and went: the cached look-up still holds.
    world.destroyImmediate(world.find("ship1"));
    world.create("late").addComponent<TextTag>();
    r.collect(world, list);
    // Without ship1 two markers remain. The texts lose one and gain the one from "late", so they
    // are four again.
    EXPECT_EQ(list.world.quads.size(), 2u);
    EXPECT_EQ(list.ui.texts.size(), 4u);
}

namespace {
// A quad and a line on one layer.
struct LayerPiece : Behaviour<LayerPiece>, Drawable {
    int layer = 0;
    void draw(DrawList& out) const override {
        // An alpha below 1 shows whether the layer's factor multiplies the piece's own alpha or
        // replaces it.
        DrawQuad q = rect({0, 0}, {1, 1}, {1, 1, 1, 0.8f});
        q.layer = layer;
        out.world.add(q);
        DrawLine l;
        l.points = {{0, 0}, {1, 1}};
        l.colorStart = {1, 1, 1, 1};
        l.colorEnd = {1, 1, 1, 0.5f};
        l.layer = layer;
        out.world.add(l);
    }
};
}  // namespace

TEST(RendererCollect, TheWorldsLayerAlphaThinsOnlyTheLayersItLists) {
    setDummyVideo();
    World world;
    world.create("thinned").addComponent<LayerPiece>().layer = 16;
    world.create("whole").addComponent<LayerPiece>().layer = 23;
    Renderer r(32, 32, {.fonts = FontFiles{}, .log = [](const std::string&) {}});
    DrawList list;
    r.collect(world, list);  // no table yet: drawn as asked
    ASSERT_EQ(list.world.quads.size(), 2u);
    EXPECT_FLOAT_EQ(list.world.quads[0].color.a, 0.8f);
    DrawLayerAlpha::of(world).set(16, 0.5f);
    // If the two factors were combined, the quad would end at 0.8 * 0.5 * 0.25 = 0.1; replaced, it
    // is 0.8 * 0.25 = 0.2.
    DrawLayerAlpha::of(world).set(16, 0.25f);  // a second set replaces the first
    r.collect(world, list);
    for (size_t i = 0; i < 2; ++i) {
        // Decides by the layer found on the quad, not by the order of collection. The line at the
        // same index has the same layer, since each piece adds one of both.
        const bool thinned = list.world.quads[i].layer == 16;
        EXPECT_FLOAT_EQ(list.world.quads[i].color.a, thinned ? 0.2f : 0.8f);
        EXPECT_FLOAT_EQ(list.world.lines[i].colorStart.a, thinned ? 0.25f : 1.0f);
        // The factor applies to both ends of the line separately, so its own fade is kept: 1 and
        // 0.5 become 0.25 and 0.125.
        EXPECT_FLOAT_EQ(list.world.lines[i].colorEnd.a, thinned ? 0.125f : 0.5f);
    }
}
