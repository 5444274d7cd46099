/*
 * Turns text boxes into textured quads with SDL_ttf, caching the costly steps. Drawing runs in
 * stages: the canvas box is mapped to screen pixels, the text is fitted to it, then each line is
 * rendered to a texture once and copied at its aligned place. Fonts, fits and line textures have
 * separate caches; beginFrame sets the clock that stamps fits and textures and drops stale ones,
 * so it belongs before a frame's draws. Font files are chosen beforehand, with the game's own font
 * preferred over a fontconfig match. Measuring ink boxes repeats the drawing layout without making
 * textures.
 */
#include "platform/text_renderer.h"

#include "platform/text_fit.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace engine {

namespace {

#ifndef __EMSCRIPTEN__
// Returns the path of the best match, or an empty string on failure. The two substitution calls
// must come before FcFontMatch, which expects a pattern already completed with the configuration's
// rules and defaults.
std::string matchFont(FcConfig* config, const char* pattern) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return {};
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pat, &result);
    std::string path;
    FcChar8* file = nullptr;
    // The file string belongs to the matched pattern, so it is copied into path before that
    // pattern is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    return path;
}
#endif

// The static runs the start-up once per process and keeps its result, so a failed start is not
// tried again. The TTF_WasInit test leaves a library that is already running as it is.
bool ttfReady() {
    static const bool ready = TTF_WasInit() > 0 || TTF_Init() == 0;
    return ready;
}

// Clamps before scaling, so out-of-range channels cannot wrap around; 0.5 gives 127.5, which
// rounds to 128.
uint8_t byte(float c) { return static_cast<uint8_t>(std::lround(clamp01(c) * 255)); }
// Red sits in the top byte and alpha in the lowest: opaque red is 0xff0000ff. Shifting right by 8
// drops the alpha, which is how draw gets its rgb key.
uint32_t packRgba(Color c) {
    return (uint32_t{byte(c.r)} << 24) | (uint32_t{byte(c.g)} << 16) | (uint32_t{byte(c.b)} << 8) | byte(c.a);
}

}  // namespace

FontFiles FontFiles::findWithFontconfig() {
#ifdef __EMSCRIPTEN__
    // The page has no fontconfig; it packs the game's font at its fixed path.
    return {};
#else
    // A private configuration, released after the look-up: the process-wide one that FcInit
    // makes is never freed.
    FontFiles f;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return f;
    // FcFontMatch always offers its best match, so without DejaVu this is already "some sans".
    f.bold = matchFont(config, "DejaVu Sans:bold");
    f.regular = matchFont(config, "DejaVu Sans");
    // Reached only when the first query gave no file path at all, since a substitute face already
    // counts as a match.
    if (f.regular.empty()) f.regular = matchFont(config, "sans-serif");
    if (f.bold.empty()) f.bold = matchFont(config, "sans-serif:bold");
    FcConfigDestroy(config);
    return f;
#endif
}

FontFiles FontFiles::findGameFont(const std::string& fontDir) {
    FontFiles f;
    std::error_code ec;
    // The error_code overload keeps a missing or unreadable path from throwing; such a file comes
    // back as an empty string.
    auto at = [&](const char* file) {
        std::filesystem::path path = std::filesystem::path(fontDir) / file;
        return std::filesystem::is_regular_file(path, ec) ? path.string() : std::string();
    };
    f.regular = at(kGameFontRegular);
    f.bold = at(kGameFontBold);
    return f;
}

FontFiles FontFiles::findDefault() {
    // A fixed path, not a fontconfig match: the look of every screen is designed around this face.
    FontFiles game = findGameFont();
    // Both weights must be present. With only one of them the whole pair comes from fontconfig, so
    // regular and bold are not mixed from two sources here.
    if (!game.regular.empty() && !game.bold.empty()) return game;
    return findWithFontconfig();
}

