#include "platform/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/draw_layer_alpha.h"
#include "platform/png_writer.h"

namespace engine {

namespace {

constexpr float kGlowWidth = 3;       // glow width as a multiple of the core width
constexpr float kGlowAlpha = 0.35f;   // glow alpha at its centre line, times the line's alpha
constexpr float kMiterLimit = 2;      // a joint's corner reaches at most this many half widths
constexpr int kMaxTilesPerSide = 64;  // repeating uv beyond this is cut short

uint8_t byte(float c) { return static_cast<uint8_t>(std::lround(clamp01(c) * 255)); }
SDL_Color sdlColor(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }
SDL_BlendMode sdlBlend(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A quad as a parallelogram on screen: s runs left to right over the picture, t top to
// bottom; (U, T) are texture coordinates with T pointing down, as SDL wants them.
struct QuadFrame {
    Vec2 origin, ex, ey;
    float u0, u1, t0, t1;  // texture coordinates at s = 0 / 1 and t = 0 / 1
    Vec2 at(float s, float t) const { return origin + ex * s + ey * t; }
    float u(float s) const { return u0 + (u1 - u0) * s; }
    float tex(float t) const { return t0 + (t1 - t0) * t; }
};

// Corners in the order top-left, top-right, bottom-left, bottom-right of the picture.
// SDL's software renderer turns two textured triangles that share an edge into a rectangle
// blit, several times faster than its triangle path, but the shortcut ignores a quarter turn
// of the uv, drops the additive blend of plain rectangles and is slower than triangles for
// those. `shareCorners` false gives each triangle its own vertices, which keeps SDL on its
// exact triangle path.
void pushQuad(std::vector<SDL_Vertex>& v, std::vector<int>& idx, const SDL_Vertex (&corners)[4], bool shareCorners) {
    int base = static_cast<int>(v.size());
    if (shareCorners) {
        v.insert(v.end(), std::begin(corners), std::end(corners));
        // The shortcut only recognises a pair split along the screen's top-left to
        // bottom-right diagonal; mirrored quads share the other diagonal of the picture.
        Vec2 d{corners[3].position.x - corners[0].position.x, corners[3].position.y - corners[0].position.y};
        static constexpr int kSplit03[6] = {0, 1, 3, 0, 3, 2}, kSplit12[6] = {0, 1, 2, 2, 1, 3};
        const int* order = d.x * d.y > 0 ? kSplit03 : kSplit12;
        for (int k = 0; k < 6; ++k) idx.push_back(base + order[k]);
        return;
    }
    for (int i : {0, 1, 2, 2, 1, 3}) {
        v.push_back(corners[i]);
        idx.push_back(base++);
    }
}

SDL_Vertex vertex(Vec2 p, SDL_Color c, float u = 0, float t = 0) { return {{p.x, p.y}, c, {u, t}}; }

// Splits one coordinate range [a, b] (either order) into pieces that each stay within one
// whole-number cell, so every piece samples inside 0..1. Returns piece bounds as fractions of
// the range and the cell's origin.
struct Piece {
    float from, to;  // fraction of the range
    float cell;
};
int splitIntoCells(float a, float b, Piece* out, int maxPieces) {
    float lo = std::min(a, b), hi = std::max(a, b);
    if (hi - lo < 1e-6f || (lo >= 0 && hi <= 1)) {
        out[0] = {0, 1, 0};
        return 1;
    }
    int n = 0;
    for (float cell = std::floor(lo); cell < hi && n < maxPieces; cell += 1) {
        float p0 = std::max(lo, cell), p1 = std::min(hi, cell + 1);
        if (p1 - p0 < 1e-5f) continue;
        out[n++] = {(p0 - a) / (b - a), (p1 - a) / (b - a), cell};
    }
    return n;
}

}  // namespace

// --- collecting ------------------------------------------------------------------------

const Drawable* DrawableFinder::find(const Component& c) {
    const std::type_info* type = &typeid(c);
    if (type != lastType_) {
        auto [it, fresh] = offsets_.try_emplace(type, kNotDrawable);
        if (fresh) {
            if (auto* d = dynamic_cast<const Drawable*>(&c))
                it->second = reinterpret_cast<const char*>(d) - reinterpret_cast<const char*>(&c);
        }
        lastType_ = type;
        lastOffset_ = it->second;
    }
    if (lastOffset_ == kNotDrawable) return nullptr;
    return reinterpret_cast<const Drawable*>(reinterpret_cast<const char*>(&c) + lastOffset_);
}

void Renderer::collect(World& world, DrawList& out) {
    out.clear();
    if (Camera* cam = Camera::main(); cam && &cam->gameObject().world() == &world) out.background = cam->background;
    world.forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (auto& c : o.components())
            if (c->enabled)
                if (const Drawable* d = drawables_.find(*c)) d->draw(out);
    });
    if (const auto* table = world.system<DrawLayerAlpha>()) applyLayerAlpha(*table, out.world);
}

