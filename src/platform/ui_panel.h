// Panels: the screens, popups and cards of a UI tree, stacked in draw order. The top-most
// open panel takes the back key (Escape, the pad's East, the phone's back gesture) and holds
// the keyboard and gamepad focus inside it, so a new panel needs no code elsewhere to behave.
//
// A panel is open while its object is active in the hierarchy and the component enabled; the
// top-most is the one drawn last: the canvas with the higher sortingLayer, then the later in
// hierarchy order (a panel inside another is above it). Back on it:
//   - calls onBack's listeners when it has any (a screen whose back is a handler of its own);
//   - else clicks the button named `backButton` inside it exactly as a tap would, so nothing
//     happens while that button is hidden or locked (a lesson's step, a spin under way);
//   - else does nothing: a screen that must be finished or waited out swallows back.
// Screen files declare panels with the node member "panel" (see ui_screen.h).
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/ui_widgets.h"

namespace engine {

class UiPanel : public Behaviour<UiPanel> {
public:
    std::string backButton;  // a button object's name inside the panel; empty: none
    UiEvent<> onBack;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // What the back key does on this panel (see above). True when something answered.
    bool back();
    // The first active button named backButton inside the panel, or null.
    UiButton* findBackButton() const;
};

class UiPanelStack {
public:
    void add(UiPanel& panel);
    void remove(UiPanel& panel);

    // The open panels, the bottom one first.
    std::vector<UiPanel*> open() const;
    // The top-most open panel, or null when none is open.
    UiPanel* top() const;

private:
    std::vector<Ref<UiPanel>> panels_;
};

}  // namespace engine
