// The hero's lives and hero-side skill state: three hearts, the hurt blink with 1.1 s of
// invulnerability, the death into slow motion and silence, the revival after a continue,
// the gun-level display and pickups, the hyper charges with their button and cooldown.
#pragma once

#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/ui_binding.h"
#include "run/run_tuning.h"

class PlayerControll : public engine::Behaviour<PlayerControll>, public HyperTuning {
public:
    static inline PlayerControll* instance = nullptr;
    static inline int _remainingLives = 3;

    std::vector<engine::ObjectRef> heart;  // scene data: UiImage objects
    std::string FullHeart = "heart_full", EmptyHeart = "heart_empty";
    engine::ObjectRef player;
    double nextTimeToSearch = 0;
    engine::ObjectRef skeleton;  // the hero object whose sprite tint blinks
    engine::ObjectRef mesh;      // the hero object whose sprite shows and hides
    bool isGameOver = false;
    engine::ObjectRef dieEffect, ptRevice;  // scene data: templates
    engine::ObjectRef txtLVskill, spriteSkill;
    int cloneIndexSkill = 1;
    engine::ObjectRef btuseSkill;  // UiButton object (with an Animator for "Count")
    engine::ObjectRef txtcountHyperSkill;
    int countuseSkill = 0;
    engine::Vec2 posBthyper;
    engine::ObjectRef imagefill;  // UiImage cooldown overlay
    bool isfillAmount = false;
    // starttimetoFill: HyperTuning, scene data
    float timetoFill = 0;

    // The HUD objects a screen may bind (player_controll_bindings.cpp).
    static const engine::UiBindingTable& uiBindings();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void DamgeEnemy();
    engine::Task Hurt();
    void LivesCounter();
    engine::Task WaitGameOver();
    engine::Task ContinouseGame(engine::ObjectRef sprite);
    void FindPlayer();
    void UpdateSKill();
    void plusHyperSkill();
    void useHyperSkill();
    void useLaser();
    void useSkillD();
    void setHyPerPosLeft();
    void setHyPerPosRight();

private:
    void showSkillLevel();
    void setHeroAlpha(float a);
    void setHeroVisible(bool v);
    void setButtonUsable(bool usable);
    void setCountFlag(bool on);
};
