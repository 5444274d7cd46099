// The heaviest moment of a run, simulated (no drawing) on one core: the hero at gun level 19
// with the spread skill on, two shooting pets, 60 enemies on their paths and 2000 enemy
// shots live, the hero dragged through it all. Goal: at most 2 ms a frame for the game's
// simulation; a second case adds the autopilot's look-ahead, which soak runs pay for.
//
// Everything comes from the run scene's own templates. Shots that leave or hit are topped up
// between frames (outside the timing) so the count holds. Enemies fire with whatever guns their
// templates carry; the shots are the templates tagged "BulletBoss" (the fireball shot while
// there are none), given a downward velocity when they have a body.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/world_setup.h"
#include "platform/rigidbody.h"
#include "platform/store_system.h"
#include "player/player_controll.h"
#include "progress/game_data.h"
#include "run/game_controll.h"
#include "run/level_controll.h"
#include "weapons/gun.h"
#include "weapons/gun_player.h"

using namespace engine;

namespace {

constexpr int kEnemies = 60;
constexpr int kShots = 2000;
constexpr int kGunLevel = 19;

std::vector<GameObject*> rootTemplates(World& world, const std::string& tag) {
    std::vector<GameObject*> out;
    world.forEachObject([&](GameObject& o) {
        if (o.tag == tag && !o.activeSelf() && !o.parent()) out.push_back(&o);
    });
    return out;
}

// Pet kinds whose template carries a gun.
std::vector<int> shootingPets(const GameControll& run) {
    std::vector<int> kinds;
    for (size_t i = 1; i < run.listPet.size(); ++i)
        if (GameObject* t = run.listPet[i].get(); t && t->getComponentInChildren<Gun>(true)) kinds.push_back(static_cast<int>(i));
    return kinds;
}

struct HeavyMoment {
    std::unique_ptr<World> world;
    std::vector<GameObject*> shotTemplates;
    std::vector<ObjectRef> shots;
    int petsShooting = 0;

    bool scriptedFinger = false;
    int frame = 0;

    explicit HeavyMoment(bool autopilot) : scriptedFinger(!autopilot) {
        app::WorldSetup setup;
        setup.autopilot = autopilot;
        setup.botSkill = "expert";
        setup.dataDir = (std::filesystem::temp_directory_path() / "skyguard-bench-combat").string();
        std::filesystem::remove_all(setup.dataDir);
        world = app::makeWorld(setup);
        world->loadSceneNow("GamePlay");
        KeyValueStore& store = world->system<StoreSystem>()->store();
        store.setInt(GameData::TUTORIAL, 1);
        store.setInt(GameData::INDEX_SELECTED, 0);
        store.setInt("PlayerOneSkill", kGunLevel);
        const std::vector<int> pets = shootingPets(*GameControll::instance);
        if (!pets.empty()) {
            store.setInt(GameData::PETLEFT_INDEX, pets.front());
            store.setInt(GameData::PETRIGHT_INDEX, pets.back());
        }
        seconds(1.5f);  // the fly-in
        LevelControll::instance->enabled = false;      // hold the enemy count
        GameControll::instance->healthEnemy = 1e9f;   // enemies survive the hero's fire
        PlayerControll::_remainingLives = 1 << 30;     // and the hero survives theirs
        if (PlayerControll::instance) PlayerControll::instance->useSkillD();
        for (Gun* g : world->findComponents<Gun>())
            if (g->StartGame) ++petsShooting;

        std::vector<GameObject*> enemies = rootTemplates(*world, "Enemy");
        for (int i = 0; i < kEnemies && !enemies.empty(); ++i)
            world->instantiate(*enemies[static_cast<size_t>(i) % enemies.size()], {0, 6.3f, 0}, 0);
        shotTemplates = rootTemplates(*world, "BulletBoss");
        if (shotTemplates.empty()) shotTemplates = rootTemplates(*world, "FireBall");
        shots.resize(kShots);
        topUpShots();
        seconds(2);  // the enemies onto the screen
    }

    // Without the autopilot a finger circles slowly over the lower screen, keeping the drag busy.
    void step() {
        if (scriptedFinger) {
            Input& in = world->input();
            in.beginFrame();
            const float a = static_cast<float>(frame) * 0.05f;
            const Vec2 at{540 + 300 * std::cos(a), 400 + 150 * std::sin(a)};
            if (in.touchCount() == 0) in.touchDown(0, at);
            else in.touchMove(0, at);
        }
        ++frame;
        world->frame(1.0f / 60);
    }

    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) step();
    }

    void topUpShots() {
        if (shotTemplates.empty()) return;
        Random& r = world->random();
        for (size_t i = 0; i < shots.size(); ++i) {
            if (GameObject* s = shots[i].get(); s && s->activeInHierarchy()) continue;
            const GameObject& templ = *shotTemplates[i % shotTemplates.size()];
            GameObject& s = world->pool().spawn(templ, {r.range(-2.7f, 2.7f), r.range(-4.5f, 6.5f), 0}, 180);
            if (auto* body = s.getComponent<Rigidbody2D>()) body->setVelocity({r.range(-0.5f, 0.5f), -r.range(2.0f, 5.0f)});
            shots[i] = &s;
        }
    }

    int liveShots() const {
        int n = 0;
        for (const ObjectRef& s : shots) n += s && s->activeInHierarchy();
        return n;
    }
};

}  // namespace

// state.range(0): 1 with the autopilot flying (its look-ahead included in the time), 0 with a
// scripted finger (the game's simulation alone).
static void BM_HeavyCombatFrame(benchmark::State& state) {
    HeavyMoment m(state.range(0) != 0);
    for (auto _ : state) {
        m.step();
        state.PauseTiming();
        m.topUpShots();
        state.ResumeTiming();
    }
    state.counters["shots_live"] = m.liveShots();
    state.counters["enemies"] = static_cast<double>(m.world->findAllWithTag("Enemy").size());
    state.counters["pets_shooting"] = m.petsShooting;
    state.counters["hero_bullets"] = static_cast<double>(m.world->findAllWithTag("Bullet").size());
    state.counters["gun_level"] = GameControll::instance ? GameControll::instance->levelSkill : -1;
}
BENCHMARK(BM_HeavyCombatFrame)->ArgName("autopilot")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

BENCHMARK_MAIN();