void Renderer::applyLayerAlpha(const DrawLayerAlpha& table, DrawList::Space& space) {
    for (const auto& [layer, alpha] : table.layers()) {
        if (alpha >= 1) continue;
        for (DrawQuad& q : space.quads)
            if (q.layer == layer) q.color.a *= alpha;
        for (DrawLine& l : space.lines)
            if (l.layer == layer) {
                l.colorStart.a *= alpha;
                l.colorEnd.a *= alpha;
            }
    }
}

// --- set-up ----------------------------------------------------------------------------

Renderer::Renderer(SDL_Window* window, RendererOptions options) : window_(window), log_(options.log) {
    if (!window) {
        report("renderer: no window");
    } else {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window, -1, flags);
        if (!renderer_) {
            report(std::string("renderer: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
            renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) report(std::string("renderer: cannot create a renderer: ") + SDL_GetError());
    }
    setUp(options);
}

Renderer::Renderer(int width, int height, RendererOptions options) : log_(options.log) {
    // A software renderer on a plain surface needs no video subsystem at all.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_) blitter_ = std::make_unique<QuadBlitter>();
    if (!renderer_)
        report("renderer: cannot create an offscreen target of " + std::to_string(width) + " x " +
               std::to_string(height) + ": " + SDL_GetError());
    setUp(options);
}

void Renderer::setUp(RendererOptions& options) {
    if (renderer_) {
        SDL_RendererInfo info;
        bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
        software_ = known && (info.flags & SDL_RENDERER_SOFTWARE);
        vsync_ = known && window_ && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    }
    sprites_ = std::make_unique<SpriteAssets>(renderer_, options.assetRoot, log_);
    sprites_->keepPixels(blitter_ != nullptr);
    sprites_->setResidentBudget(options.spriteBudget);
    if (!options.spriteSizes.empty()) {
        std::string error;
        sprites_->setSizeTable(SpriteSizeTable::load(options.spriteSizes, &error));
        if (!error.empty()) report(error + " (pictures without a rule load at their own size)");
    }
    sprites_->setDiskCache(SpriteDiskCache(options.spriteCache ? std::filesystem::path(*options.spriteCache)
                                                               : SpriteDiskCache::defaultDirectory()));
    text_ = std::make_unique<TextRenderer>(renderer_, options.fonts ? *options.fonts : FontFiles::findDefault(),
                                           log_);
}

Renderer::~Renderer() {
    // Textures belong to the renderer: drop them first.
    text_.reset();
    sprites_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Renderer::report(const std::string& line) const {
    if (log_) log_(line);
    else std::fprintf(stderr, "%s\n", line.c_str());
}

PixelSize Renderer::screenSize() const {
    PixelSize s;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &s.width, &s.height);
    return s;
}

float Renderer::pixelDensity() const {
    if (!window_ || !renderer_) return 1;
    int points = 0, dummy = 0;
    SDL_GetWindowSize(window_, &points, &dummy);
    return points > 0 ? static_cast<float>(screenSize().width) / static_cast<float>(points) : 1;
}

// --- spaces ----------------------------------------------------------------------------

// How one space maps onto the target.
namespace {
// The margins' picture and its width over its height (data/sprite_sizes.json, bg_*).
constexpr const char* kMarginArt = "bg_3";
constexpr float kMarginArtAspect = 6.9f / 20.47f;
}  // namespace

struct Renderer::View {
    bool isWorld = true;
    Vec2 center;             // world: the camera's position
    float unitPixels = 1;    // screen pixels per unit of this space
    Vec2 half;               // world: half the target in pixels
    CanvasMapping mapping;   // ui

    Vec2 toScreen(Vec2 p) const {
        if (!isWorld) return mapping.toScreen(p);
        return {(p.x - center.x) * unitPixels + half.x, half.y - (p.y - center.y) * unitPixels};
    }
    // A y-up offset (rotations are counter-clockwise on screen) into this space's axes.
    Vec2 offset(Vec2 up) const { return isWorld ? up : Vec2{up.x, -up.y}; }

    // `half` is the centre of the letterboxed area, which the camera looks through.
    static View world(const Camera* camera, PixelSize target) {
        View v;
        float orthographicSize = camera ? camera->orthographicSize : 5;
        if (camera) v.center = camera->gameObject().position().xy();
        Rect area = CanvasMapping::forScreen(target.width, target.height).area();
        v.unitPixels = orthographicSize > 0 ? area.size().y / (2 * orthographicSize) : 1;
        v.half = area.center();
        return v;
    }
    static View ui(PixelSize target) {
        View v;
        v.isWorld = false;
        v.mapping = CanvasMapping::forScreen(target.width, target.height);
        v.unitPixels = v.mapping.scale;
        return v;
    }
};

Vec2 Renderer::worldToPixel(Vec2 world, const Camera* camera) const {
    return View::world(camera, screenSize()).toScreen(world);
}

void Renderer::render(const DrawList& list, const Camera* camera) {
    if (!renderer_) return;
    // A sprite looked up in an earlier frame may have been let go of since (endFrame below).
    lastSprite_ = nullptr;
    text_->beginFrame(steadySeconds());
    PixelSize target = screenSize();
    Rect area = CanvasMapping::forScreen(target.width, target.height).area();
    SDL_Rect view{static_cast<int>(std::lround(area.min.x)), static_cast<int>(std::lround(area.min.y)), 0, 0};
    view.w = static_cast<int>(std::lround(area.max.x)) - view.x;
    view.h = static_cast<int>(std::lround(area.max.y)) - view.y;
    SDL_Color bars = sdlColor(kLetterboxColor);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(renderer_);
    // A screen of another shape than 9:16 (a tall phone, a phone turned, a desktop window) shows
    // the menu's sky dimmed in the margins, cut to cover the whole screen, and a thin rim along
    // the frame. Without that picture (a test's own asset folder) the margins stay plain.
    auto drawMargins = [this](PixelSize target, Rect frame) {
        View cover = View::ui(target);
        cover.mapping.scale = std::max(target.width / kCanvasWidth, target.height / kCanvasHeight);
        cover.mapping.offset = {(target.width - kCanvasWidth * cover.mapping.scale) * 0.5f,
                                (target.height - kCanvasHeight * cover.mapping.scale) * 0.5f};
        DrawQuad sky;
        sky.sprite = kMarginArt;
        sky.center = {kCanvasWidth / 2, kCanvasHeight / 2};
        sky.size = {kCanvasWidth, kCanvasHeight};
        // The picture is a tall strip (it scrolls in the menu): its top part, at its own aspect.
        sky.uv = {{0, 1 - kMarginArtAspect * kCanvasHeight / kCanvasWidth}, {1, 1}};
        sky.color = {0.42f, 0.42f, 0.5f, 1};
        const Sprite& s = sprite(sky.sprite, {kCanvasWidth, kCanvasHeight / (1 - sky.uv.min.y)}, cover.unitPixels);
        if (!s.placeholder) drawQuad(sky, cover);
        DrawQuad rim;
        rim.color = {0.55f, 0.71f, 1, 0.45f};
        const float w = std::max(1.0f, std::round(2 * pixelDensity()));
        const Vec2 size = frame.size();
        for (auto [center, extent] : {std::pair{Vec2{frame.min.x - w / 2, frame.center().y}, Vec2{w, size.y + 2 * w}},
                                      std::pair{Vec2{frame.max.x + w / 2, frame.center().y}, Vec2{w, size.y + 2 * w}},
                                      std::pair{Vec2{frame.center().x, frame.min.y - w / 2}, Vec2{size.x, w}},
                                      std::pair{Vec2{frame.center().x, frame.max.y + w / 2}, Vec2{size.x, w}}}) {
            rim.center = cover.mapping.toCanvas(center);
            rim.size = extent / cover.mapping.scale;
            drawQuad(rim, cover);
        }
        flush();
        lastSprite_ = nullptr;
    };
    sdlQueued_ = true;  // the clear lands before anything the blitter draws
    clip_ = {0, 0, target.width, target.height};
    if (view.w < target.width || view.h < target.height) drawMargins(target, area);
    SDL_Color bg = sdlColor(list.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, &view);
    // Nothing of the frame, world or UI, reaches into the margins.
    SDL_RenderSetClipRect(renderer_, &view);
    sdlQueued_ = true;
    clip_ = {view.x, view.y, view.x + view.w, view.y + view.h};
    drawSpace(list.world, View::world(camera, target));
    flush();
    drawSpace(list.ui, View::ui(target));
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = {0, 0, target.width, target.height};
    sprites_->endFrame();
}

void Renderer::present() {
    if (renderer_ && window_) SDL_RenderPresent(renderer_);
}

void Renderer::drawSpace(const DrawList::Space& space, const View& view) {
    order_.assign(space.items.begin(), space.items.end());
    std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
    for (const auto& item : order_) {
        if (item.kind == 0 && item.index < space.quads.size()) {
            drawQuad(space.quads[item.index], view);
        } else if (item.kind == 1 && item.index < space.lines.size()) {
            drawLine(space.lines[item.index], view);
        } else if (item.kind == 2 && item.index < space.texts.size()) {
            flush();  // text goes straight to SDL: what is batched must land first
            sdlQueued_ = true;
            text_->draw(space.texts[item.index], view.isWorld ? View::ui(screenSize()).mapping : view.mapping);
        }
    }
}

// --- batching --------------------------------------------------------------------------

Renderer::Batch& Renderer::batchFor(SDL_Texture* texture, BlendMode blend) {
    runDirect();
    if (batch_.texture != texture || batch_.blend != blend) {
        flush();
        batch_.texture = texture;
        batch_.blend = blend;
    }
    return batch_;
}

void Renderer::runDirect() {
    if (!blitter_ || blitter_->empty()) return;
    blitter_->run(static_cast<uint32_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch / 4);
}

void Renderer::flush() {
    runDirect();  // at most one of the two has anything
    flushBatch();
}

void Renderer::flushBatch() {
    if (batch_.indices.empty()) return;
    sdlQueued_ = true;
    if (batch_.texture) SDL_SetTextureBlendMode(batch_.texture, sdlBlend(batch_.blend));
    else SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(batch_.blend));
    SDL_RenderGeometry(renderer_, batch_.texture, batch_.vertices.data(), static_cast<int>(batch_.vertices.size()),
                       batch_.indices.data(), static_cast<int>(batch_.indices.size()));
    batch_.vertices.clear();
    batch_.indices.clear();
}

