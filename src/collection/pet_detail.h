// The pet detail panel of the menu scene: feeding the chosen pet one level at a time up to
// level 10, and evolving two level-10 pets of one kind into the next form, with the partner
// panel, the ready panel and the short evolution scene. The panel is filled by the pet
// buttons (ButtonShop::Click); equipping and selling belong to the pet shop.
//
// The chosen pet and the partner are plain pointers into StorageController's document. Every
// handler looks them up in the live list before touching them, so a pet sold or merged
// meanwhile is never read. Fields left unset are skipped.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "platform/ui_binding.h"
#include "progress/pet_records.h"

class PetDetail : public engine::Behaviour<PetDetail> {
public:
    static inline PetDetail* instance = nullptr;

    static constexpr int32_t kMaxLevel = 10;
    static constexpr int32_t kNextForm = 15;        // kind k evolves into kind k + 15
    static constexpr int32_t kFirstFinalKind = 31;  // 31..45 do not evolve

    // The pet catalogue by kind index; StorageController's one when unset.
    const std::vector<::UpgradePet>* listPetDetail = nullptr;

    // The detail panel: texts (UiText) and pictures (UiImage).
    engine::ObjectRef petName, damage, level, rare, foodLevel;
    engine::ObjectRef petImage, skill;
    engine::ObjectRef btnUpgrade, btnEvolve;
    // The three panels; see the positions below.
    engine::ObjectRef pnPetDetail, pnPetChooseEvolve, pnPetReadyEvolve;
    // Dims and blocks the card while it is pushed aside for the partner and ready panels, so
    // the part of it still on the screen reads as background, not as a loose panel.
    engine::ObjectRef evolveVeil;
    // The choose-partner panel: the current pet's picture, name, grade and level, and the
    // container of the partner buttons.
    engine::ObjectRef petEvolveImage, petEvolveName, petEvolveRare, petEvolveLevel;
    engine::ObjectRef listPetChooseEvolvePos;
    // The ready panel: the two input pictures, the result's picture, name, grade and level.
    engine::ObjectRef petReadyEvolveImage1, petReadyEvolveImage2, finalPetEvolveImage;
    engine::ObjectRef petNameNextLevel, petRareNextLevel, petNextLevel;
    engine::ObjectRef readyNextName;  // the next form's name, beside the label the ready panel keeps
    // The evolution scene: anchors of the two merging pictures and of the result, the light
    // behind the result, and the leave button (with a UiImage picture).
    engine::ObjectRef petEvolveAnmPos1, petEvolveAnmPos2, finalPetEvolvePos;
    engine::ObjectRef petEvolveLightRotateEffect, btnExitPetEvolveAnm;
    engine::ObjectRef evolvedCard;  // a PetCard: the evolved pet's name, grade and damage
    // Set by the panel: the last partner button made, the two merging pictures, the result.
    engine::ObjectRef petChoose, clonePet1, clonePet2, cloneFinalPet;

    void awake() override;
    void onDestroy() override;

    // Handlers.
    void UpgradePet();  // feed
    void ButtonShowPanelEvolvePet();
    void ButtonClosePanelEvolvePet();
    void ButtonClosePanelReadyForEvolve();
    void ButtonEvolve();
    void ButtonExitPetEvolveAnm();

    // Hides the evolve button for a final-form pet.
    void CheckMaxEvolve();
    // A partner was pressed (ButtonShopEvolve::Click).
    void OpenPanelReadyForEvolve();
    // The evolution scene's two merging pictures, of the kind being evolved.
    void InitPet1Anm();
    void InitPet2Anm();

    static const engine::UiBindingTable& uiBindings();

    // The catalogue entry of a kind, or none outside the catalogue.
    const ::UpgradePet* entry(int32_t kind) const;
    // The record `pet` points at when it is still in the document, else null.
    static PetData* livePet(const PetData* pet);
    // Whether `first` and `second` may merge: two different live pets of one kind that has a
    // next form in the catalogue, both at level 10 or more.
    bool canEvolve(const PetData* first, const PetData* second) const;

    // Panel positions (local; ui y runs down, so "parked below" is a positive y).
    static constexpr float kDetailShownX = 0, kDetailAsideX = -730;
    static constexpr float kChooseShownY = 0, kChooseParkedY = 1200;
    static constexpr float kReadyShownX = 0, kReadyParkedX = 740;

private:
    void showFeedOrEvolve(bool evolve);
    void writeEquippedLevels(const PetData& pet);
    void tweenLocalX(const engine::ObjectRef& o, float x, float seconds);
    void tweenLocalY(const engine::ObjectRef& o, float y, float seconds);
    engine::GameObject* spawnPicture(int32_t kind, const engine::ObjectRef& anchor);
    void initMergingPicture(const engine::ObjectRef& anchor, engine::ObjectRef& clone);

    engine::Task slideChooseIn();
    engine::Task slideDetailBack();
    engine::Task slideReadyIn();
    engine::Task slideChooseBack();
    engine::Task showExitButton();
    engine::Task fadeMergingPictures();
    engine::Task revealResult(int32_t kind);

    int32_t evolvingKind_ = 0;  // the kind being merged, kept once its records are gone
};
