/*
 * Builds the demo's object tree in one pass: camera, scrolling background, hero, wave director and
 * HUD, plus switched-off templates for the explosion, hit spark, bullet and enemies. Small helpers
 * make the objects, and buildDemoScene joins them through references held by the demo behaviours.
 * That joining sets the order: the bullet comes before the hero, and the explosion and spark
 * before the enemies that point at them. The code left to run afterwards is the background's
 * scroll and the two button callbacks.
 */
#include "scenes/demo_scene.h"

#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/camera.h"
#include "platform/line_renderer.h"
#include "platform/particle_system.h"
#include "platform/physics_system.h"
#include "platform/rigidbody.h"
#include "platform/sprite_renderer.h"
#include "platform/trail_renderer.h"
#include "platform/ui_canvas.h"
#include "platform/ui_rect.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "scenes/demo_components.h"
#include "scenes/gameplay_scene.h"

using namespace engine;

namespace scenes {

namespace {

// Collision layers, which must stay below 32 because the loop in buildDemoScene covers 0 to 31.
// The same number goes on the object and into the collision rules, so the two have to agree.
constexpr int kLayerPlayerBullet = 8;
constexpr int kLayerEnemy = 9;

// The layer here is for drawing, such as 10 for enemies and 20 for bullets, and is separate from
// the collision layer set on the object itself. The renderer is returned so that a caller can
// adjust it, as makeBullet does with the blend mode.
SpriteRenderer& addSprite(GameObject& o, const std::string& sprite, Vec2 size, int layer, int order = 0) {
    auto& s = o.addComponent<SpriteRenderer>();
    s.sprite = sprite;
    s.size = size;
    s.layer = layer;
    s.order = order;
    return s;
}

GameObject& makeCamera(World& world) {
    GameObject& cam = world.create("Main Camera");
    cam.tag = "MainCamera";
    cam.localPosition = {0, 0, -10};
    cam.addComponent<Camera>().background = Color::hex("#0b0f24");
    auto& anim = cam.addComponent<Animator>();
    // Both states watch one flag: true leads from Rest to Shake and false leads back, so whoever
    // sets it must also clear it or the camera stays in Shake.
    AnimationState rest{"Rest", {}, true, {{"Shake", TransitionWhen::BoolTrue, "Shake"}}};
    AnimationState shake{"Shake", {}, true, {{"Rest", TransitionWhen::BoolFalse, "Shake"}}};
    const Vec2 jitter[] = {{0.09f, -0.06f}, {-0.1f, 0.05f}, {0.06f, 0.08f}, {-0.05f, -0.09f}, {0.08f, 0.03f}, {0, 0}};
    // Keys sit 0.035 s apart, from 0 to 0.175 s, and the sixth is a zero offset, so the clip ends
    // without displacement. The bound of 6 must match the length of the jitter table.
    for (int i = 0; i < 6; ++i) shake.clip.position.push_back({i * 0.035f, jitter[i]});
    anim.addState(rest);
    anim.addState(shake);
    return cam;
}

GameObject& makeExplosion(World& world) {
    GameObject& boom = world.create("Explosion");
    // Switched off before its particle systems are added, as the other templates are before their
    // components, so the original stays idle in the scene.
    boom.setActive(false);
    auto& sparks = boom.addComponent<ParticleSystem>();
    sparks.sprite = "fx_spark";
    sparks.looping = false;
    sparks.duration = 1;
    sparks.rateOverTime = 0;
    // With the steady rate at zero, these 28 particles at time 0 are all this system emits.
    sparks.bursts = {{0, 28}};
    sparks.startLifetime = {0.35f, 0.8f};
    sparks.startSpeed = {1.5f, 5.5f};
    sparks.startSize = {0.18f, 0.4f};
    sparks.shape = EmitterShape::Circle;
    sparks.radius = 0.15f;
    sparks.drag = 3;
    sparks.colorStart = Color::hex("#fff3b0");
    sparks.colorEnd = Color::hex("#ff3d2e00");
    sparks.sizeEnd = 0.2f;
    sparks.layer = 30;
    // A child, so the glow belongs to the same template as the sparks; its layer 29 draws it
    // behind their 30.
    GameObject& glow = world.create("Glow", &boom);
    auto& flash = glow.addComponent<ParticleSystem>();
    flash.sprite = "fx_glow";
    flash.looping = false;
    flash.rateOverTime = 0;
    flash.bursts = {{0, 2}};
    flash.startLifetime = {0.3f, 0.35f};
    flash.startSpeed = 0.0f;
    flash.startSize = {1.6f, 2.0f};
    flash.colorStart = Color::hex("#ffd27aff");
    flash.colorEnd = Color::hex("#ff6a0000");
    flash.sizeEnd = 1.6f;
    flash.layer = 29;
    return boom;
}

GameObject& makeSpark(World& world) {
    GameObject& spark = world.create("HitSpark");
    spark.setActive(false);
    auto& p = spark.addComponent<ParticleSystem>();
    p.sprite = "fx_spark";
    p.looping = false;
    p.rateOverTime = 0;
    p.bursts = {{0, 6}};
    p.startLifetime = {0.12f, 0.25f};
    p.startSpeed = {1.5f, 3};
    p.startSize = {0.1f, 0.18f};
    p.shape = EmitterShape::Cone;
    p.coneAngle = 60;
    p.colorStart = Color::hex("#b8f6ff");
    p.colorEnd = Color::hex("#3aa0ff00");
    p.layer = 31;
    return spark;
}

GameObject& makeBullet(World& world) {
    GameObject& b = world.create("HeroBullet");
    b.setActive(false);
    b.tag = "Bullet";
    b.layer = kLayerPlayerBullet;
    addSprite(b, "bullet_hero_6", {0.26f, 0.52f}, 20).blend = BlendMode::Additive;
    auto& rb = b.addComponent<Rigidbody2D>();
    // Kinematic with no gravity, so the physics step neither drops the bullet nor knocks it aside.
    // Of a bullet and an enemy, only the bullet is given a body.
    rb.setBodyType(BodyType::Kinematic);
    rb.setGravityScale(0);
    // Smaller than the picture: 0.14 of 0.26 wide and 0.4 of 0.52 high, so the outer glow does not
    // count as a hit.
    b.addComponent<BoxCollider2D>().size = {0.14f, 0.4f};
    b.addComponent<DemoBullet>();
    return b;
}

GameObject& makeEnemy(World& world, const std::string& sprite, int health, GameObject& boom, GameObject& spark) {
    GameObject& e = world.create("Enemy");
    e.setActive(false);
    e.tag = "Enemy";
    e.layer = kLayerEnemy;
    addSprite(e, sprite, {0.95f, 0.95f}, 10);
    e.addComponent<BoxCollider2D>().size = {0.7f, 0.7f};
    auto& enemy = e.addComponent<DemoEnemy>();
    enemy.health = health;
    // All four enemy templates share the same explosion and spark, so a change to either shows on
    // every kind.
    enemy.explosionTemplate = &boom;
    enemy.sparkTemplate = &spark;
    return e;
}

GameObject& makeHero(World& world, GameObject& bullet) {
    GameObject& hero = world.create("Hero");
    hero.tag = "Player";
    hero.localPosition = {0, -3.2f, 0};
    addSprite(hero, "hero_1", {1.25f, 1.25f}, 15);
    hero.addComponent<DemoHero>().bulletTemplate = &bullet;
    GameObject& flame = world.create("Thruster", &hero);
    flame.localPosition = {0, -0.5f, 0};
    // Turned round so the cone points down, away from the ship.
    flame.localRotation = 180;
    auto& p = flame.addComponent<ParticleSystem>();
    p.sprite = "fx_glow";
    // With lives of 0.15 to 0.28 s, this rate keeps about 15 particles alive at once (70 times
    // 0.215).
    p.rateOverTime = 70;
    p.shape = EmitterShape::Cone;
    p.coneAngle = 12;
    p.startLifetime = {0.15f, 0.28f};
    p.startSpeed = {2.5f, 4};
    p.startSize = {0.3f, 0.45f};
    p.colorStart = Color::hex("#9ff3ffd0");
    p.colorEnd = Color::hex("#2f6bff00");
    p.sizeEnd = 0.3f;
    p.layer = 14;
    GameObject& zap = world.create("Zapper", &hero);
    auto& line = zap.addComponent<LineRenderer>();
    line.widthStart = 0.12f;
    line.widthEnd = 0.06f;
    line.colorStart = Color::hex("#c9f7ff");
    line.colorEnd = Color::hex("#7b5cff");
    line.layer = 25;
    line.enabled = false;
    zap.addComponent<DemoZapper>();
    return hero;
}

GameObject& makeBackground(World& world) {
    GameObject& bg = world.create("Background");
    auto& s = addSprite(bg, "bg_1", {5.625f, 10}, -10);
    (void)s;
    struct Scroll : Behaviour<Scroll> {
        void update() override {
            // Scaled by frame time, so the speed does not depend on the frame rate: the picture
            // moves by its full height in about 16.7 s (1 / 0.06).
            if (auto* sp = gameObject().getComponent<SpriteRenderer>()) sp->uvOffset.y += world().time().frameDelta * 0.06f;
        }
    };
    bg.addComponent<Scroll>();
    return bg;
}

GameObject& uiObject(World& world, const std::string& name, GameObject& parent, UiRect rect) {
    GameObject& o = world.create(name, &parent);
    o.addComponent<UiRect>(rect);
    return o;
}

UiText& uiText(World& world, const std::string& name, GameObject& parent, UiRect rect, const std::string& text, float size) {
    auto& t = uiObject(world, name, parent, rect).addComponent<UiText>();
    t.text = text;
    t.fontSize = size;
    t.outline = Color::hex("#1b1030");
    return t;
}

UiButton& uiButton(World& world, const std::string& name, GameObject& parent, UiRect rect, const std::string& face,
                   const std::string& label, GameObject** labelOut = nullptr) {
    GameObject& o = uiObject(world, name, parent, rect);
    o.addComponent<UiImage>().sprite = face;
    auto& button = o.addComponent<UiButton>();
    // The label is a child that stretches over the button's face. Its object is handed out through
    // labelOut only when the caller asks, as the pause button does.
    auto& t = uiText(world, name + "Label", o, UiRect::stretch(), label, 54);
    if (labelOut) *labelOut = &t.gameObject();
    return button;
}

void makeHud(World& world) {
    GameObject& canvasObj = world.create("Canvas");
    canvasObj.addComponent<UiCanvas>().sortingLayer = 100;
    GameObject& element = uiObject(world, "UIE - DemoHud", canvasObj, UiRect::stretch());
    uiObject(world, "Title", element, UiRect::centeredOnAnchor({0.5f, 0}, {760, 285}, {0, 190})).addComponent<UiImage>().sprite = "ui_title";
    uiText(world, "Score", element, UiRect::centeredOnAnchor({0.5f, 0}, {600, 90}, {0, 380}), "0", 72);
    GameObject* pauseLabel = nullptr;
    // Offsets point inwards from the corner to the button's centre: 210 less half of 330 leaves a
    // 45 margin at the side, and 110 less half of 150 leaves 35 at the edge.
    auto& shake = uiButton(world, "ButtonShake", element, UiRect::centeredOnAnchor({0, 1}, {330, 150}, {210, -110}), "ui_button_orange", "SHAKE");
    auto& pause = uiButton(world, "ButtonPause", element, UiRect::centeredOnAnchor({1, 1}, {330, 150}, {-210, -110}), "ui_button_blue", "PAUSE", &pauseLabel);
    auto& hud = element.addComponent<DemoHud>();
    // Found by name, so the text must already exist and still be called Score.
    hud.scoreText = element.findChild("Score");
    hud.pauseLabel = pauseLabel;
    // The callbacks outlive this function, so they capture this reference by value and test it on
    // each click before calling the HUD.
    Ref<DemoHud> hudRef = &hud;
    shake.onClick.addListener([hudRef] { if (hudRef) hudRef->shake(); });
    pause.onClick.addListener([hudRef] { if (hudRef) hudRef->togglePause(); });
}

}  // namespace

void buildDemoScene(World& world) {
    makePersistentObjects(world);
    // A world without a physics system skips the collision rules and still gets its objects.
    if (auto* physics = world.system<PhysicsSystem>()) {
        PhysicsLayers& layers = physics->layers();
        layers.setName(kLayerPlayerBullet, "PlayerBullet");
        layers.setName(kLayerEnemy, "Enemy");
        // Bullets meet the enemy layer and nothing else: only a = 9 passes true, while a = 8 turns
        // off bullets against each other.
        for (int a = 0; a < 32; ++a) layers.setCollision(a, kLayerPlayerBullet, a == kLayerEnemy);
        layers.setCollision(kLayerEnemy, kLayerEnemy, false);
    }
    makeCamera(world);
    makeBackground(world);
    GameObject& boom = makeExplosion(world);
    GameObject& spark = makeSpark(world);
    GameObject& bullet = makeBullet(world);
    makeHero(world, bullet);
    GameObject& director = world.create("WaveDirector");
    auto& d = director.addComponent<DemoDirector>();
    const char* sprites[4] = {"enemy_1", "enemy_2", "enemy_3", "enemy_4"};
    // Health rises with the picture, 3, 4, 5 and 6, replacing the component's default of 4.
    for (int i = 0; i < 4; ++i) d.enemyTemplates[i] = &makeEnemy(world, sprites[i], 3 + i, boom, spark);
    makeHud(world);
}

}  // namespace scenes