const Sprite& Renderer::sprite(const std::string& name, Vec2 drawnSize, float pixelsPerUnit) {
    if (!lastSprite_ || name != lastSpriteName_) {
        lastSprite_ = &sprites_->get(name, drawnSize, pixelsPerUnit);
        lastSpriteName_ = name;
    }
    return *lastSprite_;
}

// --- quads -----------------------------------------------------------------------------

namespace {

// What emitRect draws of a quad. The defaults are the whole quad, untextured, in white.
struct RectDef {
    bool textured = false;
    bool shareCorners = true;  // see pushQuad
    float s0 = 0, s1 = 1;      // across the quad, 0 its left edge and 1 its right
    float t0 = 0, t1 = 1;      // down the quad, 0 its top edge and 1 its bottom
    SDL_Color color{255, 255, 255, 255};
};

// Emits the part s0..s1 x t0..t1 of the quad, one piece per texture tile it crosses.
void emitRect(std::vector<SDL_Vertex>& v, std::vector<int>& idx, const QuadFrame& f, const RectDef& def) {
    const float s0 = def.s0, s1 = def.s1, t0 = def.t0, t1 = def.t1;
    const SDL_Color c = def.color;
    const bool textured = def.textured, shareCorners = def.shareCorners;
    Piece across[kMaxTilesPerSide], down[kMaxTilesPerSide];
    int na = 1, nd = 1;
    across[0] = down[0] = {0, 1, 0};
    if (textured) {
        na = splitIntoCells(f.u(s0), f.u(s1), across, kMaxTilesPerSide);
        nd = splitIntoCells(f.tex(t0), f.tex(t1), down, kMaxTilesPerSide);
    }
    for (int j = 0; j < nd; ++j) {
        float ta = lerp(t0, t1, down[j].from), tb = lerp(t0, t1, down[j].to);
        for (int i = 0; i < na; ++i) {
            float sa = lerp(s0, s1, across[i].from), sb = lerp(s0, s1, across[i].to);
            float ua = f.u(sa) - across[i].cell, ub = f.u(sb) - across[i].cell;
            float va = f.tex(ta) - down[j].cell, vb = f.tex(tb) - down[j].cell;
            SDL_Vertex corners[4] = {vertex(f.at(sa, ta), c, ua, va), vertex(f.at(sb, ta), c, ub, va),
                                     vertex(f.at(sa, tb), c, ua, vb), vertex(f.at(sb, tb), c, ub, vb)};
            pushQuad(v, idx, corners, shareCorners);
        }
    }
}

// SDL's software triangle path loses precision on large textured triangles that are turned
// (a big rotating glow came out as smeared bands), so a turned picture goes in small pieces.
void emitTurnedInPieces(std::vector<SDL_Vertex>& v, std::vector<int>& idx, const QuadFrame& f, float fill, SDL_Color c) {
    constexpr float kPiecePixels = 96;
    const float side = std::max(std::hypot(f.ex.x, f.ex.y), std::hypot(f.ey.x, f.ey.y));
    const int n = std::clamp(static_cast<int>(std::ceil(side / kPiecePixels)), 1, 16);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            emitRect(v, idx, f,
                     {.textured = true, .shareCorners = false, .s0 = fill * i / n, .s1 = fill * (i + 1) / n,
                      .t0 = static_cast<float>(j) / n, .t1 = static_cast<float>(j + 1) / n, .color = c});
}

// A clockwise pie from the top covering `fill` of the turn, as a fan around the centre.
void emitRadial(std::vector<SDL_Vertex>& v, std::vector<int>& idx, const QuadFrame& f, float fill, SDL_Color c) {
    auto point = [&](float turn) {  // 0..1 clockwise from the top, on the quad's border
        float a = turn * 2 * kPi;
        float dx = std::sin(a), dy = std::cos(a);
        float m = std::max(std::fabs(dx), std::fabs(dy));
        float s = 0.5f + 0.5f * dx / m, t = 0.5f - 0.5f * dy / m;
        return vertex(f.at(s, t), c, f.u(s), f.tex(t));
    };
    int center = static_cast<int>(v.size());
    v.push_back(vertex(f.at(0.5f, 0.5f), c, f.u(0.5f), f.tex(0.5f)));
    v.push_back(point(0));
    // The border bends at the corners (1/8, 3/8, 5/8, 7/8 of the turn).
    for (float corner : {0.125f, 0.375f, 0.625f, 0.875f}) {
        if (corner >= fill) break;
        v.push_back(point(corner));
        idx.insert(idx.end(), {center, static_cast<int>(v.size()) - 2, static_cast<int>(v.size()) - 1});
    }
    v.push_back(point(fill));
    idx.insert(idx.end(), {center, static_cast<int>(v.size()) - 2, static_cast<int>(v.size()) - 1});
}

}  // namespace

