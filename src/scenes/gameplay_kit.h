// Small builders shared by the run's template files: an inactive template object, a sprite,
// a box trigger, and the effects every part uses.
#pragma once

#include <string>

#include "platform/box_collider.h"
#include "platform/particle_system.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "scenes/gameplay_parts.h"

namespace scenes::gameplay {

// An inactive object: the root of a template.
engine::GameObject& templ(engine::World& world, const std::string& name, const std::string& tag = "Untagged", int layer = 0);
engine::SpriteRenderer& sprite(engine::GameObject& o, const std::string& picture, engine::Vec2 size, int layer, int order = 0);
engine::BoxCollider2D& box(engine::GameObject& o, engine::Vec2 size);
// A one-shot glow: `count` still copies of `picture` at the emitter, drawn `size` units wide,
// growing from sizeStart to sizeEnd of that and fading from `from` to `to` over `lifetime` s.
struct GlowLook {
    std::string picture;
    engine::ValueRange lifetime{0.4f};
    engine::ValueRange size{1};
    float sizeStart = 1, sizeEnd = 1;
    engine::Color from = engine::colors::white, to = engine::Color::hex("#ffffff00");
    int layer = 31;
    int count = 1;
};
engine::ParticleSystem& addGlow(engine::GameObject& o, const GlowLook& look);
// Effects: a spark-and-glow burst (scale 1 for an enemy, bigger for a boss), the revival
// burst, the transition cloud.
engine::GameObject& makeExplosion(engine::World& world, const std::string& name, float scale);
engine::GameObject& makeRevive(engine::World& world);
engine::GameObject& makeCloud(engine::World& world);
// A bullet template: sprite, kinematic body, trigger and a Bullet. An enemy's or a boss's
// shot unless told otherwise.
struct BulletDef {
    std::string name;
    std::string tag = "BulletBoss";
    int layer = kLayerEnemyBullet;
    std::string picture;
    engine::Vec2 size{0.3f, 0.3f};
    float speed = 0;
};
engine::GameObject& makeBullet(engine::World& world, const BulletDef& def);

}  // namespace scenes::gameplay
