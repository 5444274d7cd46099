// Shared template builders and the effects of the run.
#include <string>
#include <vector>

#include "enemies/enemy.h"
#include "enemies/enemy_path.h"
#include "enemies/move_path.h"
#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/particle_system.h"
#include "platform/rigidbody.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "player/pet.h"
#include "player/player.h"
#include "scenes/gameplay_components.h"
#include "scenes/gameplay_kit.h"
#include "scenes/gameplay_parts.h"
#include "weapons/bullet.h"
#include "weapons/gun.h"
#include "weapons/gun_player.h"

using namespace engine;

namespace scenes::gameplay {

// Creates the object inactive, so a template does not act in the scene while parts are added to
// it. Whoever makes a copy has to switch that copy on.
GameObject& templ(World& world, const std::string& name, const std::string& tag, int layer) {
    GameObject& o = world.create(name);
    o.setActive(false);
    o.tag = tag;
    o.layer = layer;
    return o;
}

// Hands back the renderer so that a caller can set colour or blend in the same statement, as
// makeBullet does.
SpriteRenderer& sprite(GameObject& o, const std::string& picture, Vec2 size, int layer, int order) {
    auto& s = o.addComponent<SpriteRenderer>();
    s.sprite = picture;
    s.size = size;
    s.layer = layer;
    s.order = order;
    return s;
}

// The size is in the same units as the sprite's. Callers pass a smaller box than the picture, so
// that near misses at its edges do not count.
BoxCollider2D& box(GameObject& o, Vec2 size) {
    auto& b = o.addComponent<BoxCollider2D>();
    b.size = size;
    return b;
}

// A glow is one burst of motionless particles: with no emission rate and no speed, all that
// changes is size and colour over the lifetime. The look's size is the base, and sizeStart and
// sizeEnd multiply it.
ParticleSystem& addGlow(GameObject& o, const GlowLook& look) {
    auto& p = o.addComponent<ParticleSystem>();
    p.sprite = look.picture;
    p.looping = false;
    p.rateOverTime = 0;
    p.bursts = {{0, look.count}};
    p.startLifetime = look.lifetime;
    p.startSpeed = 0.0f;
    p.startSize = look.size;
    p.sizeStart = look.sizeStart;
    p.sizeEnd = look.sizeEnd;
    p.colorStart = look.from;
    p.colorEnd = look.to;
    p.layer = look.layer;
    return p;
}

// Layers six effects under one inactive root: sparks on the root itself, with glow, flash, ring,
// debris and smoke as children, so one copy brings the whole blast. Scale changes sizes, speeds
// and particle counts, but not lifetimes.
GameObject& makeExplosion(World& world, const std::string& name, float scale) {
    GameObject& boom = templ(world, name);
    auto& sparks = boom.addComponent<ParticleSystem>();
    sparks.sprite = "fx_spark";
    sparks.looping = false;
    sparks.duration = 1;
    sparks.rateOverTime = 0;
    // The cast rounds down: scale 1 gives 34 sparks and scale 0.7 gives 23.
    sparks.bursts = {{0, static_cast<int>(34 * scale)}};
    sparks.startLifetime = {0.35f, 0.8f};
    sparks.startSpeed = {2.0f * scale, 7.0f * scale};
    sparks.startSize = {0.18f * scale, 0.4f * scale};
    sparks.shape = EmitterShape::Circle;
    sparks.radius = 0.15f * scale;
    sparks.drag = 3;
    sparks.colorStart = Color::hex("#fff3b0");
    // The last two digits are the alpha, so sparks fade out completely instead of vanishing at the
    // end of their life.
    sparks.colorEnd = Color::hex("#ff3d2e00");
    sparks.sizeEnd = 0.2f;
    sparks.layer = 30;
    addGlow(world.create("Glow", &boom), {.picture = "fx_glow",
                                           .lifetime = {0.3f, 0.35f},
                                           .size = {2.2f * scale, 2.6f * scale},
                                           .sizeEnd = 1.6f,
                                           .from = Color::hex("#ffd27aff"),
                                           .to = Color::hex("#ff6a0000"),
                                           .layer = 29,
                                           .count = 2});
    // A kill reads at a glance: a white core for a frame or two, a shock ring, and hull plates
    // tumbling out under gravity.
    addGlow(world.create("Flash", &boom), {.picture = "fx_flash",
                                            .lifetime = 0.12f,
                                            .size = 1.5f * scale,
                                            .sizeStart = 0.8f,
                                            .sizeEnd = 1.3f,
                                            .from = Color::hex("#ffffffff"),
                                            .to = Color::hex("#fff0c000"),
                                            .layer = 31,
                                            .count = 1});
    // Grows to five times its base size: at scale 1 from 0.6 to 3 units within 0.42 s, which is
    // what makes it read as a shock wave.
    addGlow(world.create("Ring", &boom), {.picture = "fx_ring",
                                           .lifetime = 0.42f,
                                           .size = 0.6f * scale,
                                           .sizeStart = 1,
                                           .sizeEnd = 5,
                                           .from = Color::hex("#fff4d0ff"),
                                           .to = Color::hex("#ff7a3000"),
                                           .layer = 29,
                                           .count = 1});
    GameObject& debris = world.create("Debris", &boom);
    auto& plates = debris.addComponent<ParticleSystem>();
    plates.sprite = "fx_debris";
    // Plates and smoke are blended over the picture. Added light could not show their dark parts
    // against a bright sky.
    plates.blend = BlendMode::Alpha;
    plates.looping = false;
    plates.rateOverTime = 0;
    // Rounded down too: scale 0.5 gives 3 plates, and a scale below 1/7 gives none.
    plates.bursts = {{0, static_cast<int>(7 * scale)}};
    plates.startLifetime = {0.55f, 0.95f};
    plates.startSpeed = {2.5f * scale, 6.5f * scale};
    plates.startSize = {0.2f * scale, 0.38f * scale};
    // A random start angle and a spin of up to 540 degrees a second either way keep the plates
    // from tumbling in step.
    plates.startRotation = {0, 360};
    plates.angularVelocity = {-540, 540};
    plates.shape = EmitterShape::Circle;
    plates.radius = 0.1f * scale;
    plates.gravity = {0, -9};
    plates.drag = 1.2f;
    plates.colorStart = Color::hex("#ffffffff");
    plates.colorEnd = Color::hex("#ffffff00");
    plates.layer = 30;
    GameObject& smoke = world.create("Smoke", &boom);
    auto& puff = smoke.addComponent<ParticleSystem>();
    puff.sprite = "fx_smoke";
    puff.blend = BlendMode::Alpha;
    puff.looping = false;
    puff.rateOverTime = 0;
    // Smoke starts 0.05 s late, after the flash has begun, and on layer 28 it stays behind the
    // other parts of the blast.
    puff.bursts = {{0.05f, static_cast<int>(5 * scale)}};
    puff.startLifetime = {0.6f, 1.0f};
    puff.startSpeed = {0.3f, 1.0f * scale};
    puff.startSize = {0.5f * scale, 0.9f * scale};
    puff.colorStart = Color::hex("#5a4a6acc");
    puff.colorEnd = Color::hex("#2a203a00");
    puff.sizeEnd = 1.8f;
    puff.layer = 28;
    return boom;
}

// A single glow that swells from 1.2 to 4.2 units over 1.2 s.
GameObject& makeRevive(World& world) {
    GameObject& fx = templ(world, "ReviveFx");
    addGlow(fx, {.picture = "fx_revive", .lifetime = 1.2f, .size = 3.0f, .sizeStart = 0.4f, .sizeEnd = 1.4f});
    return fx;
}

// Assembles a cloud bank from five overlapping pictures. The parts are children, so moving the
// root moves them together.
GameObject& makeCloud(World& world) {
    GameObject& cloud = templ(world, "Cloud");
    // Starts high up, because DriftDown only carries it downward; at 4.2 units a second it reaches
    // height 0 after about 2.4 s.
    cloud.localPosition = {0, 10, 0};
    const char* pictures[] = {"fx_cloud_1", "fx_cloud_2", "fx_cloud_3", "fx_cloud_2", "fx_cloud_1"};
    // Paired with the pictures by index, so both arrays and the loop count must keep the same
    // length.
    const Vec2 at[] = {{-2.2f, 0}, {0.6f, 0.8f}, {2.6f, -0.3f}, {-0.9f, -1.9f}, {1.6f, -2.4f}};
    for (int i = 0; i < 5; ++i) {
        GameObject& part = world.create("CloudPart", &cloud);
        part.localPosition = {at[i].x, at[i].y, 0};
        // The index is the draw order within layer 60, which fixes how the overlapping parts cover
        // each other.
        auto& s = sprite(part, pictures[i], {5.2f, 3.4f}, 60, i);
        s.color = Color::hex("#f4f6ffee");
    }
    cloud.addComponent<DriftDown>().speed = 4.2f;
    return cloud;
}

// Common base for the hero's, pets' and enemies' shots. The tag alone decides draw layer and blend
// here; whose shot it is in play is marked by the callers on the Bullet component.
GameObject& makeBullet(World& world, const BulletDef& def) {
    GameObject& b = templ(world, def.name, def.tag, def.layer);
    // Enemy shots are drawn over the sky, not added to it, so their dark rim shows on the
    // bright lava too; the hero's and pets' shots glow.
    const bool enemy = def.tag == "BulletBoss";
    sprite(b, def.picture, def.size, enemy ? kEnemyShotDrawLayer : kOwnShotDrawLayer).blend = enemy ? BlendMode::Alpha : BlendMode::Additive;
    // The box is narrower than the picture: a shot of 0.3 by 0.3 gets a box of 0.18 by 0.24.
    box(b, {def.size.x * 0.6f, def.size.y * 0.8f});
    // Without this, gravity would bend the shots downward. The body is in place on return, and
    // enemyBullet changes it for its yo-yo shot.
    b.addComponent<Rigidbody2D>().setGravityScale(0);
    b.addComponent<Bullet>().Speed = def.speed;
    return b;
}

}  // namespace scenes::gameplay