// Folds the fields in one after another, each step depending on the hash so far, so the same
// numbers in different fields tend to give different hashes. A field added to the key's equality
// should be mixed in here too.
size_t TextRenderer::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>{}(k.text);
    for (uint64_t v : {uint64_t(k.pixels), uint64_t(k.bold), uint64_t(k.rgb), uint64_t(k.outline)})
        h ^= std::hash<uint64_t>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, FontFiles fonts, LogSink log)
    : renderer_(renderer), files_(std::move(fonts)), log_(std::move(log)) {
    if (!ttfReady()) {
        reportMissingOnce(std::string("text: SDL2_ttf did not start (") + TTF_GetError() + "); no text is drawn");
        return;
    }
    // One weight missing: the other stands in.
    if (files_.bold.empty()) files_.bold = files_.regular;
    if (files_.regular.empty()) files_.regular = files_.bold;
    std::error_code ec;
    available_ = std::filesystem::is_regular_file(files_.regular, ec) || std::filesystem::is_regular_file(files_.bold, ec);
    if (!available_)
        reportMissingOnce("text: no font found (fontconfig matched nothing for 'DejaVu Sans' or any sans font); "
                          "install fonts-dejavu-core. No text is drawn.");
}

// Textures belong to the SDL renderer, so this object must be destroyed while that renderer still
// exists.
TextRenderer::~TextRenderer() {
    for (auto& [k, l] : cache_) SDL_DestroyTexture(l.texture);
    // Null entries are remembered failures to open, with nothing to close.
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

// One flag covers every cause, so only the first problem is reported and later ones stay silent.
void TextRenderer::reportMissingOnce(const std::string& what) {
    if (reported_) return;
    reported_ = true;
    if (log_) log_(what);
    else std::fprintf(stderr, "%s\n", what.c_str());
}

// Returns a cached handle owned by fonts_, or null. The outline width is part of the key because
// SDL_ttf stores it in the font itself: plain and outlined text at one size need separate handles.
TTF_Font* TextRenderer::font(bool bold, int pixels, int outline) {
    auto key = std::make_tuple(bold, pixels, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& path = bold ? files_.bold : files_.regular;
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixels);
    if (!f) {
        available_ = false;  // not a font after all: no retry every frame
        reportMissingOnce("text: cannot open font " + (path.empty() ? std::string("(none)") : path) + " (" +
                          TTF_GetError() + "); install fonts-dejavu-core. No text is drawn.");
    } else {
        // Names the file in the log once: a package check can see which font the texts use.
        if (announced_.insert(path).second && log_) log_("Text: font " + path);
        if (outline > 0) TTF_SetFontOutline(f, outline);
    }
    // Failures are stored as well, so asking again for the same weight, size and outline returns
    // null without touching the disk.
    fonts_[key] = f;
    return f;
}

// Entries unused for longer than kKeepSeconds go; fonts stay open. Pointers from line() and
// references from fitted() may dangle after this call, so they must not be kept across frames.
void TextRenderer::beginFrame(double nowSeconds) {
    now_ = nowSeconds;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (now_ - it->second.lastUsed > kKeepSeconds) {
            // The cache entry holds a raw texture pointer, so the texture is freed before the
            // entry that names it is erased.
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = fits_.begin(); it != fits_.end();)
        it = now_ - it->second.lastUsed > kKeepSeconds ? fits_.erase(it) : std::next(it);
}

// Gives the texture for one line, rendering it on a miss. Null means rendering failed; that is not
// cached, so the next draw tries again.
const TextRenderer::Line* TextRenderer::line(const Key& key) {
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = now_;
        return &it->second;
    }
    TTF_Font* f = font(key.bold, key.pixels, 0);
    if (!f) return nullptr;
    // Rendered fully opaque because draw applies the text's alpha to the texture; a fading label
    // thus reuses one texture instead of making one per alpha step.
    SDL_Color fg{uint8_t(key.rgb >> 16), uint8_t(key.rgb >> 8), uint8_t(key.rgb), 255};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, key.text.c_str(), fg);
    if (!glyphs) return nullptr;
    SDL_Surface* image = glyphs;
    int inset = 0;
    if (key.outline & 0xff) {
        // The outlined font draws every glyph grown by `inset`; the plain glyphs go on top.
        inset = std::max(1, key.pixels / 16);
        // At 48 pixels the inset is 3; at 10 the division gives 0 and the minimum of 1 applies.
        TTF_Font* of = font(key.bold, key.pixels, inset);
        SDL_Color oc{uint8_t(key.outline >> 24), uint8_t(key.outline >> 16), uint8_t(key.outline >> 8),
                     uint8_t(key.outline)};
        SDL_Surface* back = of ? TTF_RenderUTF8_Blended(of, key.text.c_str(), oc) : nullptr;
        if (back) {
            SDL_Rect at{inset, inset, glyphs->w, glyphs->h};
            // Blending lets the outline show through the transparent pixels around the glyphs; a
            // plain copy would overwrite it with them.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(glyphs, nullptr, back, &at);
            SDL_FreeSurface(glyphs);
            image = back;
        } else {
            // Without an outline image the plain glyphs are used alone, and a zero inset keeps
            // draw from shifting and narrowing them.
            inset = 0;
        }
    }
    Line l;
    l.texture = SDL_CreateTextureFromSurface(renderer_, image);
    l.width = image->w;
    l.height = image->h;
    l.inset = inset;
    l.lastUsed = now_;
    // The texture has its own copy of the pixels. Whichever surface ended up as image is the only
    // one left to free.
    SDL_FreeSurface(image);
    if (!l.texture) return nullptr;
    SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
    return &cache_.emplace(key, l).first->second;
}