void Renderer::drawQuad(const DrawQuad& q, const View& view) {
    float fill = clamp01(q.fill);
    if (fill <= 0 || q.color.a <= 0 || q.size.x == 0 || q.size.y == 0) return;
    // One tile of a repeating picture is what the texture has to cover.
    Vec2 uvSize{std::max(std::fabs(q.uv.size().x), 1e-3f), std::max(std::fabs(q.uv.size().y), 1e-3f)};
    Vec2 tileSize{q.size.x / uvSize.x, q.size.y / uvSize.y};
    const Sprite* s = q.sprite.empty() ? nullptr : &sprite(q.sprite, tileSize, view.unitPixels);
    if (s && !s->texture && !s->pixels) return;  // the placeholder itself failed: nothing sensible to show

    Vec2 half = q.size * 0.5f;
    auto corner = [&](float x, float y) { return view.toScreen(q.center + view.offset(rotate({x, y}, q.rotation))); };
    QuadFrame f;
    f.origin = corner(-half.x, half.y);
    f.ex = corner(half.x, half.y) - f.origin;
    f.ey = corner(-half.x, -half.y) - f.origin;
    f.u0 = q.uv.min.x;
    f.u1 = q.uv.max.x;
    f.t0 = 1 - q.uv.max.y;
    f.t1 = 1 - q.uv.min.y;

    if (blitter_ && s && q.flash <= 0 && fill >= 1 && drawQuadDirect(q, *s, f.origin, f.ex, f.ey)) return;
    // Made on first use when the sprite's pixels are kept (sprite_assets.h).
    SDL_Texture* texture = s ? sprites_->texture(*s) : nullptr;
    if (s && !texture) return;

    float flash = clamp01(q.flash);
    // A plain rectangle flashes by its colour; a picture gets its white silhouette on top.
    Color base = texture ? q.color : lerp(q.color, colors::white.withAlpha(q.color.a), flash);
    bool quarterTurned = std::fabs(f.ex.y) > 1e-3f || std::fabs(f.ey.x) > 1e-3f;
    auto emit = [&](SDL_Texture* tex, SDL_Color c) {
        Batch& b = batchFor(tex, q.blend);
        bool textured = tex != nullptr;
        bool shareCorners = !software_ || (textured && !quarterTurned);
        if (q.fillMethod == DrawQuad::FillMethod::Radial && fill < 1)
            emitRadial(b.vertices, b.indices, f, fill, c);
        else if (q.fillMethod == DrawQuad::FillMethod::Vertical && fill < 1)
            emitRect(b.vertices, b.indices, f, {.textured = textured, .shareCorners = shareCorners, .t0 = 1 - fill, .color = c});
        else if (software_ && textured && quarterTurned)
            emitTurnedInPieces(b.vertices, b.indices, f, fill, c);
        else
            emitRect(b.vertices, b.indices, f, {.textured = textured, .shareCorners = shareCorners, .s1 = fill, .color = c});
    };
    emit(texture, sdlColor(base));
    if (texture && flash > 0) emit(sprites_->silhouette(*s), sdlColor(colors::white.withAlpha(flash * q.color.a)));
}

