/*
 * Builds a run's objects in one pass and wires them together by pointer. Physics layers, tuning
 * and templates come first; the hero side, the run controller and the wave director then take
 * their share of the tuning and templates. The screens load after the controllers exist, because
 * the binder offers those controllers to the screen files by name, and a few objects found in the
 * loaded screens feed back into the controllers. Tuning problems are logged and the build goes on,
 * while unusable level data makes the world quit with an error.
 */
#include "scenes/gameplay_scene.h"

#include "enemies/trigger_destroy.h"
#include "menus/ui_controll.h"
#include "platform/animator.h"
#include "platform/audio_system.h"
#include "platform/box_collider.h"
#include "platform/camera.h"
#include "platform/content_root.h"
#include "platform/physics_system.h"
#include "platform/rigidbody.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_canvas.h"
#include "platform/ui_rect.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "player/air_controll.h"
#include "player/player_controll.h"
#include "progress/game_data.h"
#include "run/bg_loop.h"
#include "run/camera_controll.h"
#include "run/game_controll.h"
#include "run/game_manager.h"
#include "run/level_controll.h"
#include "run/level_data.h"
#include "run/own_shot_opacity.h"
#include "run/run_tuning.h"
#include "run/status_indicator.h"
#include "scenes/event_subscriptions.h"
#include "scenes/gameplay_parts.h"
#include "scenes/persistent_objects.h"
#include "scenes/gameplay_ui_components.h"
#include "scenes/screens.h"
#include "services/service_objects.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace scenes {

using namespace gameplay;

namespace {

// Kept as a float so the bar's length divides into fractional steps, one per kill.
constexpr float kKillsPerGiftBox = 1000;

std::string dataFile(const std::string& name) { return engine::contentPath("data/" + name); }

// Works as an allow list: a new layer collides with nothing until a pair for it is added below.
// Without a physics system it leaves quietly, and the rest of the scene is still built.
void setUpLayers(World& world) {
    auto* physics = world.system<PhysicsSystem>();
    if (!physics) return;
    PhysicsLayers& l = physics->layers();
    l.setName(kLayerPlayer, "Player");
    l.setName(kLayerPlayerBullet, "PlayerBullet");
    l.setName(kLayerEnemy, "Enemy");
    l.setName(kLayerEnemyBullet, "EnemyBullet");
    l.setName(kLayerBorder, "Border");
    l.setName(kLayerPickup, "Pickup");
    l.setName(kLayerPet, "Pet");
    l.setName(kLayerPlayerVolley, "PlayerVolley");
    l.setName(kLayerPickupZone, "PickupZone");
    // Clears the whole matrix first, so no default collision survives; run after the pairs, this
    // would wipe them.
    for (int a = 0; a < PhysicsLayers::kCount; ++a)
        for (int b = 0; b < PhysicsLayers::kCount; ++b) l.setCollision(a, b, false);
    // Pickups meet the pickup zone and not the player layer, which keeps the hero's hit core small
    // without making coins hard to collect. A hero volley is split the same way: its carrier on
    // the bullet layer reaches the borders, while its streams on the volley layer meet enemies
    // alone. Enemies have no border pair, so they may cross the screen's edges.
    const int pairs[][2] = {{kLayerPlayerBullet, kLayerEnemy}, {kLayerPlayerBullet, kLayerBorder}, {kLayerEnemyBullet, kLayerPlayer},
                            {kLayerEnemyBullet, kLayerBorder}, {kLayerEnemy, kLayerPlayer},        {kLayerEnemy, kLayerPet},
                            {kLayerPickup, kLayerPickupZone},  {kLayerPickup, kLayerPet},          {kLayerPickup, kLayerBorder},
                            {kLayerPlayerVolley, kLayerEnemy}, {kLayerPlayerBullet, kLayerPet}};
    for (auto& p : pairs) l.setCollision(p[0], p[1], true);
}

// The two states share one bool, "Shake": setting it true starts the jitter and setting it false
// returns to the rest state, whose clip is empty.
GameObject& makeCamera(World& world) {
    GameObject& cam = world.create("Main Camera");
    cam.tag = "MainCamera";
    cam.localPosition = {0, 0, -10};
    cam.addComponent<Camera>().background = Color::hex("#0b0f24");
    auto& anim = cam.addComponent<Animator>();
    AnimationState rest{"Rest", {}, true, {{"Shake", TransitionWhen::BoolTrue, "Shake"}}};
    AnimationState shake{"Shake", {}, true, {{"Rest", TransitionWhen::BoolFalse, "Shake"}}};
    const Vec2 jitter[] = {{0.09f, -0.06f}, {-0.1f, 0.05f}, {0.06f, 0.08f}, {-0.05f, -0.09f}, {0.08f, 0.03f}, {0, 0}};
    // Keys fall 0.035 s apart, from 0 to 0.175 s, and the last offset is zero, so each loop of the
    // shake ends centred.
    for (int i = 0; i < 6; ++i) shake.clip.position.push_back({i * 0.035f, jitter[i]});
    anim.addState(rest);
    anim.addState(shake);
    cam.addComponent<CameraControll>();
    return cam;
}

void makeBackground(World& world) {
    GameObject& loop = world.create("BGloop");
    // Child 0 is the upper tile; each tile hangs one tile length below its position.
    GameObject& upper = world.create("BackgroundTile1", &loop);
    GameObject& lower = world.create("BackgroundTile0", &loop);
    // With the pivot at the top edge, the lower tile covers -5 up to -5 + kTileLength, and the
    // upper one starts exactly where it ends, leaving no gap.
    const float bottom = -5;
    lower.localPosition = {0, bottom + BGloop::kTileLength, 5};
    upper.localPosition = {0, bottom + 2 * BGloop::kTileLength, 5};
    for (GameObject* tile : {&lower, &upper}) {
        auto& s = tile->addComponent<SpriteRenderer>();
        s.sprite = "bg_1";
        s.size = {6.9f, BGloop::kTileLength};
        s.pivot = {0.5f, 1};
        s.uvScale = {1, 2};  // the picture repeats seamlessly, twice per tile
        s.layer = -10;
    }
    auto& bg = loop.addComponent<BGloop>();
    // This array runs from the bottom up, the reverse of the child order, so the two indexes are
    // not interchangeable.
    bg.background[0] = &lower;
    bg.background[1] = &upper;
}

// A closed frame of triggers around the play field. The top zone is centred at 7.5 and 1 high, so
// its inner edge is at y 7; the side zones' inner edges are at x -4.5 and 4.5. The zones overlap
// at the corners, so nothing slips out diagonally between them.
void makeBorders(World& world) {
    struct Zone {
        const char* name;
        Vec2 at, size;
    } zones[] = {{"BorderTop", {0, 7.5f}, {14, 1}}, {"BorderBottom", {0, -7.5f}, {14, 1}},
                 {"BorderLeft", {-5, 0}, {1, 16}}, {"BorderRight", {5, 0}, {1, 16}}};
    for (const Zone& z : zones) {
        GameObject& o = world.create(z.name);
        o.layer = kLayerBorder;
        o.localPosition = {z.at.x, z.at.y, 0};
        o.addComponent<BoxCollider2D>().size = z.size;
        o.addComponent<TriggerDestroy>().destroyFireBall = true;
    }
}

}  // namespace

