// A tap on a locked button (one that is not interactable, as the menu lesson leaves every
// button but the one its hand points at) gets an answer: the button gives a short shake, so
// the player sees it is locked rather than broken.
#pragma once

#include <vector>

#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "platform/object_ref.h"

class LockedTapAnswer : public engine::Behaviour<LockedTapAnswer> {
public:
    static constexpr float kShakePixels = 14;  // ui px at the first swing
    static constexpr float kShakeSeconds = 0.3f;

    void update() override;

private:
    engine::Task shake(engine::ObjectRef button);
    std::vector<engine::ObjectRef> shaking_;
};
