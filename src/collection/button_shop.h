// The button of an owned pet: a copy of a pet button template in the storage grid or in an
// equipped slot. Pressing it opens the pet detail panel for its pet.
#pragma once

#include <cstdint>

#include "platform/game_object.h"
#include "progress/pet_records.h"

class ButtonShop : public engine::Behaviour<ButtonShop> {
public:
    // The last pet button made; nothing reads it.
    static inline ButtonShop* instance = nullptr;
    // The pet whose detail panel is open: a live record of StorageController's document (its
    // records keep their addresses), or null before the first press.
    static inline PetData* current_pet_choose = nullptr;

    PetData* petData = nullptr;  // the owned pet this button stands for; set when it is made
    int32_t indexChoose = 0;     // kind index of the template (scene data)

    void awake() override { instance = this; }
    // Attaches Click to the object's own UiButton (a copy's, never the template's).
    void start() override;
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }

    // Opens and fills the pet detail panel.
    void Click();
};
