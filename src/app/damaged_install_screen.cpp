/*
 * Builds the notice for a damaged install out of game objects: a canvas, a dark backdrop, a
 * bordered panel and its texts. Small helpers create a child object with its rectangle and give it
 * a shape or a text, and the builder works from the outside in. The upper texts hang from the
 * panel's top edge and the closing ones from its bottom edge, with y growing downwards.
 */
#include "app/damaged_install_screen.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui_canvas.h"
#include "platform/ui_rect.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"

using namespace engine;

namespace app {

namespace {

constexpr size_t kShownProblems = 8;  // the panel has room for eight wrapped lines
const Color kNight{0.06f, 0.05f, 0.14f, 1};
const Color kPanel{0.16f, 0.13f, 0.32f, 1};
const Color kPanelEdge{0.45f, 0.36f, 0.85f, 1};
const Color kWarm{1.0f, 0.48f, 0.35f, 1};
const Color kSoft{0.82f, 0.80f, 0.92f, 1};

GameObject& box(World& world, GameObject& parent, const char* name, const UiRect& rect) {
    GameObject& o = world.create(name, &parent);
    o.addComponent<UiRect>(rect);
    return o;
}

// The shapes are only backdrop, so they are left out of pointer hit tests.
void fill(GameObject& o, Color color) {
    auto& image = o.addComponent<UiImage>();
    image.color = color;
    image.raycastTarget = false;
}

// Returns the text so that a caller can still change what differs, such as alignment or weight.
UiText& label(World& world, GameObject& parent, const char* name, const UiRect& rect, const std::string& text, float size,
              Color color) {
    auto& t = box(world, parent, name, rect).addComponent<UiText>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.fit = TextFit::Wrap;
    return t;
}

}  // namespace

void buildDamagedInstallScreen(World& world, const std::vector<std::string>& problems) {
    GameObject& canvas = world.create("Canvas");
    canvas.addComponent<UiCanvas>();
    fill(box(world, canvas, "Night", UiRect::stretch()), kNight);

    GameObject& edge = box(world, canvas, "PanelEdge", UiRect::centeredAt({540, 960}, {980, 1500}));
    fill(edge, kPanelEdge);
    // The inset of 12 on each side leaves the parent's colour showing as a border.
    GameObject& panel = box(world, edge, "Panel", UiRect::stretch(12, 12, 12, 12));
    fill(panel, kPanel);

    label(world, panel, "Title", UiRect::centeredOnAnchor({0.5f, 0}, {860, 120}, {0, 110}), "SKYGUARD CANNOT START", 70, kWarm);
    label(world, panel, "Why", UiRect::centeredOnAnchor({0.5f, 0}, {860, 150}, {0, 250}),
          "The game's own files are damaged. Your saved progress was not touched.", 40, colors::white);

    std::string list;
    for (size_t i = 0; i < problems.size() && i < kShownProblems; ++i) list += (i ? "\n" : "") + problems[i];
    // With 11 problems the list shows eight and ends in "and 3 more".
    if (problems.size() > kShownProblems) list += "\nand " + std::to_string(problems.size() - kShownProblems) + " more";
    label(world, panel, "WhatIsWrong", UiRect::centeredOnAnchor({0.5f, 0}, {860, 60}, {0, 380}), "What is wrong:", 34, kWarm)
        .align = TextAlign::Left;
    // Right under the heading, a row of two wrapped lines for each problem.
    const size_t rows = std::min(problems.size(), kShownProblems) + (problems.size() > kShownProblems ? 1 : 0);
    // With 11 problems there are 9 rows, so the height is 648 and the centre lies at 420 + 324 =
    // 744: the top edge stays at 420 however long the list is.
    const float height = 72.0f * static_cast<float>(rows);
    UiText& found = label(world, panel, "Problems", UiRect::centeredOnAnchor({0.5f, 0}, {860, height}, {0, 420 + height / 2}),
                          list, 30, kSoft);
    found.align = TextAlign::Left;
    found.bold = false;

    label(world, panel, "WhatToDo", UiRect::centeredOnAnchor({0.5f, 1}, {860, 150}, {0, -230}),
          "Reinstall the game: your progress will be there.", 40, colors::white);
    label(world, panel, "Close", UiRect::centeredOnAnchor({0.5f, 1}, {860, 80}, {0, -100}),
          "Press any key or click to close", 32, kSoft);
}

}  // namespace app
