/*
 * Builds a tree of UI objects from a JSON screen description and collects what later binding
 * needs: objects by name, handler and field entries, and a list of problems. load reads the file
 * and loadText parses it, then buildNode walks the nodes recursively, merging defs and handing
 * include nodes to buildInclude, which comes back to buildNode with the other file's root. One
 * Context travels through the whole walk. Toggle pairs are wired after it, once all nodes exist.
 * Most bad input adds a problem and the build goes on with a default.
 */
#include "platform/ui_screen.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/game_object.h"
#include "platform/ui_panel.h"
#include "platform/ui_rect.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"

namespace engine {

using Json = nlohmann::json;

GameObject* UiScreen::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

namespace {

const Color kInk = Color::hex("#1b1433");
constexpr int kMaxDepth = 32;  // deeper means an include loop or a broken file

// [x, y] into out when present and fine.
bool readVec2(JsonObjectReader& r, const std::string& key, Vec2& out) {
    std::vector<float> v;
    // `out` is written after both numbers have been read, so a caller can pass a component's field
    // directly and keep its default when the member is absent or malformed.
    if (!r.numbers(key, v, Range{}, 2) || v.size() != 2) return false;
    out = {v[0], v[1]};
    return true;
}

bool isColour(const Json& v) {
    if (!v.is_string()) return false;
    const std::string& text = v.get_ref<const std::string&>();
    // '#' plus six or eight hex digits. The digit search starts at index 1 to step over the '#',
    // so "#12345g" has the right length but fails on the g.
    return (text.size() == 7 || text.size() == 9) && text[0] == '#' && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
}

bool readColour(JsonObjectReader& r, const std::string& key, Color& out) {
    auto m = r.member(key);
    if (!m) return false;
    if (!isColour(m->value())) {
        m->problem("must be a colour #rrggbb or #rrggbbaa, got " + JsonNode::shown(m->value()));
        return false;
    }
    out = Color::hex(m->value().get_ref<const std::string&>().c_str());
    return true;
}

}  // namespace

// State shared by one build; it lives on loadText's stack. `defs` and `problems` are pointers
// because buildInclude aims them at the included file while that file's nodes are built, then puts
// them back.
struct UiScreenLoader::Context {
    UiScreen& screen;
    JsonProblems* problems;  // of the file whose nodes are being built
    const Json* defs = nullptr;
    // The partner is kept as a name, since it may be built later than the toggle that refers to
    // it.
    std::vector<std::pair<GameObject*, std::string>> exclusive;  // toggle, partner name
    // Files being expanded at this moment, not every file met so far: the same file may be
    // included twice side by side.
    std::set<std::string> includeStack;

