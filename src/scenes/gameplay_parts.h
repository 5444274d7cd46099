// The pieces the GamePlay builder puts together: templates (inactive objects copied at run
// time) and the HUD. Physics layers are named here so every piece agrees on them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "bosses/boss_tuning.h"
#include "platform/game_object.h"
#include "scenes/settings_panel.h"

namespace scenes::gameplay {

enum Layer : int {
    kLayerPlayer = 8,
    kLayerPlayerBullet = 9,
    kLayerEnemy = 10,
    kLayerEnemyBullet = 11,
    kLayerBorder = 12,
    kLayerPickup = 13,
    kLayerPet = 14,
    kLayerPlayerVolley = 15,  // the streams of a hero volley: they meet enemies only
    kLayerPickupZone = 16,    // the hero's generous pickup box around its small hit core
};

struct Effects {
    engine::GameObject* explosion = nullptr;
    engine::GameObject* bigExplosion = nullptr;
    engine::GameObject* revive = nullptr;
    engine::GameObject* coin = nullptr;
    engine::GameObject* cloud = nullptr;
    engine::GameObject* fireBall = nullptr;
    engine::GameObject* muzzle = nullptr;     // an enemy's shot flash
    engine::GameObject* ninjaPuff = nullptr;  // a ninja showing itself
    engine::GameObject* ice = nullptr;        // the shell of a frozen enemy
};

struct Templates {
    Effects fx;
    std::vector<engine::GameObject*> heroBullets;  // by gun level
    std::vector<std::string> heroBulletSprites;
    std::vector<engine::GameObject*> heroes;       // by hero index
    std::vector<engine::GameObject*> pets;         // by pet kind, 0..45 (0 empty)
    std::map<std::string, engine::GameObject*> enemies;
    std::map<std::string, engine::GameObject*> bosses;
    std::map<std::string, engine::GameObject*> enemyBullets;  // by name, for enemy guns
    std::vector<engine::GameObject*> gifts;                   // the seven drop entries, in order
    std::map<std::string, engine::GameObject*> petBullets;    // by name: "bullet_pet_1".."bullet_pet_4", "bullet_ice"...
    BossTuningTable bossTuning;                               // data/bosses.json, read before the bosses are built
};

// Everything a run copies: effects, bullets, heroes, pets, enemies, bosses.
Templates makeTemplates(engine::World& world);
// Its two halves (gameplay_enemies.cpp runs first: heroes use the coin and effects):
// enemies, bosses, coins and pets; heroes with their guns, hero bullets and the fireball.
void makeBulletTemplates(engine::World& world, Templates& t);  // enemy and pet bullets: before the enemies
void makeEnemyTemplates(engine::World& world, Templates& t);
void makeWeaponTemplates(engine::World& world, Templates& t);
// Last: the enemy kinds of data/enemies.json, armed with the enemy bullets of the weapons half.
void makeEnemyKindTemplates(engine::World& world, Templates& t);

// The five bosses (gameplay_bosses.cpp puts them in t.bosses; each has its own file).
void makeBossTemplates(engine::World& world, Templates& t);
// What every boss template starts from: tag "Boss" on the enemy layer, its picture, a hit box
// (off until the descent ends), an Enemy with isBoss, its base health from t.bossTuning and
// the coin template, and an Animator.
engine::GameObject& makeBossBody(engine::World& world, const std::string& name, const std::string& picture, engine::Vec2 size,
                                 const Templates& t);
engine::GameObject& makeBossCrab(engine::World& world, Templates& t);     // twin arms
engine::GameObject& makeBossSpinner(engine::World& world, Templates& t);  // spinning path
engine::GameObject& makeBossSlime(engine::World& world, Templates& t);    // jumps and splits
engine::GameObject& makeBossNinja(engine::World& world, Templates& t);    // shurikens and shadows
engine::GameObject& makeBossChaser(engine::World& world, Templates& t);   // chaser

// The end of a run on the HUD canvas: the game-over panel with the continue offers and the
// results panel with the kill reward. The firework is a pooled world effect drawn over them.
struct EndPanels {
    // Game over ("UIE - GameOver").
    engine::GameObject* txtCountTime = nullptr;
    engine::GameObject* txtDiamonGameOver = nullptr;
    engine::GameObject* btContiWatch = nullptr;
    engine::GameObject* btContiDiamon = nullptr;
    // Results ("UIE - TotalGame").
    engine::GameObject* txtBestScore = nullptr;
    engine::GameObject* txttotalKill = nullptr;
    engine::GameObject* txttotalCoin = nullptr;
    engine::GameObject* txttotalFood = nullptr;
    engine::GameObject* txttotalDiam = nullptr;
    engine::GameObject* txtCountEnemyKill = nullptr;
    engine::GameObject* imgCount = nullptr;
    engine::GameObject* imgfloow = nullptr;
    engine::GameObject* uitotalGift = nullptr;
    engine::GameObject* uiOpenGift = nullptr;
    engine::GameObject* imgOpenGift = nullptr;
    engine::GameObject* pnShowGift = nullptr;
    engine::GameObject* imgwhatGift = nullptr;
    engine::GameObject* txtCountGift = nullptr;
    engine::GameObject* btDoneMenu = nullptr;
    engine::GameObject* pnGiftInfor = nullptr;
    engine::GameObject* fireworkEffect = nullptr;
    float killBarUnit = 0;  // canvas px per kill
};

EndPanels makeEndPanels(engine::World& world, engine::GameObject& canvas);

// What the HUD hands to the controllers.
struct Hud {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* txtScore = nullptr;
    engine::GameObject* txtMoney = nullptr;
    std::vector<engine::GameObject*> hearts;
    engine::GameObject* txtLVskill = nullptr;
    engine::GameObject* spriteSkill = nullptr;
    engine::GameObject* btHyper = nullptr;
    engine::GameObject* txtHyperCount = nullptr;
    engine::GameObject* hyperFill = nullptr;
    engine::GameObject* timeStatus = nullptr;  // level bar group
    engine::GameObject* levelBar = nullptr;    // StatusIndicator
    engine::GameObject* bossStatus = nullptr;  // boss plate and bar group
    engine::GameObject* txtNameBoss = nullptr;
    engine::GameObject* txtLvBoss = nullptr;
    engine::GameObject* statusUI = nullptr;
    engine::GameObject* textScoreTemplate = nullptr;
    engine::GameObject* bgTutorial = nullptr;
    engine::GameObject* btTutorial = nullptr;
    engine::GameObject* cursorTemplate = nullptr;
    engine::GameObject* hyperHintTemplate = nullptr;
    engine::GameObject* txtTouch = nullptr;
    engine::GameObject* txtWaiting = nullptr;
    engine::GameObject* txtFinish = nullptr;
    engine::GameObject* buttonPause = nullptr;
    engine::GameObject* pausePanel = nullptr;    // "UIE - Pause"
    engine::GameObject* toggleShake = nullptr;
    engine::GameObject* toggleFlash = nullptr;
    engine::GameObject* loadingHolder = nullptr;
    engine::GameObject* loadingBar = nullptr;
    EndPanels end;
    SettingsPanel settings;  // the run's settings panel, opened from the pause panel
};

Hud makeHud(engine::World& world);


}  // namespace scenes::gameplay