void buildGameplayScene(World& world) {
    makePersistentObjects(world);
    setUpLayers(world);
    const RunTuningResult tuned = loadRunTuning(dataFile("run_tuning.json"));
    for (const std::string& p : tuned.problems) world.log().write(p);
    const RunTuning& t = tuned.tuning;

    GameObject& camera = makeCamera(world);
    makeBackground(world);
    makeBorders(world);
    // The struct is local, but the objects it points to belong to the world, so the pointers
    // copied from it below stay usable after this function returns.
    Templates templates = makeTemplates(world);
    GameObject& canvas = world.create("Canvas");
    canvas.addComponent<UiCanvas>().sortingLayer = 100;

    // The hero anchor and the pet anchors start below the screen; the fly-in lifts them.
    GameObject& playerPoint = world.create("playerPoint");
    playerPoint.localPosition = {0, -6.5f, 0};
    auto& body = playerPoint.addComponent<Rigidbody2D>();
    body.setBodyType(BodyType::Kinematic);
    body.setGravityScale(0);
    GameObject& petPoint = world.create("petPoint");
    petPoint.localPosition = {-0.85f, -6.73f, 0};
    GameObject& petPoint2 = world.create("petPoint2");
    petPoint2.localPosition = {0.85f, -6.73f, 0};
    // Start order matters: the anchor and the hero side take their defaults before the run
    // controller applies the stored settings to them.
    auto& air = playerPoint.addComponent<AirControll>();
    // The cast makes this assign only the AnchorTuning base of the component; its other fields
    // keep their values. The other tuning casts below work the same way.
    static_cast<AnchorTuning&>(air) = t.anchor;
    subscribeHeroFlight(world, air);

    GameObject& lives = world.create("PlayerControll");
    auto& pc = lives.addComponent<PlayerControll>();
    pc.dieEffect = templates.fx.bigExplosion;
    pc.ptRevice = templates.fx.revive;
    static_cast<HyperTuning&>(pc) = t.hyper;
    subscribeHeroLives(world, pc);

    GameObject& ui = world.create("UIControll");
    auto& uic = ui.addComponent<UIControll>();
    subscribeRunScreens(world, uic);

    GameObject& run = world.create("GameControll");
    run.localPosition = {0, -1, 0};
    auto& gc = run.addComponent<GameControll>();
    run.addComponent<GameManager>();
    run.addComponent<OwnShotOpacity>().layers = {kOwnFireDrawLayers.begin(), kOwnFireDrawLayers.end()};
    // Pushed in template order, so a hero's or pet's place in the list follows its catalogue
    // index.
    for (GameObject* h : templates.heroes) gc.listPlayer.push_back(h);
    for (GameObject* p : templates.pets) gc.listPet.push_back(p);
    gc.playerPoint = &playerPoint;
    gc.petPoint = &petPoint;
    gc.petPoint2 = &petPoint2;
    gc.FireBall = templates.fx.fireBall;
    static_cast<RunTimerTuning&>(gc) = t.timers;
    static_cast<DifficultyTuning&>(gc) = t.difficulty;
    gc.camera = &camera;
    gc.listBG = {"bg_1", "bg_2", "bg_3", "bg_4"};
    gc.fireworkEffect = &makeFirework(world);

    // The HUD, the pause and settings panels, the end of a run and the loading screen, in
    // drawing order.
    UiScreenLoader loader = screenLoader(world);
    // Must come before loadScreens, which needs these makers to build the run's own component
    // types.
    registerGameplayUiComponents(loader);
    UiBinder binder;
    // The controllers are added before loading, so the screen files can refer to them by these
    // names; the unbound check can run only afterwards.
    binder.add(uic, "UIControll").add(pc, "PlayerControll").add(gc, "GameControll");
    std::vector<UiScreen> screens;
    loadScreens(loader, canvas, sceneScreenFiles(world, "GamePlay"), binder, &screens);
    reportUnbound(world, binder, "PlayerControll");
    reportUnbound(world, binder, "GameControll");
    // Searches the screens in load order and returns the first match. A missing name is logged and
    // gives nullptr, so callers test the result and the run goes on without that piece.
    auto screenObject = [&](const std::string& name) -> GameObject* {
        for (const UiScreen& s : screens)
            if (GameObject* o = s.find(name)) return o;
        world.log().write("Screen: the run's screens have no " + name);
        return nullptr;
    };
    // The label is written from the constant, replacing the text in the screen file, so the shown
    // number follows the code.
    if (GameObject* price = screenObject("PayPrice"))
        if (auto* text = price->getComponent<UiText>()) text->text = std::to_string(UIControll::kDiamondContinuePrice);
    // The kill bar's fill runs from its inset to the same inset at the far end over one box.
    GameObject* killBar = screenObject("KillBar");
    GameObject* killFill = screenObject("imgCount");
    if (killBar && killFill && killBar->getComponent<UiRect>() && killFill->getComponent<UiRect>()) {
        // For example, a bar 300 wide with its fill inset by 10 leaves 300 - 2 x 10 = 280, which
        // makes 0.28 per kill. If either object or its rect is missing, killBarUnit keeps its
        // default.
        const float length = killBar->getComponent<UiRect>()->sizeDelta.x - 2 * killFill->getComponent<UiRect>()->anchoredPosition.x;
        gc.killBarUnit = length / kKillsPerGiftBox;
    }

    GameObject& director = world.create("LevelControll");
    auto& lc = director.addComponent<LevelControll>();
    // The returned lookup holds the map by reference, so it must not outlive `templates`. An
    // unknown name gives an empty ObjectRef and leaves the map unchanged.
    auto findIn = [](const std::map<std::string, GameObject*>& m) {
        return [&m](const std::string& name) -> ObjectRef {
            auto it = m.find(name);
            return it == m.end() ? ObjectRef{} : ObjectRef(it->second);
        };
    };
    LevelDataResult levels = loadLevelData(dataFile("levels.json"), findIn(templates.enemies), findIn(templates.bosses));
    for (const std::string& p : levels.problems) world.log().write(p);
    // No run on levels that cannot make one: it would be endless and empty, or crash on its draw.
    if (!levels.unusable.empty()) {
        // The function does not return here: the rest of the director is still wired, but with an
        // empty level list.
        world.quitWithError(levels.unusable);
        levels.levels.clear();
    }
    lc.LevelINFORs = std::move(levels.levels);
    lc.BossINFORs = std::move(levels.bosses);
    // The order fixes each point's index: centre first, then the outer pair, then the inner pair.
    // At y 6.5 they lie just inside the top border, which begins at 7.
    const float spawnX[] = {0, -1.6f, 1.6f, -0.8f, 0.8f};
    for (float x : spawnX) {
        GameObject& sp = world.create("SpawnPoint", &director);
        sp.localPosition = {x, 6.5f, 0};
        lc.spawnPoints.push_back(&sp);
    }
    lc.Cloud = templates.fx.cloud;
    // The indicator is attached by the screen file's component list, so it exists only after the
    // screens have loaded.
    if (GameObject* levelBar = screenObject("LevelBar")) lc.statusIndicate = levelBar->getComponent<StatusIndicator>();
    static_cast<WaveTuning&>(lc) = t.waves;
}

}  // namespace scenes
