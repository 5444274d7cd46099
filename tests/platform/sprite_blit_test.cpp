/*
 * Checks QuadBlitter, which draws textured quads into a plain pixel buffer, by comparing its
 * pixels with worked-out colours and with SDL. The first three tests fill a Target, queue quads
 * with add() and draw them with run(), covering blending, placement and clipping, and drawing
 * order across threads. The last one renders a scene twice through Renderer, once by the blitter
 * and once by SDL, and compares the two images.
 */
#include <gtest/gtest.h>

#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/quad_blitter.h"
#include "platform/renderer.h"

using namespace engine;

namespace {

// A target of w x h filled with `fill`, and a quad over all of it by default.
struct Target {
    // Rows follow one another without padding, so the stride passed to run() is w.
    int w, h;
    std::vector<uint32_t> px;
    Target(int width, int height, uint32_t fill) : w(width), h(height), px(static_cast<size_t>(width * height), fill) {}
    uint32_t at(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
};

QuadBlitter::Quad quadOf(const std::vector<uint32_t>& tex, int texW, int texH, float x0, float y0, float x1, float y1,
                         const Target& t) {
    // The quad keeps a pointer into tex, so the vector must stay alive and unresized until run()
    // has drawn it. Tint and additive keep their defaults unless the caller sets them.
    QuadBlitter::Quad q;
    q.pixels = tex.data();
    q.texW = texW;
    q.texH = texH;
    q.x0 = x0, q.y0 = y0, q.x1 = x1, q.y1 = y1;
    q.clip = {0, 0, t.w, t.h};
    return q;
}

}  // namespace

TEST(QuadBlitter, BlendsLikeSdlAlphaAndAdditive) {
    struct Case {
        const char* name;
        // Colours are 0xAARRGGBB. Half red over blue: alpha 0x80 gives red 255 x 128 / 255 = 0x80
        // and leaves blue 255 x 127 / 255 = 0x7f, hence ff80007f. Additive does not dim what lies
        // under it, so red becomes 0x40 + 0x80 = 0xc0, and a sum over 255 stops there.
        uint32_t texel, tint, under;
        bool additive;
        uint32_t expect;
    };
    for (Case c : {Case{"opaque covers", 0xffff0000u, 0xffffffffu, 0xff0000ffu, false, 0xffff0000u},
                   Case{"half red over blue", 0x80ff0000u, 0xffffffffu, 0xff0000ffu, false, 0xff80007fu},
                   Case{"transparent keeps", 0x00ff0000u, 0xffffffffu, 0xff123456u, false, 0xff123456u},
                   Case{"tint multiplies", 0xffffffffu, 0xff00ff00u, 0xff000000u, false, 0xff00ff00u},
                   Case{"tint alpha halves", 0xff00ff00u, 0x80ffffffu, 0xff0000ffu, false, 0xff00807fu},
                   Case{"additive adds", 0x80ff0000u, 0xffffffffu, 0xff4000ffu, true, 0xffc000ffu},
                   Case{"additive saturates", 0xffffffffu, 0xffffffffu, 0xff808080u, true, 0xffffffffu}}) {
        Target t(9, 3, c.under);  // 9 wide: the 4-pixel loop and its scalar tail both run
        std::vector<uint32_t> tex(4, c.texel);
        QuadBlitter b(1);
        QuadBlitter::Quad q = quadOf(tex, 2, 2, 0, 0, 9, 3, t);
        q.tint = c.tint;
        q.additive = c.additive;
        b.add(q);
        b.run(t.px.data(), t.w, t.h, t.w);
        // x 0 and 4 start the two groups of four pixels, and 8 is the single pixel left for the
        // tail. The tolerance of 1 below allows for rounding in each channel.
        for (int x : {0, 4, 8}) {
            uint32_t got = t.at(x, 1);
            for (int shift : {0, 8, 16, 24})
                EXPECT_NEAR(int((got >> shift) & 0xff), int((c.expect >> shift) & 0xff), 1)
                    << c.name << " at x " << x << std::hex << ": got " << got << " want " << c.expect;
        }
    }
}

TEST(QuadBlitter, PlacesLikeSdlAndMirrorsAndClips) {
    Target t(8, 8, 0xff000000u);
    // 2 x 1 texture: red then blue.
    std::vector<uint32_t> tex = {0xffff0000u, 0xff0000ffu};
    // The three quads touch separate rows, so their order has no effect here. In the first, 3
    // pixels share 2 texels: their centres fall at 1/3, 1 and 5/3 texels, which gives red, blue,
    // blue.
    QuadBlitter b(1);
    // SDL truncates position and size: x from 1, 3.9 -> 3 wide; y from 1, 1.7 -> 1 tall.
    b.add(quadOf(tex, 2, 1, 1.7f, 1.2f, 5.6f, 2.9f, t));
    QuadBlitter::Quad mirrored = quadOf(tex, 2, 1, 4, 4, 0, 6, t);  // x1 < x0: blue first
    b.add(mirrored);
    QuadBlitter::Quad clipped = quadOf(tex, 2, 1, 4, 6, 8, 8, t);
    // The quad covers x 4 to 7 and y 6 to 7; the clip leaves x 4 and 5 in row 6. Both lie in the
    // left half, so they are red.
    clipped.clip = {0, 0, 6, 7};
    b.add(clipped);
    b.run(t.px.data(), t.w, t.h, t.w);
    EXPECT_EQ(t.at(0, 1), 0xff000000u);
    EXPECT_EQ(t.at(1, 1), 0xffff0000u) << "texel picked at the pixel's centre: 1/3 of the way";
    EXPECT_EQ(t.at(2, 1), 0xff0000ffu);
    EXPECT_EQ(t.at(3, 1), 0xff0000ffu);
    EXPECT_EQ(t.at(4, 1), 0xff000000u) << "3 wide";
    EXPECT_EQ(t.at(1, 2), 0xff000000u) << "1 tall";
    EXPECT_EQ(t.at(0, 4), 0xff0000ffu);
    EXPECT_EQ(t.at(3, 5), 0xffff0000u);
    EXPECT_EQ(t.at(4, 6), 0xffff0000u);
    EXPECT_EQ(t.at(6, 6), 0xff000000u) << "outside the clip";
    EXPECT_EQ(t.at(4, 7), 0xff000000u) << "outside the clip";
}

TEST(QuadBlitter, OverlapsKeepSubmissionOrderAcrossBands) {
    // Quads spanning every band of four threads: the last one added must win everywhere.
    Target t(16, 64, 0xff000000u);
    std::vector<uint32_t> red(1, 0xffff0000u), green(1, 0xff00ff00u);
    QuadBlitter b(4);
    for (int i = 0; i < 10; ++i) {
        b.add(quadOf(red, 1, 1, 0, 0, 16, 64, t));
        b.add(quadOf(green, 1, 1, 0, 0, 16, 64, t));
    }
    b.add(quadOf(red, 1, 1, 4, 10, 12, 60, t));
    b.run(t.px.data(), t.w, t.h, t.w);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 16; ++x) {
            bool inner = x >= 4 && x < 12 && y >= 10 && y < 60;
            ASSERT_EQ(t.at(x, y), inner ? 0xffff0000u : 0xff00ff00u) << x << "," << y;
        }
    EXPECT_TRUE(b.empty());
    // 21 quads need 3 images: red and green at 16 x 64, and red at 8 x 50.
    EXPECT_EQ(b.cachedImages(), 3u) << "one resampled image per texture and size";
}