    void problem(const std::string& path, const std::string& what) const { problems->add(path, what); }
    JsonNode node(const Json& value, const std::string& path) const { return JsonNode(value, path, *problems); }
};

UiScreenLoader::UiScreenLoader(World& world, std::filesystem::path uiDir) : world_(world), uiDir_(std::move(uiDir)) {}

// Registering a type again replaces its earlier factory. Types must be registered before a load
// that uses them, or their entries are reported as unknown.
void UiScreenLoader::registerComponent(const std::string& type, Factory factory) { factories_[type] = std::move(factory); }

namespace {

bool readFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

}  // namespace

// An unreadable file gives a screen without roots and with one problem, and leaves the parent
// untouched.
UiScreen UiScreenLoader::load(const std::string& name, GameObject& parent) {
    std::string text;
    const std::string source = "ui/" + name + ".json";
    if (!readFile(uiDir_ / (name + ".json"), text)) {
        UiScreen screen;
        screen.source = source;
        screen.problems.push_back(source + ": cannot be read from " + (uiDir_ / (name + ".json")).string());
        return screen;
    }
    return loadText(text, source, parent);
}

UiScreen UiScreenLoader::loadText(const std::string& text, const std::string& source, GameObject& parent) {
    UiScreen screen;
    screen.source = source;
    JsonFile file = JsonFile::fromText(text, source, screen.problems);
    if (!file.ok()) return screen;
    Context ctx{screen, &file.problems()};
    JsonObjectReader top(file.root());
    top.allow("comment");
    // The pointer refers to the parsed document, so `file` has to stay alive until the nodes are
    // built.
    if (auto defs = top.object("defs")) ctx.defs = &defs->value();
    auto nodes = top.array("nodes", Need::Required);
    top.finish();
    if (!nodes) return screen;
    // The parent may already have children, and those are not this screen's roots. With 2 there
    // before and 3 nodes added, the roots are children 2, 3 and 4.
    const size_t firstChild = parent.childCount();
    nodes->forEach([&](const JsonNode& node) { buildNode(ctx, node.value(), parent, node.path(), 0); });
    for (size_t i = firstChild; i < parent.childCount(); ++i) screen.roots.push_back(parent.child(i));

    // Toggles that behave as a pair: one of them is always on.
    for (auto& [object, partnerName] : ctx.exclusive) {
        GameObject* partner = screen.find(partnerName);
        UiToggle* self = object->getComponent<UiToggle>();
        UiToggle* other = partner ? partner->getComponent<UiToggle>() : nullptr;
        if (!other) {
            ctx.problem(object->name + ".toggle.exclusiveWith", "no toggle named " + partnerName);
            continue;
        }
        // The listener can be called after one of the two toggles is gone, so it holds Refs and
        // gives up when either is empty.
        Ref<UiToggle> selfRef = self, otherRef = other;
        // Runs before the handler the binder adds, so the handler sees the pair settled.
        self->onValueChanged.addListener([selfRef, otherRef](bool on) {
            if (!selfRef || !otherRef) return;
            // Both changes skip notification. If switching on A told B's listener that B went off,
            // that listener would switch B straight back on. A listener is added to the toggle
            // that declares exclusiveWith, so a pair that should react from both sides needs each
            // one to name the other.
            if (!on) selfRef->setIsOnWithoutNotify(true);  // tap the other box to change sides
            else otherRef->setIsOnWithoutNotify(false);
        });
    }
    return screen;
}

namespace {

// Searches the descendants but not `root` itself, and ignores active state, so a back button that
// starts hidden still counts as present. UiPanel::findBackButton is stricter, as it decides at the
// moment of the key press.
bool hasButtonNamed(const GameObject& root, const std::string& name) {
    for (GameObject* c : root.children())
        if ((c->name == name && c->getComponent<UiButton>()) || hasButtonNamed(*c, name)) return true;
    return false;
}

// The node with its def merged under it (the node's own members win).
Json withDef(const Json& node, const Json* defs, std::string& missing) {
    auto use = node.find("use");
    if (use == node.end()) return node;
    if (!use->is_string() || !defs || !defs->contains(use->get<std::string>())) {
        // A non-empty `missing` is how the caller learns of the failure. A "use" that is not a
        // string is dumped as JSON so the message can still show it.
        missing = use->is_string() ? use->get<std::string>() : use->dump();
        return node;
    }
    // A copy, so that overrides from this node don't leak into other nodes using the same def. A
    // "use" inside the def itself is not followed.
    Json merged = (*defs)[use->get<std::string>()];
    if (!merged.is_object()) return node;
    // Widget settings merge member by member; a box and lists are replaced whole.
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (it.key() == "use") continue;
        // Creates a null when the def lacks the key, which then takes the plain assignment below.
        Json& into = merged[it.key()];
        // With a def text of {size: 40, bold: true} and a node text of {size: 60}, the result is
        // size 60 and still bold. A rect is kept out of this because mixing forms would go wrong:
        // a def's "stretch" left beside a node's "center" would win in rectFrom.
        if (it.key() != "rect" && into.is_object() && it.value().is_object()) {
            for (auto m = it.value().begin(); m != it.value().end(); ++m) into[m.key()] = m.value();
        } else {
            into = it.value();
        }
    }
    return merged;
}

// Replaces every string "$key" in `tree` by the include's value for key.
void substitute(Json& tree, const Json& with, const std::function<void(const std::string&)>& problem) {
    if (tree.is_string()) {
        const std::string& text = tree.get_ref<const std::string&>();
        // The whole string must be the key: "$title" is replaced, "Buy $title" and a lone "$" are
        // left as they are. The value may be of any JSON type, so a number or an object can be
        // passed in too. It is not searched again for further keys.
        if (text.size() > 1 && text[0] == '$') {
            auto it = with.find(text.substr(1));
            if (it == with.end()) problem("no value for " + text);
            else tree = *it;
        }
    } else if (tree.is_object() || tree.is_array()) {
        for (auto& child : tree) substitute(child, with, problem);
    }
}

// Moves the five layout fields and nothing else, leaving the component base of the attached rect
// alone.
void copyLayout(UiRect& to, const UiRect& from) {
    to.anchorMin = from.anchorMin;
    to.anchorMax = from.anchorMax;
    to.pivot = from.pivot;
    to.anchoredPosition = from.anchoredPosition;
    to.sizeDelta = from.sizeDelta;
}

// Forms are tried in the order stretch, center, anchor, then the raw members. A box holding
// several of them follows the first one in that order.
void rectFrom(UiRect& rect, JsonObjectReader& r) {
    // The form is chosen by its first member; the others' members are ignored, not unknown.
    for (const char* key : {"center", "size", "anchor", "offset", "stretch", "anchorMin", "anchorMax", "position", "sizeDelta", "pivot"})
        r.allow(key);
    const Json& box = r.node().value();
    Vec2 a, b, size;
    if (auto s = r.member("stretch")) {
        // Left, top, right, bottom, as UiRect::stretch takes them.
        std::vector<float> m = {0, 0, 0, 0};
        const Json& v = s->value();
        // [] and true stretch to the parent's very edges.
        if (!(v.is_array() && v.empty()) && !v.is_boolean()) r.numbers("stretch", m, Range{}, 4);
        copyLayout(rect, UiRect::stretch(m[0], m[1], m[2], m[3]));
    } else if (box.contains("center")) {
        readVec2(r, "center", a);
        readVec2(r, "size", size);
        copyLayout(rect, UiRect::centeredAt(a, size));
    } else if (box.contains("anchor")) {
        readVec2(r, "anchor", a);
        readVec2(r, "size", size);
        readVec2(r, "offset", b);
        copyLayout(rect, UiRect::centeredOnAnchor(a, size, b));
    } else {
        // Each raw member is applied on its own; those left out keep the component's defaults,
        // which are centred anchors and a size of 100 x 100.
        if (readVec2(r, "anchorMin", a)) rect.anchorMin = a;
        if (readVec2(r, "anchorMax", b)) rect.anchorMax = b;
        if (readVec2(r, "position", a)) rect.anchoredPosition = a;
        if (readVec2(r, "sizeDelta", b)) rect.sizeDelta = b;
    }
    // Read last so it applies to every form. It moves the box, since the anchored position places
    // the pivot: center [100, 100] with size [40, 40] covers 80 to 120 on each axis, but with
    // pivot [0, 0] it covers 100 to 140.
    if (readVec2(r, "pivot", a)) rect.pivot = a;
}

void readText(const JsonNode& node, UiText& out) {
    JsonObjectReader t(node);
    // Set before reading, so text without an "outline" member gets the ink colour.
    out.outline = kInk;
    t.text("text", out.text);
    t.number("size", out.fontSize, Range::above(0, 1000));  // canvas pixels: text is rasterised at this size
    readColour(t, "color", out.color);
    t.flag("bold", out.bold);
    if (auto ol = t.member("outline")) {
        // Handled ahead of readColour, which would report "none" as a bad colour.
        if (ol->value() == "none") out.outline = colors::clear;
        else readColour(t, "outline", out.outline);
    }
    std::string align;
    if (t.oneOf("align", align, {"left", "center", "right"}) && !align.empty())
        out.align = align == "left" ? TextAlign::Left : align == "center" ? TextAlign::Center : TextAlign::Right;
    std::string fit;
    if (t.oneOf("fit", fit, {"shrink", "wrap", "none"}) && !fit.empty())
        out.fit = fit == "wrap" ? TextFit::Wrap : fit == "none" ? TextFit::Overflow : TextFit::Shrink;
    t.finish();
}

void readImage(const JsonNode& node, UiImage& img) {
    if (node.value().is_string()) {
        img.sprite = node.value().get<std::string>();
        // The short form is for plain pictures, which should not catch taps. The object form
        // leaves the target flag as the component has it unless "raycast" says otherwise.
        img.raycastTarget = false;
        return;
    }
    if (!node.value().is_object()) {
        node.problem("must be a sprite name or an object, got " + JsonNode::shown(node.value()));
        return;
    }
    JsonObjectReader im(node);
    bool additive = false;
    if (im.flag("additive", additive) && additive) img.blend = BlendMode::Additive;
    im.text("sprite", img.sprite);
    readColour(im, "color", img.color);
    im.flag("raycast", img.raycastTarget);
    // Giving the sprite's own size also turns on aspect keeping.
    if (readVec2(im, "native", img.spriteSize)) img.preserveAspect = true;
    im.number("fill", img.fillAmount, Range::between(0, 1));
    std::string method;
    if (im.oneOf("fillMethod", method, {"horizontal", "vertical", "radial"}) && !method.empty())
        img.fillMethod = method == "horizontal" ? UiImage::FillMethod::Horizontal
                         : method == "vertical" ? UiImage::FillMethod::Vertical
                                                : UiImage::FillMethod::Radial;
    im.finish();
}

}  // namespace

