// The button of a candidate partner on the evolve panel: a copy of a pet picture template
// made for one owned pet of the chosen pet's kind. Pressing it picks that pet and opens the
// ready-to-evolve panel.
#pragma once

#include "platform/game_object.h"
#include "progress/pet_records.h"

class ButtonShopEvolve : public engine::Behaviour<ButtonShopEvolve> {
public:
    // The partner pressed last: a live record of StorageController's document, or null.
    static inline PetData* currentChooseEvolve = nullptr;

    PetData* petData = nullptr;  // the candidate pet; set when the button is made

    // Attaches Click to the object's own UiButton.
    void start() override;
    // While an egg is hatching the pictures play their animation.
    void update() override;

    void Click();
};