// The offscreen renderer's own blit against SDL's path for the same scene: a quad with a
// flash too small to show goes through SDL, one without through the blitter.
TEST(QuadBlitter, RendererFastPathMatchesSdl) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    testsupport::TempDir temp("skyguard-blit");
    std::filesystem::create_directories(temp.path() / "sprites");
    std::ofstream(temp.path() / "sprites" / "orb.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
           R"(<defs><radialGradient id="g"><stop offset="0" stop-color="#fff"/><stop offset="0.5" stop-color="#ff2a6a"/>)"
           R"(<stop offset="1" stop-color="#ff2a6a" stop-opacity="0"/></radialGradient></defs>)"
           R"svg(<circle cx="32" cy="32" r="30" fill="url(#g)"/><rect x="4" y="4" width="12" height="8" fill="#3a8aff"/></svg>)svg";
    Renderer r(270, 480, {.assetRoot = temp.path().string(), .spriteSizes = "", .spriteCache = "", .fonts = FontFiles{},
                          .log = [](const std::string&) {}});
    ASSERT_TRUE(r.ok());
    // The quads are 1.1 units wide but move on by 0.37 and 0.55, so they overlap and drawing order
    // shows. Negative sizes mirror them: i = 0 in both directions, 3 in x alone, 4 in y alone.
    // Even ones are tinted and partly transparent, and 0, 5 and 10 are additive.
    auto scene = [](float flash) {
        DrawList list;
        list.background = {0.1f, 0.2f, 0.3f, 1};
        for (int i = 0; i < 12; ++i) {
            DrawQuad q;
            q.sprite = "orb";
            q.center = {-2.0f + 0.37f * static_cast<float>(i), -3.0f + 0.55f * static_cast<float>(i)};
            q.size = {i % 3 == 0 ? -1.1f : 1.1f, i % 4 == 0 ? -1.1f : 1.1f};
            q.color = i % 2 ? colors::white : Color{0.5f, 1, 0.8f, 0.7f};
            q.blend = i % 5 == 0 ? BlendMode::Additive : BlendMode::Alpha;
            q.flash = flash;
            list.world.add(q);
        }
        return list;
    };
    r.render(scene(0), nullptr);
    Image fast = r.readPixels();
    // 0.001 of the colour range is about a quarter of one step in 255, so it switches the path and
    // leaves the colours alone.
    r.render(scene(0.001f), nullptr);
    Image sdl = r.readPixels();
    ASSERT_EQ(fast.pixels.size(), sdl.pixels.size());
    // Both resample with nearest texels but may place the grid up to a pixel apart: a pixel
    // agrees when some pixel next to it in the other image has its colour.
    auto close = [](uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 8) return false;
        return true;
    };
    int differing = 0, covered = 0;
    // The outermost pixels are skipped because the search below reads one pixel in each direction.
    for (int y = 1; y < fast.height - 1; ++y)
        for (int x = 1; x < fast.width - 1; ++x) {
            // The corner pixel shows plain background, so this counts the pixels that the quads
            // changed in SDL's image.
            covered += sdl.at(x, y) != sdl.at(0, 0);
            bool agrees = false;
            for (int dy = -1; dy <= 1 && !agrees; ++dy)
                for (int dx = -1; dx <= 1 && !agrees; ++dx) agrees = close(fast.at(x, y), sdl.at(x + dx, y + dy));
            differing += !agrees;
        }
    EXPECT_GT(covered, 5000) << "the scene drew something";
    // The limit grows with the area drawn: 6000 covered pixels allow at most 59 that find no
    // match.
    EXPECT_LT(differing, covered / 100) << "the two paths show the same picture";
}
