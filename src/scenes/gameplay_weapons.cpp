// Weapons scene data: the nine heroes with their muzzles, twenty volleys each, power skill
// (laser, lightning laser or side gun), wing and hyper effects; the enemy, boss and pet
// bullets; the fireball; muzzle flashes and hit sparks. Numbers a designer tunes come from
// data/weapons.json.
#include <string>
#include <vector>

#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/content_root.h"
#include "platform/line_renderer.h"
#include "platform/particle_system.h"
#include "platform/rigidbody.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "player/player.h"
#include "scenes/gameplay_kit.h"
#include "scenes/gameplay_parts.h"
#include "weapons/bullet.h"
#include "weapons/gun.h"
#include "weapons/gun_player.h"
#include "weapons/laser.h"
#include "weapons/laser_beam.h"
#include "weapons/weapon_tuning.h"

using namespace engine;

namespace scenes::gameplay {

namespace {

constexpr int kFxDrawLayer = 26;
// Hero volleys grow from 0.1 to this scale (0.1 + 21 x 0.03) right after the shot.
constexpr float kVolleyFullScale = 0.73f;

std::string dataFile(const std::string& name) { return engine::contentPath("data/" + name); }

Rigidbody2D& floatingBody(GameObject& o) {
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.setGravityScale(0);
    return rb;
}

// One shot of particles at once; what is left out is a single still white flash fading out.
struct BurstDef {
    std::string picture;
    int count = 1;
    ValueRange life{1};
    ValueRange speed{0};
    ValueRange size{1};
    const char* from = "#ffffffff";
    const char* to = "#ffffff00";
    int layer = kFxDrawLayer;
};

ParticleSystem& burst(GameObject& o, const BurstDef& def) {
    auto& p = o.addComponent<ParticleSystem>();
    p.sprite = def.picture;
    p.looping = false;
    p.duration = 1;
    p.rateOverTime = 0;
    p.bursts = {{0, def.count}};
    p.startLifetime = def.life;
    p.startSpeed = def.speed;
    p.startSize = def.size;
    p.colorStart = Color::hex(def.from);
    p.colorEnd = Color::hex(def.to);
    p.layer = def.layer;
    return p;
}

// --- effects ---------------------------------------------------------------------------

// The sparks and, on top of them in the same layer, a flash. Own shots' sparks go on the own
// fire's layer, so the opacity setting thins them with the shots.
GameObject& makeHitSpark(World& world, const std::string& name, const char* hot, const char* cool, int layer = kOwnSparkDrawLayer) {
    GameObject& fx = templ(world, name);
    auto& sparks = burst(fx, {.picture = "fx_spark", .count = 7, .life = {0.12f, 0.25f}, .speed = {2, 5}, .size = {0.1f, 0.2f}, .from = hot, .to = cool, .layer = layer});
    sparks.shape = EmitterShape::Cone;
    sparks.coneAngle = 70;
    sparks.drag = 4;
    sparks.sizeEnd = 0.3f;
    GameObject& flash = world.create("Flash", &fx);
    auto& f = burst(flash, {.picture = "fx_flash", .life = 0.12f, .size = {0.45f, 0.6f}, .to = cool, .layer = layer});
    f.order = 1;
    f.sizeStart = 0.6f;
    f.sizeEnd = 1.3f;
    return fx;
}

GameObject& makeLaserMuzzle(World& world, const char* tint) {
    GameObject& fx = templ(world, "LaserMuzzle");
    auto& p = fx.addComponent<ParticleSystem>();
    p.sprite = "fx_glow";
    p.rateOverTime = 30;
    p.startLifetime = {0.15f, 0.3f};
    p.startSpeed = {0.2f, 0.8f};
    p.startSize = {0.5f, 0.8f};
    p.colorStart = Color::hex(tint);
    p.colorEnd = Color::hex("#ffffff00");
    p.sizeEnd = 1.6f;
    p.layer = kOwnSparkDrawLayer;
    p.simulateInWorldSpace = false;
    return fx;
}

// tint must be a colour of the form #rrggbb without alpha, because two alpha digits are appended
// here. The result is a feather emitter plus an animated body, and with lightning also two line
// emitters.
GameObject& makeWing(World& world, const std::string& name, const std::string& tint, bool lightning) {
    GameObject& wing = templ(world, name);
    GameObject& feathers = world.create("Feathers", &wing);
    feathers.localPosition = {0, -0.1f, 0};
    auto& p = feathers.addComponent<ParticleSystem>();
    p.sprite = "fx_star";
    p.rateOverTime = 26;
    p.shape = EmitterShape::Box;
    p.boxSize = {1.8f, 0.4f};
    p.startLifetime = {0.4f, 0.8f};
    p.startSpeed = {-1.2f, -0.4f};
    p.startSize = {0.12f, 0.26f};
    p.colorStart = Color::hex((tint + "ff").c_str());
    p.colorEnd = Color::hex("#ffffff00");
    p.layer = 16;
    GameObject& body = world.create("WingBody", &wing);
    auto& s = sprite(body, "fx_wing", {2.6f, 1.5f}, 13);
    s.blend = BlendMode::Additive;
    auto& anim = body.addComponent<Animator>();
    // Open must not loop, since its move to Beat waits for the clip to finish. Setting End leads
    // to Close from either state, and Close has no way out, so a wing that has closed does not
    // reopen by itself.
    AnimationState open{"Open", {}, false, {{"Beat", TransitionWhen::ClipFinished, ""}, {"Close", TransitionWhen::BoolTrue, "End"}}};
    open.clip.scale = {{0, {0.2f, 0.2f}}, {0.25f, {1.05f, 1.05f}}, {0.35f, {1, 1}}};
    open.clip.tint = {{0, Color::hex("#ffffff00")}, {0.2f, Color::hex("#ffffffff")}};
    AnimationState beat{"Beat", {}, true, {{"Close", TransitionWhen::BoolTrue, "End"}}};
    beat.clip.scale = {{0, {1, 1}}, {0.3f, {1.08f, 0.94f}}, {0.6f, {1, 1}}};
    beat.clip.tint = {{0, Color::hex("#ffffffff")}, {0.3f, Color::hex("#ffffffc0")}, {0.6f, Color::hex("#ffffffff")}};
    AnimationState close{"Close", {}, false, {}};
    close.clip.scale = {{0, {1, 1}}, {0.4f, {0.3f, 0.3f}}};
    close.clip.tint = {{0, Color::hex("#ffffffff")}, {0.4f, Color::hex("#ffffff00")}};
    anim.addState(open);
    anim.addState(beat);
    anim.addState(close);
    if (lightning) {
        // Crackling lines from the wing tips up along the hero.
        auto& beam = wing.addComponent<LaserBeam>();
        beam.startLaserWidth = -0.06f;
        beam.endLaserWidth = 0.03f;
        beam.startLaserColor = Color::hex("#fff6b0ff");
        beam.endLaserColor = Color::hex("#7ad8ff40");
        beam.jump = 0.35f;
        beam.dis = 14;
        // side mirrors both position and tilt: the tips sit at x -0.95 and 0.95 and are turned 18
        // and -18 degrees. Each tip needs its own LineRenderer and a place in firePoints for the
        // beam to use it.
        for (float side : {-1.0f, 1.0f}) {
            GameObject& tip = world.create("Spark", &wing);
            tip.localPosition = {0.95f * side, -0.25f, 0};
            tip.localRotation = -18 * side;
            tip.localScale = {0.09f, 0.09f, 1};
            auto& line = tip.addComponent<LineRenderer>();
            line.useWorldSpace = false;
            line.layer = 17;
            beam.firePoints.push_back(&tip);
        }
    }
    return wing;
}

GameObject& makeHyper(World& world, const std::string& name, float size) {
    GameObject& fx = templ(world, name);
    auto& blast = burst(fx, {.picture = "fx_hyper", .life = 1.6f, .size = size, .layer = 58});
    blast.sizeStart = 0.15f;
    blast.sizeEnd = 1.25f;
    blast.angularVelocity = {40, 60};
    GameObject& ring = world.create("Ring", &fx);
    auto& r = burst(ring, {.picture = "fx_ring", .count = 3, .life = {0.7f, 1.1f}, .size = {size * 0.6f, size * 0.9f}, .from = "#fff2b0ff",
                        .to = "#ff7ad800", .layer = 59});
    r.sizeStart = 0.1f;
    r.sizeEnd = 1.6f;
    GameObject& sparks = world.create("Sparks", &fx);
    auto& s = burst(sparks, {.picture = "fx_spark", .count = 90, .life = {0.6f, 1.3f}, .speed = {4, 11}, .size = {0.15f, 0.4f},
                          .from = "#fffbe0ff", .to = "#ff5ab800", .layer = 59});
    s.shape = EmitterShape::Circle;
    s.radius = 0.4f;
    s.drag = 1.5f;
    GameObject& flash = world.create("Flash", &fx);
    auto& f = burst(flash, {.picture = "fx_flash", .life = 0.35f, .size = size * 1.6f, .from = "#ffffffe0", .layer = 60});
    f.sizeStart = 0.5f;
    f.sizeEnd = 1.4f;
    return fx;
}

// --- bullets ---------------------------------------------------------------------------

// A single pooled bullet: sprite, floating body, trigger, Bullet.
struct PooledBulletDef {
    std::string name;
    std::string tag = "Bullet";
    int layer = kLayerPlayerBullet;
    std::string picture;
    Vec2 size{0.3f, 0.3f};
    float hitBox = 0.7f;  // the trigger's share of the picture
};

GameObject& plainBullet(World& world, const PooledBulletDef& def) {
    GameObject& b = templ(world, def.name, def.tag, def.layer);
    sprite(b, def.picture, def.size, kOwnShotDrawLayer).blend = BlendMode::Additive;
    box(b, def.size * def.hitBox);
    floatingBody(b);
    b.addComponent<Bullet>();
    return b;
}

// One hero volley: a carrier (body, border trigger, the level's Dame, the grow step) with a
// stream per lane that hits on its own, and a muzzle flash.
GameObject& makeVolley(World& world, int level, const VolleyRow& row, float damage, GameObject& spark) {
    const std::string picture = "bullet_hero_" + std::to_string(level);
    GameObject& carrier = templ(world, "HeroShot" + std::to_string(level), "Bullet", kLayerPlayerBullet);
    const float k = 1 / kVolleyFullScale;
    const float span = row.spacing * static_cast<float>(row.streams - 1) + row.width;
    box(carrier, {span * k, row.height * k});
    floatingBody(carrier);
    carrier.addComponent<Bullet>().Dame = damage;
    for (int i = 0; i < row.streams; ++i) {
        GameObject& stream = world.create("Stream", &carrier);
        stream.tag = "Bullet";
        stream.layer = kLayerPlayerVolley;
        const float offset = (static_cast<float>(i) - static_cast<float>(row.streams - 1) * 0.5f) * row.spacing;
        // Outer lanes sit a little lower: the volley reads as an arrowhead.
        stream.localPosition = {offset * k, -std::fabs(offset) * 0.35f * k, 0};
        const bool outer = row.streams > 2 && (i == 0 || i == row.streams - 1);
        const float shrink = outer ? 0.82f : 1.0f;
        sprite(stream, picture, Vec2{row.width, row.height} * (k * shrink), kOwnShotDrawLayer).blend = BlendMode::Additive;
        box(stream, Vec2{row.width * 0.8f, row.height * 0.9f} * k);
        auto& b = stream.addComponent<Bullet>();
        b.isPlayer = true;
        b.Dame = damage;
        b.hitEffect = &spark;
    }
    GameObject& flash = world.create("MuzzleFlash", &carrier);
    auto& f = burst(flash, {.picture = "fx_muzzle",
                           .life = 0.07f,
                           .size = 0.5f + 0.03f * static_cast<float>(level),
                           .to = "#7fe8ff00",
                           .layer = kOwnShotDrawLayer + 1});
    f.blend = BlendMode::Additive;
    return carrier;
}

// An enemy shot the guns find in t.enemyBullets under `key`.
struct EnemyShotDef {
    std::string key;
    std::string picture;  // none: the picture named like the key
    Vec2 size{0.3f, 0.3f};
};

GameObject& enemyBullet(World& world, Templates& t, const EnemyShotDef& def) {
    GameObject& b = plainBullet(world, {.name = "Enemy_" + def.key,
                                        .tag = "BulletBoss",
                                        .layer = kLayerEnemyBullet,
                                        .picture = def.picture.empty() ? def.key : def.picture,
                                        .size = def.size,
                                        .hitBox = 0.55f});
    auto* look = b.getComponent<SpriteRenderer>();
    look->blend = BlendMode::Alpha;
    look->layer = kEnemyShotDrawLayer;
    b.getComponent<Bullet>()->isEnemy = true;
    t.enemyBullets[def.key] = &b;
    return b;
}

void makeEnemyBullets(World& world, Templates& t, const WeaponTuning& w) {
    enemyBullet(world, t, {.key = "bullet_enemy_orb", .size = {0.32f, 0.32f}});
    enemyBullet(world, t, {.key = "bullet_enemy_ring", .size = {0.36f, 0.36f}}).getComponent<Bullet>()->isRotate = true;
    auto& star = *enemyBullet(world, t, {.key = "bullet_enemy_star", .size = {0.38f, 0.38f}}).getComponent<Bullet>();
    star.isRotate = true;
    star.RotateAmount = 240;
    enemyBullet(world, t, {.key = "bullet_enemy_needle", .size = {0.16f, 0.42f}});
    enemyBullet(world, t, {.key = "bullet_boss_big", .size = {0.62f, 0.62f}});
    // Flies out to a muzzle and waits there: the ring pattern of flower shooters and bosses.
    auto& petal = *enemyBullet(world, t, {.key = "bullet_boss_petal", .size = {0.4f, 0.4f}}).getComponent<Bullet>();
    petal.Speed = w.enemyRingSpeed;
    // Chases the hero, growing and fading in.
    auto& chase = *enemyBullet(world, t, {.key = "bullet_enemy_chase", .picture = "bullet_enemy_orb", .size = {0.36f, 0.36f}}).getComponent<Bullet>();
    chase.isMoveToward = true;
    chase.isScaleMoveToward = true;
    chase.Speed = w.enemyChaseSpeed;
    auto& blink = *enemyBullet(world, t, {.key = "bullet_enemy_blink", .picture = "bullet_enemy_ring", .size = {0.36f, 0.36f}}).getComponent<Bullet>();
    blink.bulletFadeColor = true;
    // Curved shots (the gun calls Init): a slow sway on top of the curve.
    auto& curve = *enemyBullet(world, t, {.key = "bullet_enemy_curve", .picture = "bullet_enemy_orb", .size = {0.3f, 0.3f}}).getComponent<Bullet>();
    for (int i = 0; i <= 240; ++i)
        curve.curveValueX.keys.push_back({static_cast<float>(i) * 0.5f, (i % 2 == 0 ? 1.0f : -1.0f) * 0.004f});
    // A flame that swells and burns out.
    auto& flame = *enemyBullet(world, t, {.key = "bullet_enemy_flame", .picture = "bullet_fireball", .size = {0.42f, 0.42f}}).getComponent<Bullet>();
    flame.isFire = true;
    flame.startTimetofire = 1.1f;
    flame.colorHSV = Color::hex("#ffd25a");
    flame.colorHSVOne = Color::hex("#ff7a1f");
    flame.colorHSVFade = Color::hex("#ff2a1f00");
    flame.gameObject().getComponent<SpriteRenderer>()->blend = BlendMode::Additive;
}

void makePetBullets(World& world, Templates& t, const WeaponTuning& w, GameObject& spark) {
    // Every pet bullet shares the tuning's damage and speed and the hit spark.
    auto petBullet = [&](const std::string& key, const std::string& picture, Vec2 size, const std::string& tag = "Bullet") -> GameObject& {
        GameObject& b = plainBullet(world, {.name = "Pet_" + key, .tag = tag, .picture = picture, .size = size});
        auto& bullet = *b.getComponent<Bullet>();
        bullet.isPet = true;
        bullet.Dame = w.petDame;
        bullet.Speed = w.petSpeed;
        bullet.hitEffect = &spark;
        t.petBullets[key] = &b;
        return b;
    };
    for (int i = 1; i <= 4; ++i) {
        const std::string n = "bullet_pet_" + std::to_string(i);
        petBullet(n, n, {0.3f, 0.3f});
    }
    petBullet("bullet_ice", "bullet_ice", {0.34f, 0.34f}, "BulletIce");
    // Ring of homing bullets: the gun's MovetoTarget turns on the hero-damage rule.
    GameObject& homing = petBullet("bullet_pet_homing", "bullet_pet_2", {0.28f, 0.28f});
    auto& h = *homing.getComponent<Bullet>();
    h.isPet = false;
    h.startTimetoMove = 0.3f;
    h.Speed = w.petSpeed * 1.2f;
    // Yo-yo: falls onto its pet, bounces up to y 3 and falls again, through enemies.
    GameObject& yoyo = petBullet("bullet_pet_yoyo", "bullet_pet_4", {0.46f, 0.46f});
    auto& y = *yoyo.getComponent<Bullet>();
    y.YoYo = true;
    y.notDestroy = true;
    y.isRotate = true;
    y.RotateAmount = 420;
    yoyo.getComponent<Rigidbody2D>()->setGravityScale(1);
}


GameObject& makeFireBall(World& world, Templates& t, GameObject& boom) {
    GameObject& shot = plainBullet(world, {.name = "FireBallShot",
                                           .tag = "FireBall",
                                           .layer = kLayerEnemyBullet,
                                           .picture = "bullet_fireball",
                                           .size = {0.95f, 0.95f},
                                           .hitBox = 0.6f});
    shot.getComponent<SpriteRenderer>()->blend = BlendMode::Alpha;
    auto& b = *shot.getComponent<Bullet>();
    b.isEnemy = true;
    b.isFireBall = true;
    b.hitEffect = &boom;
    GameObject& trail = world.create("Trail", &shot);
    trail.localPosition = {0, 0.3f, 0};
    auto& p = trail.addComponent<ParticleSystem>();
    p.sprite = "fx_glow";
    p.rateOverTime = 60;
    p.startLifetime = {0.25f, 0.45f};
    p.startSpeed = {0.3f, 1.2f};
    p.startSize = {0.4f, 0.7f};
    p.colorStart = Color::hex("#ffb03aff");
    p.colorEnd = Color::hex("#ff2a0a00");
    p.sizeEnd = 0.2f;
    p.layer = kEnemyShotDrawLayer - 1;
    t.enemyBullets["bullet_fireball"] = &shot;

    // The launcher aims at the hero for a while, shows where it will fall, then drops it.
    GameObject& launcher = templ(world, "FireBall", "FireBall");
    auto& warn = sprite(launcher, "fx_glow", {1.3f, 1.3f}, kFxDrawLayer);
    warn.blend = BlendMode::Additive;
    warn.color = Color::hex("#ff5a1fb0");
    auto& anim = launcher.addComponent<Animator>();
    AnimationState pulse{"Pulse", {}, true, {}};
    pulse.clip.scale = {{0, {0.8f, 0.8f}}, {0.25f, {1.2f, 1.2f}}, {0.5f, {0.8f, 0.8f}}};
    anim.addState(pulse);
    GameObject& muzzle = world.create("Muzzle", &launcher);
    muzzle.localRotation = 180;
    auto& gun = launcher.addComponent<Gun>();
    gun.StartGame = true;
    gun.bullet = {&shot};
    gun.firePoint = {&muzzle};
    gun.bulletSpeed = 330;
    gun.startTimetoFireBall = 1.6f;
    return launcher;
}

// --- heroes ----------------------------------------------------------------------------

GameObject& sideGunBullet(World& world, const PooledBulletDef& look, GameObject& spark) {
    GameObject& b = plainBullet(world, look);
    auto& bullet = *b.getComponent<Bullet>();
    bullet.isPlayer = true;
    bullet.hitEffect = &spark;
    return b;
}

// The side gun of a power skill; its look and pattern differ by hero.
GameObject& makeSideGun(World& world, int hero, const WeaponTuning& w, GameObject& spark) {
    GameObject& side = templ(world, "SideGun" + std::to_string(hero + 1));
    auto& gun = side.addComponent<Gun>();
    gun.starttimeDelay = w.sideGunDelay;
    gun.bulletSpeed = w.sideGunBulletSpeed;
    auto addMuzzle = [&](Vec2 at, float degrees) {
        GameObject& m = world.create("Muzzle", &side);
        m.localPosition = {at.x, at.y, 0};
        m.localRotation = degrees;
        gun.firePoint.push_back(&m);
    };
    const int style = hero % 3;
    if (style == 1 && hero == 4) {
        // A ring of homing bolts that fly out around the hero, then hunt.
        gun.ArrayMove = true;
        GameObject& bolt = sideGunBullet(world, {.name = "SideBolt" + std::to_string(hero + 1), .picture = "bullet_hero_12",
                                                 .size = {0.3f, 0.5f}}, spark);
        auto& b = *bolt.getComponent<Bullet>();
        b.Speed = w.sideGunSpeed;
        b.startTimetoMove = 0.25f;
        gun.bullet = {&bolt};
        for (int i = 0; i < 8; ++i) addMuzzle(rotate({0, 1.3f}, 45.0f * static_cast<float>(i)), 45.0f * static_cast<float>(i));
    } else if (hero == 7) {
        // Two wide fans that grow out of the wings.
        gun.Normal = true;
        gun.isScaleInit = true;
        gun.bullet = {&sideGunBullet(world, {.name = "SideFan" + std::to_string(hero + 1), .picture = "bullet_hero_16",
                                             .size = {0.3f, 0.62f}}, spark)};
        for (float d : {-38.0f, -22.0f, 22.0f, 38.0f}) addMuzzle({d > 0 ? -0.5f : 0.5f, 0}, d);
    } else {
        // A jittering triple from the nose.
        gun.Normal = true;
        gun.isRotateRandom = true;
        gun.rotateAmount = 6;
        gun.bullet = {&sideGunBullet(world, {.name = "SideShot" + std::to_string(hero + 1), .picture = "bullet_hero_9",
                                             .size = {0.26f, 0.54f}}, spark)};
        for (float d : {-12.0f, 0.0f, 12.0f}) addMuzzle({0, 0.1f}, d);
    }
    return side;
}

// A laser of a hero's gun, fired from `muzzle`: a plain beam in the hero's tint, or a lightning.
struct LaserDef {
    GameObject* muzzle = nullptr;
    std::string tint;
    bool lightning = false;
};

void addLaser(World& world, GameObject& hero, const WeaponTuning& w, GunPlayer& gun, const LaserDef& def) {
    GameObject& muzzle = *def.muzzle;
    const std::string& tint = def.tint;
    const bool lightning = def.lightning;
    GameObject& holder = world.create("Laser", &hero);
    auto& core = holder.addComponent<LineRenderer>();
    core.widthStart = w.laserCoreWidth;
    core.widthEnd = w.laserCoreWidth * (lightning ? 0.5f : 0.8f);
    core.layer = kOwnLaserDrawLayer;
    core.order = 1;
    auto& halo = holder.addComponent<LineRenderer>();
    halo.widthStart = w.laserHaloWidth * (lightning ? 0.6f : 1.0f);
    halo.widthEnd = w.laserHaloWidth * 0.8f;
    halo.colorStart = halo.colorEnd = Color::hex(tint.c_str()).withAlpha(0.55f);
    halo.layer = kOwnLaserDrawLayer;
    auto& laser = holder.addComponent<Laser>();
    laser.transformPointA = &muzzle;
    laser.whattohit = 1u << kLayerEnemy;
    laser.startTimeFire = w.laserStartTimeFire;
    laser.jump = lightning ? w.laserJump * 3.5f : w.laserJump;
    laser.ShootEffect = &makeLaserMuzzle(world, (tint + "ff").c_str());
    laser.hitEffect = &makeHitSpark(world, "LaserHit", "#ffffffff", (tint + "00").c_str());
    gun.laser.push_back(&laser);
}

void addThruster(World& world, GameObject& hero, const std::string& tint) {
    GameObject& flame = world.create("Thruster", &hero);
    flame.localPosition = {0, -0.55f, 0};
    // Half a turn points the cone down, away from the hero's nose.
    flame.localRotation = 180;
    auto& p = flame.addComponent<ParticleSystem>();
    p.sprite = "fx_glow";
    p.rateOverTime = 70;
    p.shape = EmitterShape::Cone;
    p.coneAngle = 12;
    p.startLifetime = {0.15f, 0.28f};
    p.startSpeed = {2.5f, 4};
    p.startSize = {0.3f, 0.45f};
    p.colorStart = Color::hex((tint + "d0").c_str());
    p.colorEnd = Color::hex("#2f6bff00");
    p.sizeEnd = 0.3f;
    p.layer = 14;
}

// Side of the hero's square hit core, in world units (the picture is 1.3 wide).
constexpr float kHitCore = 0.26f;

// What one hero is made of: its place in the catalogue, the tuning, the twenty volleys of its
// gun and the effects it shares with the other heroes.
struct HeroDef {
    int index = 0;
    const Templates* templates = nullptr;
    const WeaponTuning* tuning = nullptr;
    std::vector<GameObject*> volleys;
    GameObject* spark = nullptr;        // hit spark of its bullets and its side gun
    GameObject* hyper = nullptr;        // the hyper blast
    GameObject* hyperRandom = nullptr;  // the smaller blast of a hero whose hyper is random
};

GameObject& makeHero(World& world, const HeroDef& def) {
    const int index = def.index;
    const Templates& t = *def.templates;
    const WeaponTuning& w = *def.tuning;
    GameObject& spark = *def.spark;
    const HeroWeapon& tune = w.heroes[static_cast<size_t>(index)];
    GameObject& hero = templ(world, "Hero" + std::to_string(index + 1), "Player", kLayerPlayer);
    sprite(hero, "hero_" + std::to_string(index + 1), {1.3f, 1.3f}, 15);
    // A small hit core at the centre (a fifth of the picture), a generous pickup box around it,
    // and the dot that shows the core while the hero moves or enemy fire is near.
    box(hero, {kHitCore, kHitCore});
    hero.addComponent<Player>();
    GameObject& pickups = world.create("PickupZone", &hero);
    pickups.layer = kLayerPickupZone;
    box(pickups, {1.2f, 1.3f});
    pickups.addComponent<PickupZone>();
    GameObject& dot = world.create("HitBox", &hero);
    // Drawn solid above the hero and its own darts, under enemy fire (an additive glow vanished
    // on bright shots).
    auto& dotSprite = sprite(dot, "fx_hit_core", {0.3f, 0.3f}, kHitCoreDrawLayer);
    dotSprite.color = Color::hex("#ffffff00");
    dotSprite.blend = BlendMode::Alpha;
    dotSprite.visible = false;
    dot.addComponent<HitBoxDot>();
    auto& gun = hero.addComponent<GunPlayer>();
    gun.bullet.assign(def.volleys.begin(), def.volleys.end());
    gun.starttimeDelay = tune.starttimeDelay;
    gun.bulletSpeed = tune.bulletSpeed;
    gun.startTimeSkill = tune.startTimeSkill;
    gun.starttimetoWing = tune.starttimetoWing;
    gun.isHyperRandom = tune.isHyperRandom;
    gun.HyperEffect = tune.isHyperRandom ? def.hyperRandom : def.hyper;
    gun.ExploseEffect = t.fx.bigExplosion;
    for (size_t i = 0; i < w.muzzles.size(); ++i) {
        GameObject& m = world.create("FirePoint" + std::to_string(i), &hero);
        m.localPosition = {w.muzzles[i].x, w.muzzles[i].y, 0};
        m.localRotation = w.muzzles[i].degrees;
        gun.firePoint.push_back(&m);
    }
    const bool lightning = tune.power == "lightning";
    gun.isSkillLaser = tune.power != "sidegun";
    gun.isLightning = lightning;
    if (gun.isSkillLaser) {
        // Twin beams from the wing muzzles for the fourth hero, one from the nose otherwise.
        if (index == 3 && gun.firePoint.size() >= 3) {
            addLaser(world, hero, w, gun, {.muzzle = gun.firePoint[1].get(), .tint = tune.tint, .lightning = lightning});
            addLaser(world, hero, w, gun, {.muzzle = gun.firePoint[2].get(), .tint = tune.tint, .lightning = lightning});
        } else {
            addLaser(world, hero, w, gun, {.muzzle = gun.firePoint[0].get(), .tint = tune.tint, .lightning = lightning});
        }
    } else {
        gun.anotherSkill = &makeSideGun(world, index, w, spark);
    }
    gun.wingPrefabs = &makeWing(world, "Wing" + std::to_string(index + 1), tune.tint, lightning);
    addThruster(world, hero, tune.tint);
    auto& anim = hero.addComponent<Animator>();
    AnimationState idle{"Idle", {}, true, {{"Skill", TransitionWhen::BoolTrue, "Skill"}}};
    idle.clip.rotation = {{0, -2}, {0.6f, 2}, {1.2f, -2}};
    AnimationState skill{"Skill", {}, true, {{"Idle", TransitionWhen::BoolFalse, "Skill"}}};
    skill.clip.scale = {{0, {1.08f, 1.08f}}, {0.3f, {1.14f, 1.14f}}, {0.6f, {1.08f, 1.08f}}};
    skill.clip.tint = {{0, Color::hex("#ffffffff")}, {0.3f, Color::hex("#fff6d8ff")}, {0.6f, Color::hex("#ffffffff")}};
    anim.addState(idle);
    anim.addState(skill);
    return hero;
}

}  // namespace

// Fills t.enemyBullets and t.petBullets from the weapon tuning. Problems in weapons.json are
// logged here; makeWeaponTemplates loads the same file again without logging, so each problem
// appears once.
void makeBulletTemplates(World& world, Templates& t) {
    const WeaponTuningResult tuned = loadWeaponTuning(dataFile("weapons.json"));
    for (const std::string& p : tuned.problems) world.log().write(p);
    const WeaponTuning& w = tuned.tuning;
    GameObject& warmSpark = makeHitSpark(world, "PetHit", "#fff6b0ff", "#6aff7a00");
    makeEnemyBullets(world, t, w);
    makePetBullets(world, t, w, warmSpark);
}

void makeWeaponTemplates(World& world, Templates& t) {
    const WeaponTuningResult tuned = loadWeaponTuning(dataFile("weapons.json"));
    const WeaponTuning& w = tuned.tuning;
    GameObject& boom = t.fx.explosion ? *t.fx.explosion : makeHitSpark(world, "FireHit", "#ffe0a0ff", "#ff3a1f00", kFxDrawLayer);
    t.fx.fireBall = &makeFireBall(world, t, boom);
    GameObject& hyper = makeHyper(world, "HyperBlast", 9);
    GameObject& hyperRandom = makeHyper(world, "HyperBlastLow", 7);
    t.heroBullets.clear();
    t.heroBulletSprites.clear();
    for (int i = 0; i < 9; ++i) {
        const HeroWeapon& tune = w.heroes[static_cast<size_t>(i)];
        GameObject& spark = makeHitSpark(world, "HeroHit" + std::to_string(i + 1), "#ffffffff", (tune.tint + "00").c_str());
        std::vector<GameObject*> volleys;
        for (int level = 0; level < GunPlayer::kLevels; ++level)
            volleys.push_back(&makeVolley(world, level, w.volley[static_cast<size_t>(level)], tune.damageAt(level), spark));
        if (i == 0) {
            t.heroBullets = volleys;
            for (int level = 0; level < GunPlayer::kLevels; ++level) t.heroBulletSprites.push_back("bullet_hero_" + std::to_string(level));
        }
        t.heroes.push_back(&makeHero(world, {.index = i,
                                             .templates = &t,
                                             .tuning = &w,
                                             .volleys = volleys,
                                             .spark = &spark,
                                             .hyper = &hyper,
                                             .hyperRandom = &hyperRandom}));
    }
}

}  // namespace scenes::gameplay