bool Renderer::drawQuadDirect(const DrawQuad& q, const Sprite& s, Vec2 origin, Vec2 ex, Vec2 ey) {
    if (!s.pixels || std::fabs(ex.y) > 1e-3f || std::fabs(ey.x) > 1e-3f) return false;
    float u0 = q.uv.min.x, u1 = q.uv.max.x, v0 = 1 - q.uv.max.y, v1 = 1 - q.uv.min.y;
    if (std::min(u0, u1) < 0 || std::max(u0, u1) > 1 || std::min(v0, v1) < 0 || std::max(v0, v1) > 1) return false;
    flushBatch();
    if (sdlQueued_) {
        SDL_RenderFlush(renderer_);
        sdlQueued_ = false;
    }
    QuadBlitter::Quad d;
    d.pixels = s.pixels;
    d.texW = s.width;
    d.texH = s.height;
    d.x0 = origin.x;
    d.y0 = origin.y;
    d.x1 = origin.x + ex.x;
    d.y1 = origin.y + ey.y;
    d.u0 = u0;
    d.u1 = u1;
    d.v0 = v0;
    d.v1 = v1;
    SDL_Color c = sdlColor(q.color);
    d.tint = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    d.additive = q.blend == BlendMode::Additive;
    d.clip = clip_;
    blitter_->add(d);
    return true;
}

