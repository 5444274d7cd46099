#include "platform/ui_screen.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/game_object.h"
#include "platform/ui_rect.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"

namespace engine {

using Json = nlohmann::ordered_json;

GameObject* UiScreen::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

namespace {

const Color kInk = Color::hex("#1b1433");
constexpr int kMaxDepth = 32;  // deeper means an include loop or a broken file

const std::set<std::string> kNodeMembers = {"name",  "use",    "include", "active", "tag", "rect",   "position", "scale",    "image", "text",
                                            "label", "button", "slider",  "toggle", "field", "components", "children", "comment", "with"};

}  // namespace

struct UiScreenLoader::Context {
    UiScreen& screen;
    const Json* defs = nullptr;
    std::string file;
    std::vector<std::pair<GameObject*, std::string>> exclusive;  // toggle, partner name
    std::set<std::string> includeStack;

    void problem(const std::string& path, const std::string& what) const {
        screen.problems.push_back(file + ": " + path + (path.empty() ? "" : ": ") + what);
    }
    // Reads member `key` of `obj` into out when present and of the right type.
    template <class T>
    bool get(const Json& obj, const char* key, T& out, const std::string& path) const {
        auto it = obj.find(key);
        if (it == obj.end()) return false;
        try {
            out = it->template get<T>();
            return true;
        } catch (const Json::exception&) {
            problem(path + "." + key, "wrong type (" + std::string(it->type_name()) + ")");
            return false;
        }
    }
    bool vec2(const Json& obj, const char* key, Vec2& out, const std::string& path) const {
        auto it = obj.find(key);
        if (it == obj.end()) return false;
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
            problem(path + "." + key, "expected [x, y]");
            return false;
        }
        out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        return true;
    }
    bool color(const Json& obj, const char* key, Color& out, const std::string& path) const {
        std::string text;
        if (!get(obj, key, text, path)) return false;
        const bool ok = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) {
            problem(path + "." + key, "colour \"" + text + "\" is not #rrggbb or #rrggbbaa");
            return false;
        }
        out = Color::hex(text.c_str());
        return true;
    }
    void onlyMembers(const Json& obj, std::initializer_list<const char*> allowed, const std::string& path) const {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = false;
            for (const char* a : allowed) known = known || it.key() == a;
            if (!known) problem((path.empty() ? "" : path + ".") + it.key(), "unknown member");
        }
    }
};

UiScreenLoader::UiScreenLoader(World& world, std::filesystem::path uiDir) : world_(world), uiDir_(std::move(uiDir)) {}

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
    Context ctx{screen};
    ctx.file = source;
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        ctx.problem("", "not a JSON object");
        return screen;
    }
    ctx.onlyMembers(doc, {"defs", "nodes", "comment"}, "");
    if (auto d = doc.find("defs"); d != doc.end()) {
        if (d->is_object()) ctx.defs = &*d;
        else ctx.problem("defs", "expected an object of named nodes");
    }
    auto nodes = doc.find("nodes");
    if (nodes == doc.end() || !nodes->is_array()) {
        ctx.problem("nodes", "expected an array of nodes");
        return screen;
    }
    const size_t firstChild = parent.childCount();
    for (size_t i = 0; i < nodes->size(); ++i) buildNode(ctx, (*nodes)[i], parent, "nodes[" + std::to_string(i) + "]", 0);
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
        Ref<UiToggle> selfRef = self, otherRef = other;
        // Runs before the handler the binder adds, so the handler sees the pair settled.
        self->onValueChanged.addListener([selfRef, otherRef](bool on) {
            if (!selfRef || !otherRef) return;
            if (!on) selfRef->setIsOnWithoutNotify(true);  // tap the other box to change sides
            else otherRef->setIsOnWithoutNotify(false);
        });
    }
    return screen;
}

namespace {

// The node with its def merged under it (the node's own members win).
Json withDef(const Json& node, const Json* defs, std::string& missing) {
    auto use = node.find("use");
    if (use == node.end()) return node;
    if (!use->is_string() || !defs || !defs->contains(use->get<std::string>())) {
        missing = use->is_string() ? use->get<std::string>() : use->dump();
        return node;
    }
    Json merged = (*defs)[use->get<std::string>()];
    if (!merged.is_object()) return node;
    // Widget settings merge member by member; a box and lists are replaced whole.
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (it.key() == "use") continue;
        Json& into = merged[it.key()];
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
        if (text.size() > 1 && text[0] == '$') {
            auto it = with.find(text.substr(1));
            if (it == with.end()) problem("no value for " + text);
            else tree = *it;
        }
    } else if (tree.is_object() || tree.is_array()) {
        for (auto& child : tree) substitute(child, with, problem);
    }
}

