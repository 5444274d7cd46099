#include "platform/ui_grid_layout.h"

#include <algorithm>

#include "platform/ui_rect.h"

namespace engine {

int UiGridLayout::arrange() {
    const int cols = std::max(1, columns);
    int placed = 0;
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        UiRect* rect = child->getComponent<UiRect>();
        if (!rect) rect = &child->addComponent<UiRect>();
        const int col = placed % cols, row = placed / cols;
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->pivot = {0, 0};
        rect->sizeDelta = cellSize;
        rect->anchoredPosition = {padding.x + col * (cellSize.x + spacing.x), padding.y + row * (cellSize.y + spacing.y)};
        // A copy spawned under a moved panel carries a nudge that would push it off its cell.
        child->localPosition.x = child->localPosition.y = 0;
        ++placed;
    }
    return placed;
}

}  // namespace engine