// Loads another file's root node, fills in its "$" values, lays this node's members over it and
// builds the result in this node's place. Any "use" on the including node was already resolved by
// buildNode against the outer file's defs.
void UiScreenLoader::buildInclude(Context& ctx, const Json& node, GameObject& parent, const std::string& path, int depth) {
    JsonObjectReader r(ctx.node(node, path));
    std::string file;
    if (!r.nonEmptyText("include", file)) return;
    if (ctx.includeStack.count(file)) {
        r.problem("include", file + " includes itself");
        return;
    }
    const std::string source = "ui/" + file + ".json";
    std::string text;
    if (!readFile(uiDir_ / (file + ".json"), text)) {
        r.problem("include", "cannot read " + source);
        return;
    }
    JsonFile included = JsonFile::fromText(text, source, ctx.screen.problems);
    if (!included.ok()) return;
    const Json& doc = included.root().value();
    const Json* root = nullptr;
    // A single root is required because the including node's members are merged into it; with
    // several there would be no telling which one they belong to.
    if (doc.is_object() && doc.contains("nodes") && doc["nodes"].is_array() && doc["nodes"].size() == 1) root = &doc["nodes"][0];
    if (!root || !root->is_object()) {
        r.problem("include", source + " must hold exactly one root node");
        return;
    }
    Json merged = *root;
    // Root and defs are copied since substitution rewrites them in place.
    Json incDefs = doc.contains("defs") ? doc["defs"] : Json::object();
    if (auto with = r.object("with")) {
        auto problem = [&](const std::string& what) { with->problem(what); };
        substitute(merged, with->value(), problem);
        substitute(incDefs, with->value(), problem);
    }
    // Done after substitution, so a "$" string in an override is not filled in here. Members are
    // replaced whole, unlike in withDef: an overriding "text" drops every setting of the root's
    // "text".
    for (auto it = node.begin(); it != node.end(); ++it)
        if (it.key() != "include" && it.key() != "with") merged[it.key()] = it.value();
    // The included nodes must resolve "use" against their own defs and report under their own file
    // name. Without the restore below, later siblings in the outer file would see this file's
    // defs, and both pointers would be left aimed at locals that are gone.
    const Json* savedDefs = ctx.defs;
    JsonProblems* savedProblems = ctx.problems;
    ctx.defs = &incDefs;
    ctx.problems = &included.problems();
    ctx.includeStack.insert(file);
    buildNode(ctx, merged, parent, "nodes[0]", depth + 1);
    ctx.includeStack.erase(file);
    ctx.defs = savedDefs;
    ctx.problems = savedProblems;
}