// Fits the text once per combination of text, size, weight, mode and box size. Colour and position
// are left out, so moving or recolouring a label keeps its fit.
const TextRenderer::Fit& TextRenderer::fitted(const DrawText& text, int pixels, Vec2 boxSize) {
    std::string key = text.text;
    // The zero byte separates the text from the numbers, so text ending in digits cannot run into
    // the size that follows.
    key += '\0';
    // Box sides are rounded to whole pixels, so boxes differing only by a small fraction usually
    // share the fit computed for the first of them.
    key += std::to_string(pixels) + ',' + std::to_string(int(text.bold)) + ',' + std::to_string(int(text.fit)) + ',' +
           std::to_string(std::lround(boxSize.x)) + ',' + std::to_string(std::lround(boxSize.y));
    if (auto it = fits_.find(key); it != fits_.end()) {
        it->second.lastUsed = now_;
        return it->second;
    }
    TextMeasure measure;
    // Each size tried while fitting opens a font through font(), and that handle stays cached. A
    // failed measurement counts as zero width.
    measure.width = [&](const std::string& l, int p) {
        int w = 0, h = 0;
        TTF_Font* f = font(text.bold, p, 0);
        if (!f || TTF_SizeUTF8(f, l.c_str(), &w, &h) != 0) return 0.0f;
        return static_cast<float>(w);
    };
    measure.lineSkip = [&](int p) {
        TTF_Font* f = font(text.bold, p, 0);
        return f ? static_cast<float>(TTF_FontLineSkip(f)) : 0.0f;
    };
    FittedText f = fitText(text.text, pixels, boxSize.x, boxSize.y, text.fit, measure);
    return fits_[key] = Fit{std::move(f.lines), f.pixels, now_};
}

