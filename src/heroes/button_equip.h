// The choose button of one hero page in the character shop. While its hero is the chosen
// one ("IndexSelected") its marker `euipped` and label `txtChoosing` show; choosing is free
// and the next run flies that hero.
#pragma once

#include <cstdint>

#include "platform/game_object.h"
#include "platform/ui_binding.h"

class ButtonEquip : public engine::Behaviour<ButtonEquip> {
public:
    static inline ButtonEquip* instance = nullptr;  // the last one created

    int32_t index = 0;  // hero 0..8
    int32_t price = 0;  // kept for setPriceIndex; choosing costs nothing
    engine::ObjectRef euipped;      // shown while this hero is chosen
    engine::ObjectRef txtChoosing;  // a label with an Animator, played when chosen

    void awake() override { instance = this; }
    void onDestroy() override;
    void start() override { showChosen(); }
    void update() override { showChosen(); }

    void BuyItem();
    void OnSelected();
    void setPriceIndex(int32_t Price, int32_t Index);

    static const engine::UiBindingTable& uiBindings();

private:
    void showChosen();
};
