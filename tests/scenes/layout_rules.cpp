/*
 * Judges a user interface as it stands in a running world and returns one line of text per broken
 * layout rule. The walk over the canvases turns their nodes into a flat list in drawing order,
 * dropping what a full-screen backdrop or veil hides; the box rules then work on that list alone.
 * Texts need more: they are rendered with and without their glyphs, and the two frames are
 * compared to learn which texts show and in what colours. That measuring has to come before the
 * text and contrast rules, since it withdraws hidden texts and fills in the colours they read.
 * Boxes are kept in canvas px throughout, and are converted to screen px for sampling and to
 * points for tap sizes.
 */
#include "scenes/layout_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/canvas_mapping.h"
#include "platform/draw_list.h"
#include "platform/renderer.h"
#include "platform/ui_canvas.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"

using namespace engine;

namespace layout {

namespace {

constexpr float kMinContrast = 4.5f;
constexpr float kMinTapPoints = 44;
// Works in both directions: a box may stick out by up to 2 px and still count as inside, and two
// boxes must share more than 2 px on both axes to count as overlapping.
constexpr float kSlack = 2;  // canvas px a box may be missed by (antialiasing, rounding)

// One node of the canvas with what the rules need to know of it. The pointers refer to objects and
// components owned by the world, so an entry is good only while the world is left unchanged.
struct Seen {
    GameObject* object = nullptr;
    UiNode node;
    // Position in the full walk, counted before hidden nodes are dropped. A higher number is drawn
    // later, so on top; it is not the index in seen_.
    size_t order = 0;
    const UiText* text = nullptr;
    const UiImage* image = nullptr;
    // Set for a disabled button, slider or toggle too: it still has to fit its panel, while the
    // tap rules look at tappable.
    bool control = false;
    bool tappable = false;
    Rect box;                  // as drawn
    std::optional<DrawText> draw;  // texts that show (not one pixel seen: covered, left out)
    std::vector<Rect> ink;     // texts: canvas px, one a line
    Color seenText, seenBehind;  // texts: at the glyphs' cores, as drawn
};

// Sides are clamped at zero because the intersection of two separate boxes comes out inverted.
// Without the clamp two negative sides would multiply to a positive area: -10 by -20 would give
// 200.
float area(const Rect& r) { return std::max(0.0f, r.size().x) * std::max(0.0f, r.size().y); }

// Boxes that do not meet give a result whose min lies past its max, so pass it through area() or
// overlapping() before trusting its size.
Rect intersection(const Rect& a, const Rect& b) {
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)}, {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack && inner.max.x <= outer.max.x + kSlack &&
           inner.max.y <= outer.max.y + kSlack;
}

// Overlapping by more than the slack both ways.
bool overlapping(const Rect& a, const Rect& b) {
    Rect i = intersection(a, b);
    return i.size().x > kSlack && i.size().y > kSlack;
}

// Needs at least one box. The ink list qualifies whenever a text's draw is set, because
// prepareText returns early on empty ink.
Rect unionOf(const std::vector<Rect>& rs) {
    Rect u = rs.front();
    for (const Rect& r : rs) u = {{std::min(u.min.x, r.min.x), std::min(u.min.y, r.min.y)}, {std::max(u.max.x, r.max.x), std::max(u.max.y, r.max.y)}};
    return u;
}

// Turns an sRGB component in 0..1 into linear light, which the luminance weights below require.
float channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(float r, float g, float b) { return 0.2126f * channel(r) + 0.7152f * channel(g) + 0.0722f * channel(b); }
float luminance(const Color& c) { return luminance(c.r, c.g, c.b); }

// Rounds for the message only; the rules compare the unrounded values.
std::string figure(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

std::string rectText(const Rect& r) {
    return "[" + figure(r.min.x) + ", " + figure(r.min.y) + " .. " + figure(r.max.x) + ", " + figure(r.max.y) + "]";
}

// Carries the state of a single check. The world, renderer, phone, file map and allowances are
// held by reference and must outlive it. Its lists are filled and not cleared in between, so each
// check needs a new instance.
class Checker {
public:
    // The mapping is built from the phone's size while pixels are read from the renderer's frame,
    // so the renderer must have been made with that same size.
    Checker(World& world, Renderer& renderer, const PhoneSize& phone, const std::string& view, const std::map<std::string, std::string>& files,
            const std::vector<Allowance>& allowances)
        : world_(world), renderer_(renderer), phone_(phone), view_(view), files_(files), allowances_(allowances),
          mapping_(CanvasMapping::forScreen(phone.width, phone.height)) {}

    // The order matters around measureTexts: it needs the ink boxes that collect prepared, and it
    // resets draw on texts that do not show, which textRules, textOverlaps and contrast take as
    // their sign to skip.
    std::vector<std::string> run() {
        collect();
        if (seen_.empty()) return {};
        measureTexts();
        for (Seen& s : seen_) textRules(s);
        textOverlaps();
        for (const Seen& s : seen_) controlRules(s);
        tapOverlaps();
        contrast();
        return problems_;
    }

private:
    void collect() {
        // Every canvas shown, the scene's and the services' overlay above it, in drawing order.
        std::vector<UiCanvas*> canvases;
        for (UiCanvas* c : world_.findComponents<UiCanvas>())
            if (c->enabled && c->gameObject().activeInHierarchy()) canvases.push_back(c);
        // A stable sort keeps canvases on the same layer in the order they were found, so the
        // drawing order among them does not depend on the sort.
        std::stable_sort(canvases.begin(), canvases.end(), [](const UiCanvas* a, const UiCanvas* b) { return a->sortingLayer < b->sortingLayer; });
        if (canvases.empty()) {
            problems_.push_back(view_ + ": no canvas");
            return;
        }
        std::vector<Seen> all;
        for (UiCanvas* canvas : canvases) canvas->traverse([&](const UiNode& node) {
            Seen s;
            s.object = node.object;
            s.node = node;
            // Taken before the push, so it equals the node's index in all; the backdrop search
            // below uses it as a starting index.
            s.order = all.size();
            s.box = node.frame.rect();
            s.text = firstEnabled<UiText>(*node.object);
            s.image = firstEnabled<UiImage>(*node.object);
            auto* button = firstEnabled<UiButton>(*node.object);
            auto* slider = firstEnabled<UiSlider>(*node.object);
            auto* toggle = firstEnabled<UiToggle>(*node.object);
            s.control = button || slider || toggle;
            // One interactable component is enough when a node has several.
            s.tappable = (button && button->interactable) || (slider && slider->interactable) || (toggle && toggle->interactable);
            all.push_back(std::move(s));
        });
        // The top-most full-screen backdrop, or veil that stops taps (a modal panel's), covers
        // all drawn before it: that is no longer read or tapped.
        size_t from = 0;
        // The backdrop must fill 98% of this area, which leaves room for edges that fall slightly
        // short.
        const float canvasArea = kCanvasWidth * kCanvasHeight;
        for (const Seen& s : all) {
            // Pictures with another blend mode do not count as covering, whatever their size.
            if (!s.image || s.image->blend != BlendMode::Alpha) continue;
            Color c = tinted(s.image->color, s.node.tint);
            // Cut to the canvas first, so an oversized picture standing mostly beside the screen
            // is not mistaken for one that fills it.
            Rect onCanvas = intersection(s.box, {{0, 0}, {kCanvasWidth, kCanvasHeight}});
            if (area(onCanvas) < 0.98f * canvasArea) continue;
            // An alpha of 0.6 hides what is beneath whether or not it takes taps; from 0.3 up to
            // that it must also stop them. A veil of alpha 0x90 (144 / 255, about 0.56) that lets
            // taps through therefore leaves the texts below it under test. There is no break, so
            // the last match wins.
            if (c.a >= 0.6f || (c.a >= 0.3f && s.image->raycastTarget)) from = s.order;
        }
        // Starts at the backdrop itself, which stays in the list. Hidden nodes go here, before any
        // text is prepared or measured.
        for (size_t i = from; i < all.size(); ++i) {
            Seen& s = all[i];
            // Wholly off the canvas (a panel parked beside the screen) is not seen.
            if (!overlapping(s.box, {{0, 0}, {kCanvasWidth, kCanvasHeight}})) continue;
            // The part of a scrolled list outside its viewport is dropped in the same way; a node
            // showing by 2 px or less on either axis counts as gone.
            if (s.node.clipped && !overlapping(s.box, s.node.clip)) continue;
            if (s.text) prepareText(s);
            seen_.push_back(std::move(s));
        }
    }

    // Builds the same kind of draw entry the renderer takes and asks it where the glyphs would
    // land. Leaving early keeps draw empty, which takes the text out of all text rules while its
    // node stays in the list for the others.
    void prepareText(Seen& s) {
        const UiText& t = *s.text;
        if (t.text.find_first_not_of(" \n") == std::string::npos) return;
        DrawText d;
        d.text = t.text;
        d.box = s.box;
        // The absolute value keeps the size positive on a node mirrored by a negative scale.
        d.fontSize = t.fontSize * std::fabs(s.node.frame.toCanvas.scale.y);
        d.color = tinted(t.color, s.node.tint);
        d.align = t.align;
        d.bold = t.bold;
        // Only the tint's alpha reaches the outline, so that it fades along with its group.
        d.outline = t.outline.withAlpha(t.outline.a * s.node.tint.a);
        d.fit = t.fit;
        if (d.color.a < 0.05f) return;
        // Ink boxes come back in screen px and are converted, because the node boxes they are
        // compared with are in canvas px.
        for (const Rect& screenBox : renderer_.text().inkBoxes(d, mapping_))
            s.ink.push_back({mapping_.toCanvas(screenBox.min), mapping_.toCanvas(screenBox.max)});
        if (s.ink.empty()) return;
        s.draw = d;
    }

    // Climbs to the object directly below a canvas, since the file map is keyed by the names of
    // those roots. A root with no entry is named in the message in place of a file.
    std::string fileOf(const GameObject* o) const {
        const GameObject* top = o;
        while (top->parent() && !top->parent()->getComponent<UiCanvas>()) top = top->parent();
        auto it = files_.find(top->name);
        return it != files_.end() ? it->second : "(built by code: " + top->name + ")";
    }

    // For pair rules the allowance works either way round: one with object A and other B also
    // exempts the pair reported as B and A. An allowance that names an other never matches a rule
    // on a single object, because the climb from a null object finds nothing.
    bool allowed(const GameObject* o, const std::string& rule, const GameObject* other = nullptr) const {
        for (const Allowance& a : allowances_) {
            if (a.rule != rule) continue;
            // An allowance names the object or one of its ancestors (a whole panel).
            auto matches = [](const std::string& pattern, const GameObject* x) {
                for (; x; x = x->parent())
                    if (x->name == pattern) return true;
                return false;
            };
            if (matches(a.object, o) && (a.other.empty() || matches(a.other, other))) return true;
            if (other && matches(a.object, other) && (a.other.empty() || matches(a.other, o))) return true;
        }
        return false;
    }

    // The layout of this line is relied on: the tests search for the slash, object name, rule and
    // colons exactly as joined here.
    void report(const GameObject* o, const std::string& rule, const std::string& what) {
        problems_.push_back(fileOf(o) + " (" + view_ + ", " + phone_.name + ") / " + o->name + ": " + rule + ": " + what);
    }

    void textRules(const Seen& s) {
        if (!s.draw || allowed(s.object, "text-box")) return;
        Rect ink = unionOf(s.ink);
        if (!inside(ink, s.box))
            report(s.object, "text-box", "\"" + s.text->text + "\" inks " + rectText(ink) + " past its box " + rectText(s.box));
    }

    void textOverlaps() {
        for (size_t i = 0; i < seen_.size(); ++i)
            for (size_t j = i + 1; j < seen_.size(); ++j) {
                const Seen& a = seen_[i];
                const Seen& b = seen_[j];
                if (!a.draw || !b.draw || allowed(a.object, "text-overlap", b.object)) continue;
                bool hit = false;
                // Compared line by line, not by the whole text's outer box, so a label standing in
                // the free space after a short last line is not a hit.
                for (const Rect& x : a.ink)
                    for (const Rect& y : b.ink) hit = hit || overlapping(x, y);
                if (hit) report(a.object, "text-overlap", "\"" + a.text->text + "\" overlaps " + b.object->name + " \"" + b.text->text + "\"");
            }
    }

    // The panel a control sits on: the smallest picture drawn before it (not a control) that
    // holds the control's centre and is at least twice its size.
    std::optional<Rect> panelOf(const Seen& s, std::string& name) const {
        const Seen* best = nullptr;
        for (const Seen& p : seen_) {
            // A picture without a sprite is a plain colour fill and does not serve as a panel, so
            // a button on nothing but a coloured backdrop is held against the screen.
            if (p.order >= s.order || p.control || !p.image || p.image->sprite.empty() || p.image->blend != BlendMode::Alpha) continue;
            // Asking for twice the area keeps a plate or shadow of about the button's own size
            // from being chosen as its panel.
            if (tinted(p.image->color, p.node.tint).a < 0.3f || area(p.box) < 2 * area(s.box) || !p.box.contains(s.box.center())) continue;
            if (!best || area(p.box) < area(best->box)) best = &p;
        }
        if (best) {
            name = best->object->name;
            return best->box;
        }
        name = "the screen";
        return Rect{{0, 0}, {kCanvasWidth, kCanvasHeight}};
    }

    // Counts the object itself as under itself. The tap-covered rule uses this so that a button's
    // own icon or label does not count as covering it.
    static bool isUnder(const GameObject* o, const GameObject* ancestor) {
        for (; o; o = o->parent())
            if (o == ancestor) return true;
        return false;
    }

    void controlRules(const Seen& s) {
        if (!s.control) return;
        std::string panelName;
        std::optional<Rect> panel = panelOf(s, panelName);
        // The panel and the scroll view are checked apart, so one control can get two
        // outside-panel lines; a single allowance silences both.
        if (panel && !inside(s.box, *panel) && !allowed(s.object, "outside-panel"))
            report(s.object, "outside-panel", rectText(s.box) + " is partly outside " + panelName + " " + rectText(*panel));
        if (s.node.clipped && !inside(s.box, s.node.clip) && !allowed(s.object, "outside-panel"))
            report(s.object, "outside-panel", rectText(s.box) + " runs past its scroll view " + rectText(s.node.clip));
        if (!s.tappable) return;
        // A picture drawn over part of it that stops fingers takes the taps there.
        for (const Seen& o : seen_) {
            // Compares order and not list position, as only pictures drawn later can lie on top.
            if (o.order <= s.order || !o.image || !o.image->raycastTarget || isUnder(o.object, s.object)) continue;
            if (tinted(o.image->color, o.node.tint).a <= 0 && !o.control) continue;
            // Wholly under it the control is locked away on purpose (a locked hero's lock).
            if (o.control || !overlapping(s.box, o.box) || inside(s.box, o.box) || allowed(s.object, "tap-covered", o.object)) continue;
            report(s.object, "tap-covered", "partly under " + o.object->name + " " + rectText(o.box) + ", which takes the taps there");
            // One covering picture is enough; more lines about the same control would add nothing.
            break;
        }
        const float shortSide = std::min(std::fabs(s.box.size().x), std::fabs(s.box.size().y));
        // Canvas px times the mapping's scale are screen px, and those divided by the density are
        // points. With a scale of 1 and 2.625 px per point, a 90 px side is 34.3 points and fails,
        // while 116 px is 44.2 and passes.
        const float points = shortSide * mapping_.scale / phone_.pixelsPerPoint;
        if (points < kMinTapPoints && !allowed(s.object, "tap-size"))
            report(s.object, "tap-size", "short side " + figure(points) + " pt (" + figure(shortSide) + " canvas px), under 44");
    }

    void tapOverlaps() {
        for (size_t i = 0; i < seen_.size(); ++i)
            for (size_t j = i + 1; j < seen_.size(); ++j) {
                const Seen& a = seen_[i];
                const Seen& b = seen_[j];
                if (!a.tappable || !b.tappable) continue;
                // Cut to the scroll view first, so the part of a button scrolled out of sight
                // cannot collide with a button outside the list.
                Rect ra = a.node.clipped ? intersection(a.box, a.node.clip) : a.box;
                Rect rb = b.node.clipped ? intersection(b.box, b.node.clip) : b.box;
                // Wholly under the later control, the earlier one takes no tap at all: a
                // locked hero's price lies over its choose button until it is bought.
                if (inside(ra, rb)) continue;
                if (overlapping(ra, rb) && !allowed(a.object, "tap-overlap", b.object))
                    report(a.object, "tap-overlap", "overlaps " + b.object->name + " by " + rectText(intersection(ra, rb)));
            }
    }

    // A text as the player sees it: the frame drawn with the texts (outlines left out, so the
    // strokes are the fill) against the frame drawn without them. Where the two differ most are
    // the glyphs' cores; their colours there are the text and what is right behind it, veils,
    // dimmed buttons and fades included. A text of which not one pixel shows is covered by a
    // panel drawn later, and is left out of the text rules.
    void measureTexts() {
        bool any = std::any_of(seen_.begin(), seen_.end(), [](const Seen& s) { return s.draw.has_value(); });
        // Rendering and reading frames back is the costly part, so a screen without texts skips
        // it.
        if (!any) return;
        DrawList list;
        renderer_.collect(world_, list);
        // Texts go into passes in which no two inks overlap, so each is measured alone.
        std::vector<std::vector<size_t>> passes;
        // Entries stay -1 for texts without draw; the sampling loop skips those before it uses the
        // number as an index.
        std::vector<int> passOf(seen_.size(), -1);
        for (size_t i = 0; i < seen_.size(); ++i) {
            if (!seen_[i].draw) continue;
            size_t p = 0;
            // Each text joins the first pass where it clashes with none, or opens a new one. Three
            // texts of which only the first two overlap need two passes, so two text frames
            // besides the bare one.
            for (; p < passes.size(); ++p) {
                bool clash = false;
                for (size_t j : passes[p])
                    for (const Rect& x : seen_[i].ink)
                        for (const Rect& y : seen_[j].ink) clash = clash || x.overlaps(y);
                if (!clash) break;
            }
            if (p == passes.size()) passes.emplace_back();
            passes[p].push_back(i);
            passOf[i] = static_cast<int>(p);
        }
        // Draw list entries carry no link back to their object here, so they are matched by string
        // and box, with a small tolerance for rounding.
        auto sameText = [](const DrawText& d, const Seen& s) {
            return d.text == s.draw->text && std::fabs(d.box.min.x - s.box.min.x) < 0.01f && std::fabs(d.box.min.y - s.box.min.y) < 0.01f &&
                   std::fabs(d.box.max.x - s.box.max.x) < 0.01f && std::fabs(d.box.max.y - s.box.max.y) < 0.01f;
        };
        DrawList bare = list;
        for (DrawText& t : bare.ui.texts) t.color.a = 0;
        renderer_.render(bare, nullptr);
        // The frame has to be read before the next render replaces it; the same goes for each pass
        // below.
        const Image back = renderer_.readPixels();
        std::vector<Image> fronts;
        for (const std::vector<size_t>& pass : passes) {
            // A fresh copy per pass, because the loop below wipes alphas that the next pass needs
            // again.
            DrawList one = list;
            for (DrawText& t : one.ui.texts) {
                t.outline.a = 0;
                bool mine = std::any_of(pass.begin(), pass.end(), [&](size_t i) { return sameText(t, seen_[i]); });
                if (!mine) t.color.a = 0;
            }
            renderer_.render(one, nullptr);
            fronts.push_back(renderer_.readPixels());
        }
        // Pixels hold red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The top byte is
        // ignored and the colour taken as opaque, as it is a finished frame.
        auto colourAt = [](const Image& img, int x, int y) {
            uint32_t p = img.at(x, y);
            return Color{((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f, 1};
        };
        for (size_t index = 0; index < seen_.size(); ++index) {
            Seen& s = seen_[index];
            if (!s.draw) continue;
            const Image& front = fronts[static_cast<size_t>(passOf[index])];
            struct Sample {
                Color text, behind;
                float difference;
            };
            std::vector<Sample> samples;
            float most = 0;
            for (const Rect& line : s.ink) {
                Vec2 a = mapping_.toScreen(line.min), b = mapping_.toScreen(line.max);
                // Clamped to the frame, since ink may run past the screen's edge and the pixel
                // loops include both ends.
                int x0 = std::clamp(static_cast<int>(a.x), 0, back.width - 1), x1 = std::clamp(static_cast<int>(b.x), 0, back.width - 1);
                int y0 = std::clamp(static_cast<int>(a.y), 0, back.height - 1), y1 = std::clamp(static_cast<int>(b.y), 0, back.height - 1);
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        Color t = colourAt(front, x, y), k = colourAt(back, x, y);
                        // The channel differences are added to the luminance difference so that
                        // two hues of equal brightness still count as different.
                        float d = std::fabs(luminance(t) - luminance(k)) + std::fabs(t.r - k.r) + std::fabs(t.g - k.g) + std::fabs(t.b - k.b);
                        // One step of an 8-bit channel is about 0.004, so a pixel off by one step
                        // in all three channels stays below this and passes for unchanged.
                        if (d <= 0.02f) continue;
                        most = std::max(most, d);
                        samples.push_back({t, k, d});
                    }
            }
            if (samples.empty()) {
                s.draw.reset();
                continue;
            }
            Color text{0, 0, 0, 1}, behind{0, 0, 0, 1};
            int n = 0;
            for (const Sample& x : samples) {
                // Glyph edges are blends of text and background and would pull both averages
                // together. If the strongest pixel differs by 2.0, those under 1.6 are left out.
                // The strongest one always stays, so n is at least 1 at the divisions below.
                if (x.difference < 0.8f * most) continue;
                text = {text.r + x.text.r, text.g + x.text.g, text.b + x.text.b, 1};
                behind = {behind.r + x.behind.r, behind.g + x.behind.g, behind.b + x.behind.b, 1};
                ++n;
            }
            s.seenText = {text.r / n, text.g / n, text.b / n, 1};
            s.seenBehind = {behind.r / n, behind.g / n, behind.b / n, 1};
        }
    }

    void contrast() {
        for (const Seen& s : seen_) {
            if (!s.draw || allowed(s.object, "contrast")) continue;
            const Color text = s.seenText, behind = s.seenBehind;
            float ratio = contrastRatio(text.r, text.g, text.b, behind.r, behind.g, behind.b);
            // Only an outline at least half opaque is taken as something the text can be read
            // against.
            if (s.draw->outline.a >= 0.5f) {
                // The outline is dimmed with its text: scale it as the fill was scaled.
                const Color fill = s.draw->color, rim = s.draw->outline;
                // Estimates the dimming per channel from the fill: drawn at 0.8 and seen at 0.4
                // gives 0.5, so a rim channel of 1.0 is taken as 0.5. A fill channel near zero
                // tells nothing and would divide by almost nothing, so it leaves the rim as it is.
                auto dim = [](float seen, float drawn) { return drawn > 0.01f ? std::min(1.0f, seen / drawn) : 1.0f; };
                Color seenRim{rim.r * dim(text.r, fill.r), rim.g * dim(text.g, fill.g), rim.b * dim(text.b, fill.b), 1};
                // The better of the two counts, so an outline can rescue a text but not make it
                // fail.
                ratio = std::max(ratio, contrastRatio(text.r, text.g, text.b, seenRim.r, seenRim.g, seenRim.b));
            }
            if (ratio < kMinContrast)
                report(s.object, "contrast", "\"" + s.text->text + "\" " + hex(text) + " on " + hex(behind) + " is " + figure(ratio) + ":1, under 4.5:1");
        }
    }

    static std::string hex(const Color& c) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255)));
        return buf;
    }

    World& world_;
    Renderer& renderer_;
    const PhoneSize& phone_;
    std::string view_;
    const std::map<std::string, std::string>& files_;
    const std::vector<Allowance>& allowances_;
    CanvasMapping mapping_;
    // In drawing order. measureTexts keeps indices into it, so nothing may be added, removed or
    // reordered while it runs.
    std::vector<Seen> seen_;
    std::vector<std::string> problems_;
};

}  // namespace