void TextRenderer::draw(const DrawText& text, const CanvasMapping& mapping) {
    if (text.text.empty() || text.color.a <= 0 || !available()) return;
    int pixels = static_cast<int>(std::lround(text.fontSize * mapping.scale));
    if (pixels < 1) return;
    Vec2 boxMin = mapping.toScreen(text.box.min), boxMax = mapping.toScreen(text.box.max);
    const Fit& fit = fitted(text, pixels, boxMax - boxMin);
    // The fitted size can be smaller than the requested one, so the font, line skip and texture
    // key below all have to use it.
    pixels = fit.pixels;
    const std::vector<std::string>& lines = fit.lines;
    TTF_Font* f = font(text.bold, pixels, 0);
    if (!f) return;
    int skip = TTF_FontLineSkip(f);
    // Centres the whole block vertically: a box from 100 to 200 with two lines of skip 30 starts
    // at 150 - 30 = 120.
    float top = (boxMin.y + boxMax.y) * 0.5f - static_cast<float>(skip) * static_cast<float>(lines.size()) * 0.5f;
    Key key{{}, pixels, text.bold, packRgba(text.color) >> 8, text.outline.a > 0 ? packRgba(text.outline) : 0};
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line draws nothing but still takes a row, because y is computed from the index.
        if (lines[i].empty()) continue;
        key.text = lines[i];
        const Line* l = line(key);
        if (!l) continue;
        // Alignment goes by the glyphs, not the outline. A texture 106 wide with inset 3 has 100
        // pixels of glyphs; right-aligned to 500, x is 400 and the copy starts at 397.
        float glyphWidth = static_cast<float>(l->width - 2 * l->inset);
        float x = text.align == TextAlign::Left    ? boxMin.x
                  : text.align == TextAlign::Right ? boxMax.x - glyphWidth
                                                   : (boxMin.x + boxMax.x - glyphWidth) * 0.5f;
        float y = top + static_cast<float>(skip) * static_cast<float>(i);
        SDL_FRect dst{x - static_cast<float>(l->inset), y - static_cast<float>(l->inset), static_cast<float>(l->width),
                      static_cast<float>(l->height)};
        // Set before every copy, since texts of different alpha can share the texture. It fades
        // the outline along with the glyphs.
        SDL_SetTextureAlphaMod(l->texture, byte(text.color.a));
        SDL_RenderCopyF(renderer_, l->texture, nullptr, &dst);
    }
}

// Returns one screen-pixel rectangle per non-empty line, without the outline. The size, top and
// alignment formulas mirror draw and must change together with it.
std::vector<Rect> TextRenderer::inkBoxes(const DrawText& text, const CanvasMapping& mapping) {
    std::vector<Rect> out;
    if (text.text.empty() || !available()) return out;
    int pixels = static_cast<int>(std::lround(text.fontSize * mapping.scale));
    if (pixels < 1) return out;
    Vec2 boxMin = mapping.toScreen(text.box.min), boxMax = mapping.toScreen(text.box.max);
    const Fit& fit = fitted(text, pixels, boxMax - boxMin);
    TTF_Font* f = font(text.bold, fit.pixels, 0);
    if (!f) return out;
    const float skip = static_cast<float>(TTF_FontLineSkip(f));
    const float ascent = static_cast<float>(TTF_FontAscent(f));
    // SDL_ttf gives the descent as a negative number, so it is negated into a distance below the
    // baseline.
    const float descent = static_cast<float>(-TTF_FontDescent(f));
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // The top of 'H' above the baseline stands for the height of the ink; if its metrics fail, the
    // full ascent is used.
    const float capHeight = TTF_GlyphMetrics(f, 'H', &minx, &maxx, &miny, &maxy, &advance) == 0 ? static_cast<float>(maxy) : ascent;
    const float top = (boxMin.y + boxMax.y) * 0.5f - skip * static_cast<float>(fit.lines.size()) * 0.5f;
    for (size_t i = 0; i < fit.lines.size(); ++i) {
        const std::string& line = fit.lines[i];
        if (line.empty()) continue;
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0) continue;
        const float width = static_cast<float>(w);
        const float x = text.align == TextAlign::Left    ? boxMin.x
                        : text.align == TextAlign::Right ? boxMax.x - width
                                                         : (boxMin.x + boxMax.x - width) * 0.5f;
        const float y = top + skip * static_cast<float>(i);
        const bool descends = line.find_first_of("gjpqy,;()[]{}|_") != std::string::npos;
        // The baseline lies at y + ascent. With ascent 30, cap height 22 and descent 8, the box
        // runs from y + 8 to y + 30, or to y + 38 when the line has a descending character.
        out.push_back({{x, y + ascent - capHeight}, {x + width, y + ascent + (descends ? descent : 0)}});
    }
    return out;
}

}  // namespace engine