// --- lines -----------------------------------------------------------------------------

void Renderer::drawLine(const DrawLine& l, const View& view) {
    if (l.points.size() < 2) return;
    // Screen points without repeats (a zero-length segment has no direction).
    std::vector<Vec2> p;
    std::vector<float> along;  // distance from the start, pixels
    p.reserve(l.points.size());
    for (Vec2 w : l.points) {
        Vec2 s = view.toScreen(w);
        if (!p.empty() && (s - p.back()).lengthSquared() < 1e-4f) continue;
        along.push_back(p.empty() ? 0 : along.back() + (s - p.back()).length());
        p.push_back(s);
    }
    size_t n = p.size();
    if (n < 2) return;
    float total = along.back();

    std::vector<Vec2> normals(n - 1);
    for (size_t k = 0; k + 1 < n; ++k) {
        Vec2 d = (p[k + 1] - p[k]).normalized();
        normals[k] = {-d.y, d.x};
    }
    // Per point: glow edge, centre, glow edge, core edge, core edge.
    std::vector<SDL_Vertex>& strip = lineStrip_;
    strip.resize(5 * n);
    for (size_t i = 0; i < n; ++i) {
        // Mitred joint: both segments share these vertices, so there is no gap.
        size_t seg = std::min(i, n - 2);
        Vec2 m = i == 0 ? normals[0] : i == n - 1 ? normals[n - 2] : (normals[i - 1] + normals[i]).normalized();
        if (m.lengthSquared() < 0.5f) m = normals[seg];  // the line turns straight back
        float along01 = total > 0 ? along[i] / total : 0;
        float halfWidth = lerp(l.widthStart, l.widthEnd, along01) * view.unitPixels * 0.5f;
        float dot = m.x * normals[seg].x + m.y * normals[seg].y;
        Vec2 side = m * (halfWidth / std::max(std::fabs(dot), 1 / kMiterLimit));
        Color c = lerp(l.colorStart, l.colorEnd, along01);
        SDL_Color edge = sdlColor(c.withAlpha(0));
        strip[5 * i] = vertex(p[i] + side * kGlowWidth, edge);
        strip[5 * i + 1] = vertex(p[i], sdlColor(c.withAlpha(c.a * kGlowAlpha)));
        strip[5 * i + 2] = vertex(p[i] - side * kGlowWidth, edge);
        strip[5 * i + 3] = vertex(p[i] + side, sdlColor(c));
        strip[5 * i + 4] = vertex(p[i] - side, sdlColor(c));
    }
    // Triangles get their own vertices: shared ones would let the software renderer take a
    // straight segment for a rectangle and drop the additive blend.
    Batch& b = batchFor(nullptr, l.blend);
    auto triangle = [&](size_t a, size_t c, size_t d) {
        for (size_t k : {a, c, d}) {
            b.indices.push_back(static_cast<int>(b.vertices.size()));
            b.vertices.push_back(strip[k]);
        }
    };
    auto band = [&](size_t i, int from, int to) {  // between two of a point's vertices and the next point's
        size_t a = 5 * i + from, c = 5 * i + to, a2 = a + 5, c2 = c + 5;
        triangle(a, c, a2);
        triangle(a2, c, c2);
    };
    // The glow goes first, so the core is drawn over it.
    for (size_t i = 0; i + 1 < n; ++i) {
        band(i, 0, 1);
        band(i, 1, 2);
    }
    for (size_t i = 0; i + 1 < n; ++i) band(i, 3, 4);
}

// --- read-back -------------------------------------------------------------------------

Image Renderer::readPixels() const {
    Image img;
    if (!renderer_) return img;
    PixelSize s = screenSize();
    img.width = s.width;
    img.height = s.height;
    img.pixels.resize(static_cast<size_t>(s.width) * static_cast<size_t>(s.height));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, img.pixels.data(), s.width * 4) != 0) {
        report(std::string("renderer: cannot read the target back: ") + SDL_GetError());
        img = {};
    }
    return img;
}

bool Renderer::saveScreenshot(const std::string& pngPath) {
    flush();
    Image img = readPixels();
    if (img.pixels.empty()) return false;
    std::string error;
    if (!writePng(pngPath, img.width, img.height, img.pixels.data(), img.width * 4, &error)) {
        report("screenshot: cannot write " + error);
        return false;
    }
    return true;
}

}  // namespace engine