void copyLayout(UiRect& to, const UiRect& from) {
    to.anchorMin = from.anchorMin;
    to.anchorMax = from.anchorMax;
    to.pivot = from.pivot;
    to.anchoredPosition = from.anchoredPosition;
    to.sizeDelta = from.sizeDelta;
}

void rectFrom(UiRect& rect, const Json& r, const std::function<void(const std::string&, const std::string&)>& problem,
              const std::function<bool(const Json&, const char*, Vec2&)>& vec2) {
    Vec2 a, b, size;
    if (auto s = r.find("stretch"); s != r.end()) {
        float m[4] = {0, 0, 0, 0};
        if (s->is_array() && s->size() == 4) {
            for (int i = 0; i < 4; ++i) m[i] = (*s)[static_cast<size_t>(i)].is_number() ? (*s)[static_cast<size_t>(i)].get<float>() : 0;
        } else if (!(s->is_array() && s->empty()) && !s->is_boolean()) {
            problem("stretch", "expected [left, top, right, bottom]");
        }
        copyLayout(rect, UiRect::stretch(m[0], m[1], m[2], m[3]));
    } else if (r.contains("center")) {
        vec2(r, "center", a);
        vec2(r, "size", size);
        copyLayout(rect, UiRect::centeredAt(a, size));
    } else if (r.contains("anchor")) {
        vec2(r, "anchor", a);
        vec2(r, "size", size);
        vec2(r, "offset", b);
        copyLayout(rect, UiRect::centeredOnAnchor(a, size, b));
    } else {
        if (vec2(r, "anchorMin", a)) rect.anchorMin = a;
        if (vec2(r, "anchorMax", b)) rect.anchorMax = b;
        if (vec2(r, "position", a)) rect.anchoredPosition = a;
        if (vec2(r, "sizeDelta", b)) rect.sizeDelta = b;
    }
    if (vec2(r, "pivot", a)) rect.pivot = a;
}

}  // namespace

