// The run scene with a few helpers for the weapons tests: stand-in enemies with a trigger,
// bare bullets, and the hero's gun. Test objects sit at the right edge, away from the hero's
// line of fire (it flies in at x 0) and before the first wave (the fly-in takes 3 s).
#pragma once

#include <string>

#include "../run/run_fixture.h"
#include "enemies/enemy.h"
#include "platform/box_collider.h"
#include "platform/rigidbody.h"
#include "platform/world.h"
#include "run/game_controll.h"
#include "scenes/gameplay_parts.h"
#include "weapons/bullet.h"
#include "weapons/gun_player.h"

class WeaponsFixture : public RunFixture {
protected:
    static constexpr float kSideX = 2.3f;

    GameControll& gc() { return *GameControll::instance; }

    // An enemy with a 0.8 x 0.8 trigger and a lot of health (run health is added on start).
    Enemy& enemyAt(engine::Vec3 at, int health = 100000, const std::string& tag = "Enemy") {
        engine::GameObject& o = world->create("TestEnemy");
        o.tag = tag;
        o.layer = scenes::gameplay::kLayerEnemy;
        o.setPosition(at);
        o.addComponent<engine::BoxCollider2D>().size = {0.8f, 0.8f};
        auto& e = o.addComponent<Enemy>();
        e.stats.MaxHealth = health;
        return e;
    }

    // A bare bullet on the hero-bullet layer with a floating body.
    Bullet& bulletAt(engine::Vec3 at, int layer = scenes::gameplay::kLayerPlayerBullet, const std::string& tag = "Bullet") {
        engine::GameObject& o = world->create("TestBullet");
        o.tag = tag;
        o.layer = layer;
        o.setPosition(at);
        o.addComponent<engine::BoxCollider2D>().size = {0.2f, 0.2f};
        o.addComponent<engine::Rigidbody2D>().setGravityScale(0);
        return o.addComponent<Bullet>();
    }

    GunPlayer* heroGun() {
        engine::GameObject* hero = world->findWithTag("Player");
        return hero ? hero->getComponent<GunPlayer>() : nullptr;
    }

    // The hero template of a hero index, as the run holds it.
    engine::GameObject* heroTemplate(int index) { return gc().listPlayer.at(static_cast<size_t>(index)).get(); }
};
