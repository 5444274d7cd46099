// Text for the ui: SDL2_ttf with the game's display font (Dosis, from the fonts-dosis package,
// at its fixed install path), else the fonts that fontconfig finds ("DejaVu Sans" bold and
// regular, else any sans font). Each line is rendered once into a texture and kept while it is drawn;
// entries unused for kKeepSeconds are dropped, so changing numbers (scores, timers) do not pile
// up. Without any font the text layer logs once what to install and draws nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/canvas_mapping.h"
#include "platform/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

using LogSink = std::function<void(const std::string&)>;

// Font files on disk; empty = none of that weight.
struct FontFiles {
    std::string regular;
    std::string bold;
    static FontFiles findWithFontconfig();
    // The game's own font at fixed paths under `fontDir`; a weight whose file is missing is empty.
    static FontFiles findGameFont(const std::string& fontDir = kGameFontDir);
    // The game's font when both weights are there, else fontconfig's.
    static FontFiles findDefault();

    static constexpr const char* kGameFontDir = "/usr/share/fonts/opentype/dosis";
    static constexpr const char* kGameFontRegular = "Dosis-Bold.otf";
    static constexpr const char* kGameFontBold = "Dosis-ExtraBold.otf";
};

class TextRenderer {
public:
    static constexpr double kKeepSeconds = 3;

    TextRenderer(SDL_Renderer* renderer, FontFiles fonts, LogSink log = {});
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False when no font could be opened (then draw() does nothing).
    bool available() const { return available_; }

    // Sets the clock the cache ages by (seconds, any origin) and drops stale entries.
    void beginFrame(double nowSeconds);
    // Draws `text` (box and size in canvas pixels) through the canvas mapping.
    void draw(const DrawText& text, const CanvasMapping& mapping);
    // Where draw() puts the ink of each line, in screen pixels: from the capitals' top to the
    // baseline, or to the descenders' foot on a line that has any (outline not included).
    std::vector<Rect> inkBoxes(const DrawText& text, const CanvasMapping& mapping);

    size_t cachedLines() const { return cache_.size(); }

private:
    struct Key {
        std::string text;
        int pixels;
        bool bold;
        uint32_t rgb;      // alpha is applied when drawing, so fades reuse the texture
        uint32_t outline;  // rgba, 0 = none
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int inset = 0;  // outline pixels around the glyphs
        double lastUsed = 0;
    };
    struct Fit {
        std::vector<std::string> lines;
        int pixels = 0;
        double lastUsed = 0;
    };
    // Measuring every label every frame would cost more than drawing it: fits are kept like lines.
    const Fit& fitted(const DrawText& text, int pixels, Vec2 boxSize);
    TTF_Font* font(bool bold, int pixels, int outline);
    const Line* line(const Key& key);
    void reportMissingOnce(const std::string& what);

    SDL_Renderer* renderer_;
    FontFiles files_;
    LogSink log_;
    bool available_ = false;
    bool reported_ = false;
    std::set<std::string> announced_;  // font files named in the log
    double now_ = 0;
    std::map<std::tuple<bool, int, int>, TTF_Font*> fonts_;
    std::unordered_map<Key, Line, KeyHash> cache_;
    std::unordered_map<std::string, Fit> fits_;
};

}  // namespace engine