void UiScreenLoader::buildNode(Context& ctx, const Json& rawNode, GameObject& parent, const std::string& path, int depth) {
    if (!rawNode.is_object()) {
        ctx.problem(path, "expected a node object");
        return;
    }
    if (depth > kMaxDepth) {
        ctx.problem(path, "nested too deep (an include loop?)");
        return;
    }
    std::string missingDef;
    Json node = withDef(rawNode, ctx.defs, missingDef);
    if (!missingDef.empty()) ctx.problem(path + ".use", "no def named " + missingDef);

    // An include brings another file's root node; this node's members override it.
    if (auto inc = node.find("include"); inc != node.end()) {
        std::string file;
        ctx.get(node, "include", file, path);
        std::string text;
        const std::filesystem::path incPath = uiDir_ / (file + ".json");
        if (ctx.includeStack.count(file)) {
            ctx.problem(path + ".include", file + " includes itself");
            return;
        }
        if (!readFile(incPath, text)) {
            ctx.problem(path + ".include", "cannot read ui/" + file + ".json");
            return;
        }
        const Json doc = Json::parse(text, nullptr, false);
        const Json* root = nullptr;
        if (!doc.is_discarded() && doc.is_object() && doc.contains("nodes") && doc["nodes"].is_array() && doc["nodes"].size() == 1)
            root = &doc["nodes"][0];
        if (!root || !root->is_object()) {
            ctx.problem(path + ".include", "ui/" + file + ".json must hold exactly one root node");
            return;
        }
        Json merged = *root;
        Json incDefs = doc.contains("defs") ? doc["defs"] : Json::object();
        if (auto with = node.find("with"); with != node.end()) {
            if (!with->is_object()) ctx.problem(path + ".with", "expected an object of names");
            else {
                substitute(merged, *with, [&](const std::string& what) { ctx.problem(path + ".with", what); });
                substitute(incDefs, *with, [&](const std::string& what) { ctx.problem(path + ".with", what); });
            }
        }
        for (auto it = node.begin(); it != node.end(); ++it)
            if (it.key() != "include" && it.key() != "with") merged[it.key()] = it.value();
        const Json* savedDefs = ctx.defs;
        const std::string savedFile = ctx.file;
        ctx.defs = &incDefs;
        ctx.file = "ui/" + file + ".json";
        ctx.includeStack.insert(file);
        buildNode(ctx, merged, parent, "nodes[0]", depth + 1);
        ctx.includeStack.erase(file);
        ctx.defs = savedDefs;
        ctx.file = savedFile;
        return;
    }

    std::string name;
    if (!ctx.get(node, "name", name, path) || name.empty()) {
        ctx.problem(path, "a node needs a name");
        name = "Unnamed";
    }
    const std::string here = path + "(" + name + ")";
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!kNodeMembers.count(it.key())) ctx.problem(here + "." + it.key(), "unknown member");
    GameObject& o = world_.create(name, &parent);
    ctx.screen.byName_.emplace(name, &o);
    auto vec2 = [&](const Json& obj, const char* key, Vec2& out) { return ctx.vec2(obj, key, out, here); };

    if (auto r = node.find("rect"); r != node.end()) {
        if (!r->is_object()) {
            ctx.problem(here + ".rect", "expected an object");
        } else {
            ctx.onlyMembers(*r, {"center", "size", "anchor", "offset", "stretch", "anchorMin", "anchorMax", "position", "sizeDelta", "pivot"},
                            here + ".rect");
            auto rp = [&](const std::string& key, const std::string& what) { ctx.problem(here + ".rect." + key, what); };
            auto rv = [&](const Json& obj, const char* key, Vec2& out) { return ctx.vec2(obj, key, out, here + ".rect"); };
            rectFrom(o.addComponent<UiRect>(), *r, rp, rv);
        }
    }
    ctx.get(node, "tag", o.tag, here);
    Vec2 v;
    if (vec2(node, "position", v)) o.localPosition = {v.x, v.y, 0};
    if (vec2(node, "scale", v)) o.localScale = {v.x, v.y, 1};

    if (auto im = node.find("image"); im != node.end()) {
        auto& img = o.addComponent<UiImage>();
        if (im->is_string()) {
            img.sprite = im->get<std::string>();
            img.raycastTarget = false;
        } else if (im->is_object()) {
            const std::string p = here + ".image";
            ctx.onlyMembers(*im, {"sprite", "color", "raycast", "native", "fill", "fillMethod", "additive"}, p);
            bool additive = false;
            if (ctx.get(*im, "additive", additive, p) && additive) img.blend = BlendMode::Additive;
            ctx.get(*im, "sprite", img.sprite, p);
            ctx.color(*im, "color", img.color, p);
            ctx.get(*im, "raycast", img.raycastTarget, p);
            if (ctx.vec2(*im, "native", img.spriteSize, p)) img.preserveAspect = true;
            ctx.get(*im, "fill", img.fillAmount, p);
            std::string method;
            if (ctx.get(*im, "fillMethod", method, p)) {
                if (method == "horizontal") img.fillMethod = UiImage::FillMethod::Horizontal;
                else if (method == "vertical") img.fillMethod = UiImage::FillMethod::Vertical;
                else if (method == "radial") img.fillMethod = UiImage::FillMethod::Radial;
                else ctx.problem(p + ".fillMethod", "unknown fill \"" + method + "\"");
            }
        } else {
            ctx.problem(here + ".image", "expected a sprite name or an object");
        }
    }

    auto readText = [&](const Json& t, UiText& out, const std::string& p) {
        ctx.onlyMembers(t, {"text", "size", "align", "color", "outline", "bold"}, p);
        out.outline = kInk;
        ctx.get(t, "text", out.text, p);
        ctx.get(t, "size", out.fontSize, p);
        ctx.color(t, "color", out.color, p);
        ctx.get(t, "bold", out.bold, p);
        if (auto ol = t.find("outline"); ol != t.end()) {
            if (ol->is_string() && ol->get<std::string>() == "none") out.outline = colors::clear;
            else ctx.color(t, "outline", out.outline, p);
        }
        std::string align;
        if (ctx.get(t, "align", align, p)) {
            if (align == "left") out.align = TextAlign::Left;
            else if (align == "center") out.align = TextAlign::Center;
            else if (align == "right") out.align = TextAlign::Right;
            else ctx.problem(p + ".align", "unknown alignment \"" + align + "\"");
        }
    };
    if (auto t = node.find("text"); t != node.end()) {
        if (t->is_object()) readText(*t, o.addComponent<UiText>(), here + ".text");
        else ctx.problem(here + ".text", "expected an object");
    }

    if (auto b = node.find("button"); b != node.end()) {
        auto& button = o.addComponent<UiButton>();
        std::string handler = name.substr(0, name.find('.'));
        if (b->is_object()) {
            const std::string p = here + ".button";
            ctx.onlyMembers(*b, {"handler", "focus", "interactable"}, p);
            ctx.get(*b, "handler", handler, p);
            ctx.get(*b, "focus", button.defaultFocus, p);
            ctx.get(*b, "interactable", button.interactable, p);
        } else {
            ctx.problem(here + ".button", "expected an object");
        }
        if (!handler.empty()) ctx.screen.handlers.push_back({&o, handler, UiScreen::Widget::Button});
    }

    if (auto s = node.find("slider"); s != node.end()) {
        auto& slider = o.addComponent<UiSlider>();
        const std::string p = here + ".slider";
        if (s->is_object()) {
            ctx.onlyMembers(*s, {"min", "max", "whole", "onChange", "track", "fill", "handle", "fillColor", "trackColor", "thickness", "handleSize"},
                            p);
            ctx.get(*s, "min", slider.minValue, p);
            ctx.get(*s, "max", slider.maxValue, p);
            ctx.get(*s, "whole", slider.wholeNumbers, p);
            ctx.get(*s, "track", slider.trackSprite, p);
            ctx.get(*s, "fill", slider.fillSprite, p);
            ctx.get(*s, "handle", slider.handleSprite, p);
            ctx.color(*s, "fillColor", slider.fillColor, p);
            ctx.color(*s, "trackColor", slider.trackColor, p);
            ctx.get(*s, "thickness", slider.trackThickness, p);
            ctx.vec2(*s, "handleSize", slider.handleSize, p);
            std::string handler;
            if (ctx.get(*s, "onChange", handler, p)) ctx.screen.handlers.push_back({&o, handler, UiScreen::Widget::Slider});
        } else {
            ctx.problem(p, "expected an object");
        }
    }

    std::string checkmarkName;
    if (auto t = node.find("toggle"); t != node.end()) {
        auto& toggle = o.addComponent<UiToggle>();
        const std::string p = here + ".toggle";
        if (t->is_object()) {
            ctx.onlyMembers(*t, {"checkmark", "onChange", "on", "exclusiveWith"}, p);
            ctx.get(*t, "checkmark", checkmarkName, p);
            bool on = false;
            if (ctx.get(*t, "on", on, p)) toggle.setIsOnWithoutNotify(on);
            std::string partner;
            if (ctx.get(*t, "exclusiveWith", partner, p)) ctx.exclusive.emplace_back(&o, partner);
            std::string handler;
            if (ctx.get(*t, "onChange", handler, p)) ctx.screen.handlers.push_back({&o, handler, UiScreen::Widget::Toggle});
        } else {
            ctx.problem(p, "expected an object");
        }
    }

    if (auto f = node.find("field"); f != node.end()) {
        if (f->is_string()) {
            ctx.screen.fields.push_back({&o, f->get<std::string>()});
        } else if (f->is_array()) {
            for (const Json& one : *f) {
                if (one.is_string()) ctx.screen.fields.push_back({&o, one.get<std::string>()});
                else ctx.problem(here + ".field", "expected field names");
            }
        } else {
            ctx.problem(here + ".field", "expected a field name or a list of them");
        }
    }

    if (auto l = node.find("label"); l != node.end()) {
        if (l->is_object()) {
            GameObject& label = world_.create(name + "Label", &o);
            ctx.screen.byName_.emplace(label.name, &label);
            label.addComponent<UiRect>(UiRect::stretch(0, 0, 0, 18));
            readText(*l, label.addComponent<UiText>(), here + ".label");
        } else {
            ctx.problem(here + ".label", "expected an object");
        }
    }

    if (auto ch = node.find("children"); ch != node.end()) {
        if (!ch->is_array()) ctx.problem(here + ".children", "expected an array");
        for (size_t i = 0; ch->is_array() && i < ch->size(); ++i)
            buildNode(ctx, (*ch)[i], o, here + ".children[" + std::to_string(i) + "]", depth + 1);
    }

    // After the children, so a component may name one of them.
    if (auto c = node.find("components"); c != node.end()) {
        if (!c->is_array()) ctx.problem(here + ".components", "expected an array");
        for (size_t i = 0; c->is_array() && i < c->size(); ++i) {
            const Json& entry = (*c)[i];
            const std::string p = here + ".components[" + std::to_string(i) + "]";
            std::string type;
            if (!entry.is_object() || !ctx.get(entry, "type", type, p)) {
                ctx.problem(p, "expected {\"type\": ...}");
                continue;
            }
            auto factory = factories_.find(type);
            if (factory == factories_.end()) {
                ctx.problem(p + ".type", "unknown component type \"" + type + "\"");
                continue;
            }
            factory->second(o, entry, [&](const std::string& what) { ctx.problem(p, what); });
        }
    }

    if (!checkmarkName.empty()) {
        GameObject* mark = o.findChild(checkmarkName);
        if (mark) {
            auto* toggle = o.getComponent<UiToggle>();
            toggle->checkmark = mark;
            mark->setActive(toggle->isOn());
        } else {
            ctx.problem(here + ".toggle.checkmark", "no child named " + checkmarkName);
        }
    }

    bool active = true;
    if (ctx.get(node, "active", active, here) && !active) o.setActive(false);
}

}  // namespace engine
