// What the run's screens may bind on PlayerControll, by name.
#include "player/player_controll.h"

const engine::UiBindingTable& PlayerControll::uiBindings() {
    using Self = PlayerControll;
    static const engine::UiBindingTable table = engine::UiBindings<Self>()
        // The hearts, the gun level and the hyper button with its count and cooldown.
        SKY_UI_FIELDS(heart, txtLVskill, spriteSkill, btuseSkill, txtcountHyperSkill, imagefill)
        .table();
    return table;
}
