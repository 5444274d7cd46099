// Executes a DrawList with SDL2's 2D renderer, into a window or into an offscreen software
// target (works with SDL_VIDEODRIVER=dummy and no display), and takes PNG screenshots.
//
// Spaces (see draw_list.h):
//  - world: through the camera, 10 world units tall (2 x orthographicSize) and 9:16 wide,
//    y up, in the same letterboxed area as the canvas and clipped to it.
//  - ui: the 1080 x 1920 canvas letterboxed with CanvasMapping, drawn after the world.
// Outside that area the target shows kLetterboxColor bars.
// Each space draws in (layer, order, submission) order; runs of quads sharing a texture and
// blend mode go to SDL in one SDL_RenderGeometry call. On the offscreen target, unrotated,
// unflashed, fully filled sprite quads with uv inside 0..1 are blended by QuadBlitter
// instead (same pixels up to rounding; several times faster than SDL's software path).
//
// Quad conventions: rotation is counter-clockwise as seen on screen in both spaces; a
// negative size mirrors; `uv` is y-up like the world (uv.min.y is the bottom of the picture)
// and values outside 0..1 repeat (the quad is split into one piece per tile). Fill: Horizontal
// grows from the left, Vertical from the bottom, Radial clockwise from the top; a radial fill
// maps the uv window without repeating.
// Texts are ui only; any found in the world space are laid out on the canvas too.
// Lines: a triangle strip with mitred joints, width in world units (ui: canvas pixels), plus
// a soft glow three times as wide under the core.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/camera.h"
#include "platform/canvas_mapping.h"
#include "platform/content_root.h"
#include "platform/draw_list.h"
#include "platform/quad_blitter.h"
#include "platform/sprite_assets.h"
#include "platform/text_renderer.h"
#include "platform/world.h"

namespace engine {

class DrawLayerAlpha;

constexpr Color kLetterboxColor{0, 0, 0, 1};

struct RendererOptions {
    std::string assetRoot = contentPath("assets");  // holds sprites/
    // How big sprites are drawn, for rasterising them all at start-up (sprite_size_table.h);
    // empty: no table, every picture at its own size.
    std::string spriteSizes = contentPath("data/sprite_sizes.json");
    // Rasterised pixels between runs; nullopt: SpriteDiskCache::defaultDirectory(), empty: off.
    std::optional<std::string> spriteCache;
    std::optional<FontFiles> fonts;  // default: FontFiles::findDefault()
    LogSink log;                     // default: stderr
    bool vsync = true;               // window only
    // Sprite pixel memory kept between frames (SpriteAssets::setResidentBudget); 0: no limit.
    // The sprites of one screen or one stretch of a run fit in it many times over.
    size_t spriteBudget = size_t{32} << 20;
};

// Pixels read back from the target: 0xAARRGGBB words, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

struct PixelSize {
    int width = 0, height = 0;
};

// Finds the Drawable side of components. dynamic_cast runs once per component class: the byte
// offset from the Component base to the Drawable base is fixed for a class (components are
// always whole objects of their class), so later look-ups are a typeid and, when the class
// changes from the previous component, a pointer-keyed hash. 20k components: about 0.11 ms
// against 0.37 ms for a cross-cast each (bench/render_stress.cpp BM_FindDrawable*).
class DrawableFinder {
public:
    const Drawable* find(const Component& c);

private:
    static constexpr std::ptrdiff_t kNotDrawable = PTRDIFF_MIN;
    std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets_;
    const std::type_info* lastType_ = nullptr;
    std::ptrdiff_t lastOffset_ = kNotDrawable;
};

class Renderer {
public:
    // On a window: accelerated with vsync when available, else software. The window's
    // subsystem must already be initialised (it is, if the window exists).
    explicit Renderer(SDL_Window* window, RendererOptions options = {});
    // Offscreen software target of width x height pixels; needs no display.
    Renderer(int width, int height, RendererOptions options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when SDL could not make the renderer (the reason went to the log); every other
    // call then does nothing.
    bool ok() const { return renderer_ != nullptr; }
    bool software() const { return software_; }
    // True when present() waits for the display's refresh (a window with vsync granted).
    bool vsync() const { return vsync_; }

    // Clears `out`, takes the background from Camera::main() (if it belongs to `world`) and
    // asks every enabled Drawable component of every active object to draw; then the world's
    // DrawLayerAlpha (if any) thins its layers.
    void collect(World& world, DrawList& out);
    // Multiplies the alpha of the quads and lines on each layer the table lists.
    static void applyLayerAlpha(const DrawLayerAlpha& table, DrawList::Space& space);
    // Clears to the list's background and draws it. A null camera looks at (0, 0) with
    // orthographicSize 5.
    void render(const DrawList& list, const Camera* camera);
    // Shows the frame (window only).
    void present();

    Image readPixels() const;
    // The current target as a PNG; false (and a log line) on failure.
    bool saveScreenshot(const std::string& pngPath);

    PixelSize screenSize() const;  // drawable pixels
    float pixelDensity() const;    // drawable pixels per window point; 1 offscreen
    Screen screen() const { return {screenSize().width, screenSize().height, pixelDensity()}; }

    SpriteAssets& sprites() { return *sprites_; }
    TextRenderer& text() { return *text_; }
    SDL_Renderer* sdl() const { return renderer_; }

    // Screen pixels (top-left origin) of a world point seen through `camera` (null: default).
    Vec2 worldToPixel(Vec2 world, const Camera* camera) const;

private:
    struct View;
    struct Batch {
        SDL_Texture* texture = nullptr;
        BlendMode blend = BlendMode::Alpha;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    void setUp(RendererOptions& options);
    void drawSpace(const DrawList::Space& space, const View& view);
    void drawQuad(const DrawQuad& q, const View& view);
    void drawLine(const DrawLine& l, const View& view);
    Batch& batchFor(SDL_Texture* texture, BlendMode blend);
    const Sprite& sprite(const std::string& name, Vec2 drawnSize, float pixelsPerUnit);
    bool drawQuadDirect(const DrawQuad& q, const Sprite& s, Vec2 origin, Vec2 ex, Vec2 ey);
    void flush();       // everything pending, direct and SDL
    void flushBatch();  // the SDL batch only
    void runDirect();
    void report(const std::string& line) const;

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen target
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    bool vsync_ = false;
    LogSink log_;
    std::unique_ptr<SpriteAssets> sprites_;
    std::unique_ptr<TextRenderer> text_;
    DrawableFinder drawables_;
    Batch batch_;
    // Offscreen software target only: axis-aligned textured quads skip SDL (quad_blitter.h).
    std::unique_ptr<QuadBlitter> blitter_;
    QuadBlitter::Clip clip_;       // where the space being drawn may draw
    bool sdlQueued_ = false;       // SDL has draws queued that must land before a direct one
    std::vector<SDL_Vertex> lineStrip_;
    std::vector<DrawList::Space::Item> order_;
    // The last sprite looked up: bullets come in long runs of one name.
    std::string lastSpriteName_;
    const Sprite* lastSprite_ = nullptr;
};

}  // namespace engine
