// A tab of a tabbed screen. The open tab is the one whose button is not interactable (a tap on
// it would do nothing), and the usual convention shows it as the bright, marked one: so it
// keeps its full colour and lights its marker, while the tab that can be tapped is muted.
#pragma once

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/object_ref.h"

class TabLook : public engine::Behaviour<TabLook> {
public:
    static constexpr engine::Color kMuted{0.62f, 0.62f, 0.72f, 1};  // multiplies the tab's colour

    engine::ObjectRef marker;  // shown on the open tab (optional)

    void update() override;
    bool open() const { return open_; }

private:
    bool applied_ = false;
    bool open_ = false;
    engine::Color rest_;
};
