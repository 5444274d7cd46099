/*
 * Fills a result card from a pet's kind record and a damage number, and switches the whole card
 * object on or off.
 */
#include "collection/pet_card.h"

#include <string>

#include "collection/grade_colour.h"
#include "platform/hud_text.h"
#include "progress/pet_records.h"

using namespace engine;

void PetCard::show(const UpgradePet& kind, int32_t damageValue) {
    hud::setText(name, kind.petName);
    hud::setText(grade, kind.rare);
    colourGradeText(grade, kind.rare);
    hud::setText(damage, "DAMAGE " + std::to_string(damageValue));
    // Activated last, once its texts are filled.
    gameObject().setActive(true);
}

void PetCard::hide() { gameObject().setActive(false); }

PetCard* petCardOn(const ObjectRef& card) {
    GameObject* o = card.get();
    return o ? o->getComponent<PetCard>() : nullptr;
}
