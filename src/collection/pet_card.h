// The card under a pet that has just hatched or evolved: its name, its grade in the grade's
// colour and its damage, so the pay-off says what the player got.
#pragma once

#include <cstdint>

#include "platform/game_object.h"
#include "platform/object_ref.h"

struct UpgradePet;

class PetCard : public engine::Behaviour<PetCard> {
public:
    engine::ObjectRef name, grade, damage;  // texts under the card

    // Fills the card for a pet of `kind` with `damageValue` and shows it.
    void show(const UpgradePet& kind, int32_t damageValue);
    void hide();
};

// The PetCard on `card`'s object, if any.
PetCard* petCardOn(const engine::ObjectRef& card);
