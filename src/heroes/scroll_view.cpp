/*
 * Slides a row of hero pages until the selected one is in place. start lays the pages out and
 * records in panPos the content position that shows each of them; fixedUpdate then eases contentTF
 * towards the entry of selectecPanID, while arrows and finished drags change that index.
 * isScrolling decides who moves the content: while it is true, fixedUpdate leaves the position to
 * the finger.
 */
#include "heroes/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "menus/shop_controll.h"
#include "platform/hud_text.h"
#include "platform/ui_rect.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace {

// Hermite ease from `from` to `to` at t (clamped to 0..1).
float smoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    t = t * t * (3 - 2 * t);
    return from + (to - from) * t;
}

}  // namespace

void ScrollView::awake() {
    if (!instance) instance = this;
    Count = static_cast<int32_t>(gameObject().childCount());
}

void ScrollView::onDestroy() {
    if (instance == this) instance = nullptr;
}

void ScrollView::start() {
    contentTF = gameObject().getComponent<UiRect>();
    selectecPanID = GameData::Instance ? GameData::Instance->GetIndexCharacterChoose() : 0;
    Count = static_cast<int32_t>(gameObject().childCount());
    instPans.clear();
    panPos.clear();
    for (GameObject* page : gameObject().children()) instPans.emplace_back(page);
    for (size_t j = 0; j < instPans.size(); ++j) {
        auto* rect = instPans[j]->getComponent<UiRect>();
        if (!rect) {
            // A page without a UiRect still gets an entry, so that panPos and instPans share their
            // indexes.
            panPos.push_back({});
            continue;
        }
        if (j > 0) {
            auto* before = instPans[j - 1]->getComponent<UiRect>();
            const float previousX = before ? before->anchoredPosition.x : 0;
            // Builds on the page before, so pages must be placed in order. With page 0 at x 0,
            // widths of 600 and a gap of 50, the pages stand at 0, 650 and 1300, and panPos holds
            // 0, -650 and -1300.
            rect->anchoredPosition.x = previousX + rect->sizeDelta.x + static_cast<float>(panOffsett);
        }
        panPos.push_back(j == 0 ? Vec2{} : Vec2{-rect->anchoredPosition.x, -rect->anchoredPosition.y});
    }
}

void ScrollView::fixedUpdate() {
    if (isScrolling || !contentTF) return;
    if (selectecPanID >= 0 && selectecPanID <= kLastPage && static_cast<size_t>(selectecPanID) < panPos.size()) {
        // Easing restarts from the current position at each step, so the slide slows as it nears
        // the page. At snapSpeed 10 and a deltaTime of 0.02 s, t is 0.2 and the step covers 0.2 *
        // 0.2 * 2.6, about 10% of the remaining way.
        const float x = smoothStep(contentTF->anchoredPosition.x, panPos[static_cast<size_t>(selectecPanID)].x,
                                   snapSpeed * world().time().deltaTime());
        ContentVecter = {x, 0};
        contentTF->anchoredPosition = ContentVecter;
    }
    hud::setActive(btnLeft, selectecPanID != 0);
    hud::setActive(btnRight, selectecPanID != kLastPage);
}

void ScrollView::ScrollingRightDown(bool scroll) {
    sfx::play("click");
    if (selectecPanID < kLastPage) {
        isScrolling = scroll;
        selectecPanID += 1;
    }
}

void ScrollView::ScrollingLeftDown(bool scroll) {
    sfx::play("click");
    if (selectecPanID > 0) {
        isScrolling = scroll;
        selectecPanID -= 1;
    }
}

void ScrollView::ScrollingRightUp(bool scroll) {
    isScrolling = scroll;
    refill();
}

void ScrollView::ScrollingLeftUp(bool scroll) {
    isScrolling = scroll;
    refill();
}

void ScrollView::refill() {
    if (ShopControll* shop = ShopControll::instance) {
        shop->fillingTime = 0;
        shop->EnableFillUpEffects();
    }
}

void ScrollView::pointerDown(const UiPointer&) {
    if (!contentTF) return;
    isScrolling = true;
    dragStartX_ = contentTF->anchoredPosition.x;
}

void ScrollView::pointerDrag(const UiPointer& p) {
    if (!contentTF || !isScrolling) return;
    // Measured from the press rather than added up per event, so the content stays under the
    // finger.
    contentTF->anchoredPosition = {dragStartX_ + p.position.x - p.pressPosition.x, 0};
}

void ScrollView::pointerUp(const UiPointer& p, bool) {
    if (!contentTF || !isScrolling) return;
    // Example with pages 650 apart: a drag of -130 from page 1 leaves the content at -780, still
    // nearest to page 1, but 130 passes kFlick and the pager goes on to page 2.
    const float dragged = p.position.x - p.pressPosition.x;
    int32_t nearest = selectecPanID;
    float best = -1;
    for (int32_t j = 0; j <= kLastPage && static_cast<size_t>(j) < panPos.size(); ++j) {
        const float d = std::abs(panPos[static_cast<size_t>(j)].x - contentTF->anchoredPosition.x);
        if (best < 0 || d < best) {
            best = d;
            nearest = j;
        }
    }
    // A short quick flick still turns the page it started on.
    if (nearest == selectecPanID && std::abs(dragged) >= kFlick)
        nearest = std::clamp(selectecPanID + (dragged < 0 ? 1 : -1), int32_t{0}, kLastPage);
    if (nearest != selectecPanID) sfx::play("click");
    selectecPanID = nearest;
    isScrolling = false;
    refill();
}

// The selected page is unchanged, so the pager eases back to it.
void ScrollView::pointerCancel() { isScrolling = false; }

// With arrowScroll false, isScrolling stays false through both calls and the slide starts at the
// next physics step.
void ScrollView::tapRight() {
    ScrollingRightDown(arrowScroll);
    ScrollingRightUp(arrowScroll);
}

void ScrollView::tapLeft() {
    ScrollingLeftDown(arrowScroll);
    ScrollingLeftUp(arrowScroll);
}

const UiBindingTable& ScrollView::uiBindings() {
    using Self = ScrollView;
    // The arrows are plain buttons: a tap is their press and release at once.
    static const UiBindingTable table =
        UiBindings<Self>().handler("ScrollingRightDown", &Self::tapRight).handler("ScrollingLeftDown", &Self::tapLeft).table();
    return table;
}
