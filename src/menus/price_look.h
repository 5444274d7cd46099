// A price button that says before the tap whether the balance covers it: while the player is
// short the button dims and its price turns red. It stays tappable; the tap opens the warning
// that tells how many more are needed.
#pragma once

#include "menus/shortage_warning.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/object_ref.h"

class PriceLook : public engine::Behaviour<PriceLook> {
public:
    static constexpr engine::Color kShortPrice{1.0f, 0.62f, 0.56f, 1};  // the price's red
    static constexpr engine::Color kShortDim{0.5f, 0.5f, 0.56f, 1};    // multiplies the button's colour

    Shortfall currency = Shortfall::Money;
    engine::ObjectRef priceText;  // the text that shows the price in digits

    void update() override;
    bool lookingShort() const { return short_; }

private:
    bool short_ = false;
    bool captured_ = false;
    engine::Color restImage_, restText_;
};
