// Lays its object's active children out in rows of `columns` cells, left to right and top to
// bottom, from the box's top-left corner: the storage grid of pets, the pet book. Children
// keep their own look; the grid owns their UiRect (anchored to the top-left, sized to the
// cell) and their ui nudge (localPosition x and y, set to 0). Arranged each frame after game code (lateUpdate), so children spawned or removed in
// a frame are in place before it is drawn; a UiScrollList over it sizes its content from them.
#pragma once

#include "platform/game_object.h"
#include "platform/math.h"

namespace engine {

class UiGridLayout : public Behaviour<UiGridLayout> {
public:
    int columns = 4;
    Vec2 cellSize{200, 200};  // ui px
    Vec2 spacing{20, 20};     // between cells
    Vec2 padding{0, 0};       // from the top-left corner to the first cell

    void lateUpdate() override { arrange(); }
    // Places every active child now; returns how many were placed.
    int arrange();
};

}  // namespace engine