// Builds one node and its subtree. The order matters: the object and its widgets come first, then
// the label, children and components, and after them the checks that look names up among the
// children.
void UiScreenLoader::buildNode(Context& ctx, const Json& rawNode, GameObject& parent, const std::string& path, int depth) {
    if (!rawNode.is_object()) {
        ctx.problem(path, "must be a node object, got " + JsonNode::shown(rawNode));
        return;
    }
    // Top-level nodes are at depth 0, and both a child and an include add one, so depth 32 is
    // built and 33 is refused.
    if (depth > kMaxDepth) {
        ctx.problem(path, "nested too deep (an include loop?)");
        return;
    }
    std::string missingDef;
    const Json node = withDef(rawNode, ctx.defs, missingDef);
    if (!missingDef.empty()) ctx.problem(path + ".use", "no def named " + missingDef);

    // An include brings another file's root node; this node's members override it.
    if (node.contains("include")) {
        // This comes before the name is read, so an include node may leave out its name and take
        // that of the included root.
        buildInclude(ctx, node, parent, path, depth);
        return;
    }

    // Problems of the name are named by the node's place; the rest by its place and name.
    std::string name;
    // A nameless node is still built, so problems further down its subtree show up in the same
    // load.
    if (!JsonObjectReader(ctx.node(node, path)).nonEmptyText("name", name, Need::Required)) name = "Unnamed";
    const std::string here = path + "(" + name + ")";
    JsonObjectReader r(ctx.node(node, here));
    // Members dealt with elsewhere or meant for people; allowing them keeps finish() from
    // reporting them as unknown.
    for (const char* key : {"name", "use", "with", "comment"}) r.allow(key);
    GameObject& o = world_.create(name, &parent);
    ctx.screen.byName_.emplace(name, &o);

    if (auto rect = r.member("rect")) {
        JsonObjectReader box(*rect);
        if (box.isObject()) rectFrom(o.addComponent<UiRect>(), box);
        box.finish();
    }
    r.text("tag", o.tag);
    Vec2 v;
    if (readVec2(r, "position", v)) o.localPosition = {v.x, v.y, 0};
    if (readVec2(r, "scale", v)) o.localScale = {v.x, v.y, 1};

    if (auto image = r.member("image")) readImage(*image, o.addComponent<UiImage>());
    if (auto text = r.object("text")) readText(*text, o.addComponent<UiText>());

    if (auto b = r.member("button")) {
        auto& button = o.addComponent<UiButton>();
        // The default handler is the name up to its first dot, so "buy.1" and "buy.2" share the
        // handler "buy". A name without a dot is used whole, and an explicit empty "handler"
        // leaves the button without an entry.
        std::string handler = name.substr(0, name.find('.'));
        JsonObjectReader br(*b);
        br.text("handler", handler);
        br.flag("focus", button.defaultFocus);
        br.flag("interactable", button.interactable);
        br.flag("keys", button.keyFocusable);
        br.finish();
        if (!handler.empty()) ctx.screen.handlers.push_back({&o, handler, UiScreen::Widget::Button});
    }

    if (auto s = r.member("slider")) {
        auto& slider = o.addComponent<UiSlider>();
        JsonObjectReader sr(*s);
        sr.number("min", slider.minValue);
        sr.number("max", slider.maxValue);
        sr.flag("whole", slider.wholeNumbers);
        sr.text("track", slider.trackSprite);
        sr.text("fill", slider.fillSprite);
        sr.text("handle", slider.handleSprite);
        readColour(sr, "fillColor", slider.fillColor);
        readColour(sr, "trackColor", slider.trackColor);
        sr.number("thickness", slider.trackThickness, Range::between(0, 1000));
        readVec2(sr, "handleSize", slider.handleSize);
        std::string handler;
        // Asking for the member first means a slider without "onChange" adds no handler entry.
        // Panels and toggles do the same.
        if (sr.member("onChange") && sr.text("onChange", handler)) ctx.screen.handlers.push_back({&o, handler, UiScreen::Widget::Slider});
        sr.finish();
    }

    if (auto p = r.member("panel")) {
        auto& panel = o.addComponent<UiPanel>();
        JsonObjectReader pr(*p);
        pr.text("back", panel.backButton);
        std::string handler;
        if (pr.member("onBack") && pr.text("onBack", handler)) ctx.screen.handlers.push_back({&o, handler, UiScreen::Widget::Panel});
        pr.finish();
    }

    std::string checkmarkName;
    if (auto t = r.member("toggle")) {
        auto& toggle = o.addComponent<UiToggle>();
        JsonObjectReader tr(*t);
        tr.text("checkmark", checkmarkName);
        bool on = false;
        // The starting state is not a change by the player, so no listener is told.
        if (tr.flag("on", on)) toggle.setIsOnWithoutNotify(on);
        std::string partner;
        if (tr.member("exclusiveWith") && tr.text("exclusiveWith", partner)) ctx.exclusive.emplace_back(&o, partner);
        std::string handler;
        if (tr.member("onChange") && tr.text("onChange", handler)) ctx.screen.handlers.push_back({&o, handler, UiScreen::Widget::Toggle});
        tr.finish();
    }

    if (auto f = r.member("field")) {
        // One object can serve several fields: a list of two names adds two entries for it.
        if (f->value().is_string()) {
            ctx.screen.fields.push_back({&o, f->value().get<std::string>()});
        } else if (f->value().is_array()) {
            f->forEach([&](const JsonNode& one) {
                if (one.value().is_string()) ctx.screen.fields.push_back({&o, one.value().get<std::string>()});
                else one.problem("must be a field name, got " + JsonNode::shown(one.value()));
            });
        } else {
            f->problem("must be a field name or a list of them, got " + JsonNode::shown(f->value()));
        }
    }

    if (auto l = r.object("label")) {
        // Made before the node's own children, so it precedes them among the siblings.
        GameObject& label = world_.create(name + "Label", &o);
        ctx.screen.byName_.emplace(label.name, &label);
        // The 18 px bottom margin makes the box shorter and puts its centre (0 - 18) / 2 = -9,
        // that is 9 px above the parent's centre.
        label.addComponent<UiRect>(UiRect::stretch(0, 0, 0, 18));
        readText(*l, label.addComponent<UiText>());
    }

    if (auto children = r.array("children"))
        children->forEach([&](const JsonNode& child) { buildNode(ctx, child.value(), o, child.path(), depth + 1); });

    // After the children, so a component may name one of them.
    if (auto components = r.array("components"))
        components->forEach([&](const JsonNode& entry) {
            JsonObjectReader params(entry);
            std::string type;
            if (!params.nonEmptyText("type", type, Need::Required)) return;
            auto factory = factories_.find(type);
            // An unknown type skips this entry; the rest of the list is still processed.
            if (factory == factories_.end()) {
                params.problem("type", "unknown component type \"" + type + "\"");
                return;
            }
            factory->second(o, params);
            // Has to follow the factory, which reads its own parameters from the same reader.
            params.finish();
        });

    if (!checkmarkName.empty()) {
        GameObject* mark = o.findChild(checkmarkName);
        if (mark) {
            // Not null here: checkmarkName is filled in solely by the toggle branch above, which
            // adds the component.
            auto* toggle = o.getComponent<UiToggle>();
            toggle->checkmark = mark;
            // Brings the mark in line with the state set from "on", which was applied before the
            // mark was known.
            mark->setActive(toggle->isOn());
        } else {
            ctx.problem(here + ".toggle.checkmark", "no child named " + checkmarkName);
        }
    }

    // A back button that is not there would leave the panel with a dead back key.
    if (auto* panel = o.getComponent<UiPanel>(); panel && !panel->backButton.empty() && !hasButtonNamed(o, panel->backButton))
        ctx.problem(here + ".panel.back", "no button named " + panel->backButton + " inside the panel");

    bool active = true;
    // Switched off at the end, when the subtree and its lookups are complete.
    if (r.flag("active", active) && !active) o.setActive(false);
    r.finish();
}

}  // namespace engine
