// Screens described as data: a JSON file of named UI objects that a loader turns into a
// tree under a parent (usually a canvas), ready for a UiBinder to connect to controllers.
//
// A file is {"defs": {...}, "nodes": [...]}. Each node is an object:
//
//   name        the object's name (required); "UIE - X" makes it the UI element X
//   use         the name of a def whose members this node starts from; the node's own win,
//               member by member inside image, text, label, button, slider and toggle
//   include     another screen file ("settings_panel" = ui/settings_panel.json) whose single
//               root node is placed here; this node's other members override that root's,
//   with        and {"key": value} replaces every "$key" string of the included file
//   active      false = built hidden
//   tag         the object's tag (what findWithTag looks for)
//   rect        {"center": [x, y], "size": [w, h]}           a box centred on a point
//               {"anchor": [ax, ay], "size": [w, h], "offset": [dx, dy]}
//               {"stretch": [left, top, right, bottom]}        fills the parent, inset
//               {"anchorMin", "anchorMax", "pivot", "position", "sizeDelta"}
//               any form may add "pivot"; no rect = fills the parent's box
//   position    [x, y] ui px nudge (localPosition); scale [x, y]
//   image       "sprite" (a picture taps pass through) or {"sprite", "color", "raycast",
//               "native": [w, h], "fill", "fillMethod": "horizontal|vertical|radial",
//               "additive": true}
//   text        {"text", "size", "align": "left|center|right", "color", "outline", "bold",
//               "fit": "shrink|wrap|none"}: shrink (the default) keeps each line inside the
//               box's width, wrap breaks at spaces first and shrinks to the box's height
//   label       {"text", "size", "color"}: a child text "<name>Label" over the node
//   button      {"handler", "focus", "interactable", "keys"}; the handler defaults to the
//               node's name up to its first '.', so "ButtonPlay" and "ButtonPlay.Pause" both
//               call ButtonPlay; "focus": true is where keyboard and pad focus lands on the
//               panel, "keys": false a tap-only target keys never focus
//   panel       {"back", "onBack"}: the object is a panel (ui_panel.h), a screen, popup or card
//               that takes the back key while it is the top-most one shown and keeps the
//               focus inside it. "back": the name of the button inside it that back presses
//               (as a tap would: nothing while it is hidden or locked); "onBack": a handler
//               called instead; neither: back does nothing there
//   slider      {"min", "max", "whole", "onChange", "track", "fill", "handle", "fillColor",
//               "trackColor", "thickness", "handleSize"}
//   toggle      {"checkmark": child name, "onChange", "on", "exclusiveWith": node name}
//   field       "name" or ["a", "b"]: controller fields this object is bound to; a name
//               ending in "[]" appends the object to a list field
//   components  [{"type": T, ...}]: game components made by factories registered by type,
//               once the node's children are built (so a component may name a child)
//   children    nodes
//   comment     free text, as is any member whose name starts with "_"
//
// Colours are "#rrggbb" or "#rrggbbaa". Unknown members, wrong types, unknown component
// types, defs and includes are problems named with the file and the member's path; the
// rest of the screen still loads.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/json_reader.h"

namespace engine {

class GameObject;
class World;

class UiScreen {
public:
    enum class Widget { Button, Slider, Toggle, Panel };
    struct FieldUse {
        GameObject* object;
        std::string field;
    };
    struct HandlerUse {
        GameObject* object;
        std::string handler;
        Widget widget;
    };

    std::string source;               // "ui/title.json"
    std::vector<GameObject*> roots;   // the top nodes, children of the parent given to load
    std::vector<FieldUse> fields;     // in file order
    std::vector<HandlerUse> handlers;
    std::vector<std::string> problems;

    // An object of the screen by name (the first in file order); nullptr when absent.
    GameObject* find(const std::string& name) const;

private:
    friend class UiScreenLoader;
    std::multimap<std::string, GameObject*> byName_;
};

class UiScreenLoader {
public:
    // Makes a game component on an object from its node's {"type": ...} entry. Its problems
    // go through `params` (so they carry the entry's path); the loader marks "type" as read
    // and names the members the factory left unread.
    using Factory = std::function<void(GameObject& object, JsonObjectReader& params)>;

    // `uiDir` holds the screen files (the content root's data/ui).
    UiScreenLoader(World& world, std::filesystem::path uiDir);

    void registerComponent(const std::string& type, Factory factory);
    // Builds the screen `name` (file uiDir/name.json) under `parent`.
    UiScreen load(const std::string& name, GameObject& parent);
    // The same from text already read (tests); `source` names it in problems.
    UiScreen loadText(const std::string& text, const std::string& source, GameObject& parent);

private:
    struct Context;
    void buildNode(Context& ctx, const nlohmann::json& node, GameObject& parent, const std::string& path, int depth);
    void buildInclude(Context& ctx, const nlohmann::json& node, GameObject& parent, const std::string& path, int depth);
    World& world_;
    std::filesystem::path uiDir_;
    std::map<std::string, Factory> factories_;
};

}  // namespace engine
