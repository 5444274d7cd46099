// The character shop's pager: its children are the hero pages, laid side by side at start,
// and the pager slides so that the selected page sits where page 0 sat, easing in every
// physics step. The arrows turn one page at a time across pages 0 to 4; a turn lets the
// pages' pictures fill again. A finger drags the pages too (a drag that starts on a page's
// button is handed over): let go, the pager settles on the nearest page, or the next one
// when the flick was long enough. While `isScrolling` is true it neither snaps nor updates
// the arrows.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ui_canvas.h"
#include "platform/ui_binding.h"

namespace engine {
class UiRect;
}

class ScrollView : public engine::Behaviour<ScrollView>, public engine::UiWidget, public engine::UiPointerHandler {
public:
    static inline ScrollView* instance = nullptr;  // the first pager created
    static constexpr int32_t kLastPage = 4;
    static constexpr float kFlick = 120;  // ui px of a drag that turns a page by itself

    engine::ObjectRef btnLeft, btnRight;
    int32_t panOffsett = 0;  // gap between two pages, ui px
    float snapSpeed = 10;    // how fast the pager eases onto its page
    bool arrowScroll = false;  // what an arrow's press and release hand to the handlers

    std::vector<engine::ObjectRef> instPans;
    std::vector<engine::Vec2> panPos;
    engine::UiRect* contentTF = nullptr;
    engine::Vec2 ContentVecter;
    int32_t selectecPanID = 0;
    bool isScrolling = false;
    int32_t Count = 0;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;

    void ScrollingRightDown(bool scroll);
    void ScrollingRightUp(bool scroll);
    void ScrollingLeftDown(bool scroll);
    void ScrollingLeftUp(bool scroll);
    // An arrow's tap: its press, then its release.
    void tapRight();
    void tapLeft();
    // A finger on the pages.
    void pointerDown(const engine::UiPointer& p) override;
    void pointerDrag(const engine::UiPointer& p) override;
    void pointerUp(const engine::UiPointer& p, bool overSelf) override;
    void pointerCancel() override;
    bool takesDrags() const override { return true; }
    int32_t GetIndexScrollList() const { return selectecPanID; }
    int32_t GetCountPan() const { return Count; }

    static const engine::UiBindingTable& uiBindings();

private:
    void refill();
    float dragStartX_ = 0;
};