// The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
// give 1, black and white give 1.05 / 0.05 = 21.
float contrastRatio(float r1, float g1, float b1, float r2, float g2, float b2) {
    float l1 = luminance(r1, g1, b1), l2 = luminance(r2, g2, b2);
    if (l1 < l2) std::swap(l1, l2);
    return (l1 + 0.05f) / (l2 + 0.05f);
}

std::map<std::string, std::string> screenFilesByRoot(const std::string& uiDir) {
    std::map<std::string, std::string> out;
    // Throws if the directory cannot be opened, as the iterator is built without an error code.
    for (const auto& entry : std::filesystem::directory_iterator(uiDir)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // Parsing with exceptions off turns broken JSON into a value that is not an object, so the
        // next line skips such a file quietly.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_object() || !doc.contains("nodes")) continue;
        // Only the outermost nodes are listed, to match fileOf, which climbs to the root. The
        // first file to claim a name keeps it, and directory order is unspecified, so root names
        // should be unique across files.
        for (const auto& node : doc["nodes"])
            if (node.is_object() && node.contains("name") && node["name"].is_string())
                out.emplace(node["name"].get<std::string>(), "data/ui/" + entry.path().filename().string());
    }
    return out;
}

std::vector<std::string> check(World& world, Renderer& renderer, const PhoneSize& phone, const std::string& view,
                               const std::map<std::string, std::string>& files, const std::vector<Allowance>& allowances) {
    return Checker(world, renderer, phone, view, files, allowances).run();
}

}  // namespace layout
