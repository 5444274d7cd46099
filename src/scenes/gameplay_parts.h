// The pieces the GamePlay builder puts together: templates (inactive objects copied at run
// time). The HUD and panels are screen files (data/ui/hud*.json, end_panels*.json). Physics layers are named here so every piece agrees on them.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "bosses/boss_tuning.h"
#include "platform/game_object.h"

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

// Draw layers of the shots: the hero's and pets' glowing shots lie under everything that can
// hurt, so enemy fire always reads on top of a wide volley; the hit core sits between them.
// Own fire has layers of its own (the shots, their muzzle flash, the laser beams, the laser
// glow and the hit sparks), which the own-shot opacity setting thins as one.
constexpr int kOwnShotDrawLayer = 16;        // + 1: the muzzle flash and the wing's lightning
constexpr int kOwnLaserDrawLayer = 19;
constexpr int kOwnSparkDrawLayer = 20;       // the laser's muzzle glow and every own hit spark
constexpr int kHitCoreDrawLayer = 21;
constexpr int kEnemyShotDrawLayer = 23;
constexpr std::array<int, 4> kOwnFireDrawLayers = {kOwnShotDrawLayer, kOwnShotDrawLayer + 1, kOwnLaserDrawLayer, kOwnSparkDrawLayer};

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
struct BossBodyDef {
    std::string name;  // also the key of its tuning in t.bossTuning
    std::string picture;
    engine::Vec2 size{2.3f, 2.3f};
};
engine::GameObject& makeBossBody(engine::World& world, const BossBodyDef& def, const Templates& t);
engine::GameObject& makeBossCrab(engine::World& world, Templates& t);     // twin arms
engine::GameObject& makeBossSpinner(engine::World& world, Templates& t);  // spinning path
engine::GameObject& makeBossSlime(engine::World& world, Templates& t);    // jumps and splits
engine::GameObject& makeBossNinja(engine::World& world, Templates& t);    // shurikens and shadows
engine::GameObject& makeBossChaser(engine::World& world, Templates& t);   // chaser

// The results firework: a pooled world effect drawn over the UI, three shells bursting one
// after another about the gift box.
engine::GameObject& makeFirework(engine::World& world);

}  // namespace scenes::gameplay
