// The menu's screens: the frame in which one opens or closes must cost at most 2 ms.
//
// What a timed frame holds: the click (the button's handler runs at once, as the headless
// script's click does), the world's frame step that follows (starts, updates, tweens,
// coroutines, end-of-frame destruction, the store's commit) and the building of that frame's
// draw list (Renderer::collect: the canvas lays out every visible box as it emits, so this is
// the UI's layout pass too). Rasterising the list to pixels is left out; the renderer is made
// (offscreen) only because collecting goes through it.
//
// The menu is the one a player comes back to from a run (the start screen already passed),
// with the first run's lessons done, built as the menu tests build it. Every iteration opens
// the screen, lets it settle, closes it and lets the menu settle again; the open and the close
// benchmarks time their own frame of that same cycle (manual time). Counters: max_us is the
// slowest timed frame, first_us the first one of the world, settle_max_us the slowest frame
// of the transitions in between (tweens and fades, not timed), screen_draw_items the draw
// commands of the open screen. The CPU column counts the whole cycle.
//
// For reference: building the whole menu scene, and loading and binding its five screens.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/world_setup.h"
#include "collection/buy_eggs.h"
#include "collection/pet_detail.h"
#include "collection/pet_shop_controll.h"
#include "menus/shop_controll.h"
#include "menus/ui_controll.h"
#include "platform/audio_system.h"
#include "platform/canvas_mapping.h"
#include "platform/key_value_store.h"
#include "platform/renderer.h"
#include "platform/store_system.h"
#include "platform/ui_binding.h"
#include "platform/ui_canvas.h"
#include "platform/ui_elements.h"
#include "platform/ui_rect.h"
#include "platform/ui_screen.h"
#include "platform/ui_scroll_list.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "progress/storage_controller.h"
#include "scenes/menu_scene.h"
#include "scenes/menu_ui_components.h"
#include "scenes/screens.h"
#include "sound/audio_manager.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// A menu world on its own data directory, reached from a run, with `pets` pets stored.
class MenuBenchWorld {
public:
    // `plant` writes keys over the first launch's values before the menu is built again.
    explicit MenuBenchWorld(int pets = 0, const std::function<void(KeyValueStore&)>& plant = {}) {
        std::string pattern = (fs::temp_directory_path() / "skyguard-menu-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        app::WorldSetup setup;
        setup.dataDir = dir_.string();
        world = app::makeWorld(setup);
        world->log().setEcho(false);
        world->loadSceneNow("Menu");  // the first launch writes its values
        KeyValueStore& store = world->system<StoreSystem>()->store();
        store.setInt("Tutorial", 3);  // the lessons are behind the player
        if (StorageController* keeper = StorageController::instance)
            for (int i = 0; i < pets; ++i) keeper->addNewPet(1 + i % 45);
        if (plant) plant(store);
        store.commit();
        AudioManager::instance->isPlayed = true;
        world->loadSceneNow("Menu");

        RendererOptions ro;
        ro.spriteCache = std::string();  // nothing is rasterised here
        renderer = std::make_unique<Renderer>(setup.screenWidth, setup.screenHeight, ro);
        world->screen() = renderer->screen();
        seconds(3.5f);  // the clouds part, the hero glides in, Play fades in
    }
    ~MenuBenchWorld() {
        world.reset();
        renderer.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // One frame as the goal counts it; returns its seconds.
    double frame(const std::function<void()>& input = {}) {
        auto t0 = Clock::now();
        if (input) input();
        world->frame(kFrame);
        renderer->collect(*world, list);
        return secondsSince(t0);
    }
    // Untimed frames; returns the slowest.
    double seconds(float s) {
        double slowest = 0;
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) slowest = std::max(slowest, frame());
        return slowest;
    }
    bool click(const std::string& button) { return world->system<UiSystem>()->clickButton(*world, button); }
    // A UI element shown, or an object of the canvas active.
    bool up(const std::string& name) {
        if (UiElements::isShown(*world, name)) return true;
        std::function<bool(GameObject*)> search = [&](GameObject* o) {
            if (o->name == name) return o->activeInHierarchy();
            for (GameObject* c : o->children())
                if (search(c)) return true;
            return false;
        };
        GameObject* canvas = world->find("Canvas");
        return canvas && search(canvas);
    }

    std::unique_ptr<World> world;
    std::unique_ptr<Renderer> renderer;
    DrawList list;

private:
    fs::path dir_;
};

struct ScreenCase {
    const char* label;
    std::vector<const char*> path;  // buttons that lead to the screen's own button
    const char* open;
    const char* screen;  // a UI element or a canvas object
    const char* close;
    float openSettle, closeSettle;
};

const std::vector<ScreenCase>& screenCases() {
    static const std::vector<ScreenCase> cases = {
        {"CharacterShop", {}, "ButtonCharacterShop", "ShopCharacters", "ButtonExitCharacterShop", 0.4f, 0.6f},
        {"PetShop", {}, "ButtonPetShopLeft", "ShopPetLeft", "ButtonExitPetShopLeft", 0.4f, 0.6f},
        {"Shop", {}, "ButtonShopRight", "Shop", "ButtonExitShop", 0.4f, 0.6f},
        {"Settings", {}, "ButtonOpenSetting", "btnSettings", "ButtonCloseSetting", 0.4f, 0.6f},
        {"LuckySpin", {}, "ButtonOpenLuckySpin", "LuckySpin", "ButtonCloseLuckySpin", 0.4f, 0.6f},
        {"EggShop", {"ButtonPetShopLeft"}, "ButtonOpenShopEgg", "pnBuyEggs", "ButtonCloseShopEgg", 0.5f, 0.6f},
        {"EggDetail", {"ButtonPetShopLeft", "ButtonOpenShopEgg"}, "ButtonDetailCommonEgg", "pnDetailCommonEggs",
         "ButtonCloseDetailCommonEgg", 0.5f, 0.5f},
    };
    return cases;
}

enum class Timed { Open, Close };

void BM_MenuScreen(benchmark::State& state, const ScreenCase& c, int pets, Timed timed) {
    MenuBenchWorld m(pets);
    for (const char* step : c.path) {
        if (!m.click(step)) return state.SkipWithError((std::string("cannot press ") + step).c_str());
        m.seconds(0.6f);
    }
    double slowest = 0, first = -1, settleSlowest = 0;
    size_t screenItems = 0;
    for (auto _ : state) {
        bool opened = false, closed = false;
        const double openSeconds = m.frame([&] { opened = m.click(c.open); });
        settleSlowest = std::max(settleSlowest, m.seconds(c.openSettle));
        if (!opened || !m.up(c.screen)) return state.SkipWithError("the screen did not open");
        screenItems = m.list.ui.items.size() + m.list.world.items.size();
        const double closeSeconds = m.frame([&] { closed = m.click(c.close); });
        settleSlowest = std::max(settleSlowest, m.seconds(c.closeSettle));
        if (!closed || m.up(c.screen)) return state.SkipWithError("the screen did not close");
        const double mine = timed == Timed::Open ? openSeconds : closeSeconds;
        state.SetIterationTime(mine);
        slowest = std::max(slowest, mine);
        if (first < 0) first = mine;
    }
    state.counters["max_us"] = slowest * 1e6;
    state.counters["first_us"] = first * 1e6;
    state.counters["settle_max_us"] = settleSlowest * 1e6;
    state.counters["screen_draw_items"] = static_cast<double>(screenItems);
    state.counters["pets"] = StorageController::instance ? static_cast<double>(StorageController::instance->storageData.listPets.size()) : -1;
}

// BM_MenuScreen/Open/PetShop/pets:0 and so on; the pet shop, which shows the collection,
// also with 500 pets stored.
void registerScreenBenchmarks() {
    for (Timed timed : {Timed::Open, Timed::Close})
        for (const ScreenCase& c : screenCases())
            for (int pets : {0, 500}) {
                if (pets > 0 && std::string(c.label) != "PetShop") continue;
                const std::string name = std::string("BM_MenuScreen/") + (timed == Timed::Open ? "Open/" : "Close/") + c.label +
                                         "/pets:" + std::to_string(pets);
                benchmark::RegisterBenchmark(name.c_str(), [&c, pets, timed](benchmark::State& s) { BM_MenuScreen(s, c, pets, timed); })
                    ->UseManualTime()
                    ->Iterations(150)
                    ->Unit(benchmark::kMicrosecond);
            }
}

// --- the pet shop over a stored collection of 300 -------------------------------------------
//
// The collection is planted as the game stores it ("storageData", read when the menu is built),
// not added through the keeper, so the kinds and levels are as mixed as a long-kept nest's.
// Open: the frame of ButtonPetShopLeft's click, which builds the 300-button grid; at most 5 ms.
// Drag: every frame of a finger dragging the grid (down on a pet button, a move every frame, up);
// at most 1 ms each. Counters: median_us and max_us of the timed frames, goal_us.

constexpr int kPlantedPets = 300;
constexpr int kPetKinds = 45;
constexpr int kMaxPetLevel = 10;
constexpr int32_t kDamagePerFeeding = 20;
constexpr int32_t kPricePerFeeding = 50;

// Ids 1..300, kinds 1..45 in turn, levels 1..10 spread over them (damage and next feeding's
// price as those feedings left them), nothing equipped.
std::string plantedCollection(const std::vector<UpgradePet>& catalogue) {
    StorageData doc;
    for (int32_t id = 1; id <= kPlantedPets; ++id) {
        const int32_t kind = 1 + (id - 1) % kPetKinds;
        const int32_t level = 1 + (id * 7 + id / kPetKinds) % kMaxPetLevel;
        const UpgradePet& base = catalogue.at(static_cast<size_t>(kind));
        const int32_t feedings = std::max(0, level - base.level);
        doc.listPets.emplace_back(id, kind, base.damage + kDamagePerFeeding * feedings, level,
                                  base.foodLevel + kPricePerFeeding * feedings);
    }
    doc.count = kPlantedPets;
    return toCompactJson(doc);
}

void plantCollection(KeyValueStore& store) {
    const StorageController* keeper = StorageController::instance;
    if (!keeper || !keeper->listPetDetail) std::abort();  // the menu scene has no catalogue
    store.setString(GameData::STORAGE_DATA, plantedCollection(*keeper->listPetDetail));
}

struct FrameFigures {
    std::vector<double> seconds;
    void report(benchmark::State& state, double goalSeconds) {
        if (seconds.empty()) return;
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        state.counters["median_us"] = sorted[sorted.size() / 2] * 1e6;
        state.counters["max_us"] = sorted.back() * 1e6;
        state.counters["goal_us"] = goalSeconds * 1e6;
    }
};

// A finger fed to the world's input as a device's events are: after the headless backend has
// begun the frame (which ages the last frame's touches) and before the UI reads it.
class BenchFinger : public System {
public:
    void down(Vec2 canvasPoint) { next_ = {Phase::Down, canvasPoint}; }
    void moveTo(Vec2 canvasPoint) { next_ = {Phase::Move, canvasPoint}; }
    void up(Vec2 canvasPoint) { next_ = {Phase::Up, canvasPoint}; }

    void beginFrame(World& world) override {
        if (!next_) return;
        const Screen& s = world.screen();
        const Vec2 screen = CanvasMapping::forScreen(s.width, s.height).toScreen(next_->at);
        const Vec2 pixel{screen.x, static_cast<float>(s.height) - screen.y};
        Input& input = world.input();
        switch (next_->phase) {
            case Phase::Down: input.touchDown(0, pixel); break;
            case Phase::Move: input.touchMove(0, pixel); break;
            case Phase::Up: input.touchUp(0, pixel); break;
        }
        next_.reset();
    }

private:
    enum class Phase { Down, Move, Up };
    struct Event {
        Phase phase;
        Vec2 at;
    };
    std::optional<Event> next_;
};

// The menu with the planted collection, back from a run, the pet shop closed.
class PlantedPetShop {
public:
    PlantedPetShop() : m(0, plantCollection) {
        // The music tracks render on a worker thread for the first seconds; the timed frames
        // are the game thread's own work, so they wait for it to finish.
        const SoundCatalogue& sounds = m.world->system<AudioSystem>()->catalogue();
        for (size_t i = 0; i < sounds.size(); ++i) sounds.clip(i);
    }
    // Why the bench cannot go on, or empty.
    std::string fault() const {
        const StorageController* keeper = StorageController::instance;
        if (!keeper || keeper->storageData.listPets.size() != kPlantedPets) return "the planted collection was not read whole";
        return {};
    }
    GameObject* object(const std::string& name) const {
        std::function<GameObject*(GameObject*)> search = [&](GameObject* o) -> GameObject* {
            if (o->name == name) return o;
            for (GameObject* c : o->children())
                if (GameObject* hit = search(c)) return hit;
            return nullptr;
        };
        GameObject* canvas = m.world->find("Canvas");
        return canvas ? search(canvas) : nullptr;
    }
    bool gridIsWhole() const {
        GameObject* grid = object("PetStoragePos");
        return grid && grid->childCount() == kPlantedPets;
    }

    MenuBenchWorld m;
};

void BM_PetShop300Open(benchmark::State& state) {
    PlantedPetShop shop;
    if (std::string f = shop.fault(); !f.empty()) return state.SkipWithError(f.c_str());
    MenuBenchWorld& m = shop.m;
    FrameFigures figures;
    for (auto _ : state) {
        bool opened = false;
        const double openSeconds = m.frame([&] { opened = m.click("ButtonPetShopLeft"); });
        state.SetIterationTime(openSeconds);
        figures.seconds.push_back(openSeconds);
        m.seconds(0.4f);
        if (!opened || !m.up("ShopPetLeft")) return state.SkipWithError("the pet shop did not open");
        if (!shop.gridIsWhole()) return state.SkipWithError("the grid does not hold the 300 pets");
        bool closed = false;
        m.frame([&] { closed = m.click("ButtonExitPetShopLeft"); });
        m.seconds(0.6f);
        if (!closed || m.up("ShopPetLeft")) return state.SkipWithError("the pet shop did not close");
    }
    figures.report(state, 5e-3);
    state.counters["first_us"] = figures.seconds.front() * 1e6;
}
BENCHMARK(BM_PetShop300Open)->UseManualTime()->Iterations(100)->Unit(benchmark::kMicrosecond);

// Strokes of 460 canvas px over the viewport, one move of 20 px a frame; the grid is walked
// down to its end and back up again, a stroke at a time. One iteration is one frame.
void BM_PetShop300Drag(benchmark::State& state) {
    constexpr float kStroke = 460, kStep = 20;
    constexpr int kMoves = static_cast<int>(kStroke / kStep);
    PlantedPetShop shop;
    if (std::string f = shop.fault(); !f.empty()) return state.SkipWithError(f.c_str());
    MenuBenchWorld& m = shop.m;
    BenchFinger& finger = m.world->addSystem<BenchFinger>();
    if (!m.click("ButtonPetShopLeft")) return state.SkipWithError("the pet shop did not open");
    m.seconds(0.6f);
    GameObject* view = shop.object("StorageView");
    UiScrollList* list = view ? view->getComponent<UiScrollList>() : nullptr;
    if (!list || !shop.gridIsWhole()) return state.SkipWithError("no storage view with the 300 pets");
    const Rect viewport = view->getComponent<UiRect>()->rect();
    const float x = (viewport.min.x + viewport.max.x) / 2;
    const float lowY = viewport.max.y - 60, highY = lowY - kStroke;  // canvas y runs down

    FrameFigures figures;
    int step = 0;        // 0 down, 1..kMoves moves, kMoves + 1 up
    bool upward = true;  // the finger goes up: the grid scrolls towards its end
    float strokeStart = 0;
    int strokes = 0;
    for (auto _ : state) {
        const float fromY = upward ? lowY : highY, toY = upward ? highY : lowY;
        const float y = fromY + (toY - fromY) * static_cast<float>(std::min(step, kMoves)) / kMoves;
        if (step == 0) strokeStart = list->offset();
        const double seconds = m.frame([&] {
            if (step == 0) finger.down({x, y});
            else if (step <= kMoves) finger.moveTo({x, y});
            else finger.up({x, y});
        });
        state.SetIterationTime(seconds);
        figures.seconds.push_back(seconds);
        if (++step <= kMoves + 1) continue;

        step = 0;
        ++strokes;
        m.frame();  // the lifted finger leaves
        const float moved = list->offset() - strokeStart;
        if ((upward ? moved : -moved) < kStroke / 2 || list->offset() < 0 || list->offset() > list->maxOffset())
            return state.SkipWithError("the grid did not follow the finger");
        if (m.up("PetDetail")) return state.SkipWithError("the drag opened a pet instead of scrolling");
        if (upward && list->offset() + moved > list->maxOffset()) upward = false;
        else if (!upward && list->offset() + moved < 0) upward = true;
    }
    figures.report(state, 1e-3);
    state.counters["strokes"] = strokes;
    state.counters["max_offset"] = list->maxOffset();
    state.counters["draw_items"] = static_cast<double>(m.list.ui.items.size() + m.list.world.items.size());
}
BENCHMARK(BM_PetShop300Drag)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);

// A menu frame with nothing pressed, for comparison with the frames above.
void BM_MenuIdleFrame(benchmark::State& state) {
    MenuBenchWorld m;
    for (auto _ : state) state.SetIterationTime(m.frame());
    state.counters["draw_items"] = static_cast<double>(m.list.ui.items.size() + m.list.world.items.size());
}
BENCHMARK(BM_MenuIdleFrame)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

// The whole menu scene built again over itself: the old one unloaded, every object, the
// controllers' start-up reads of the store and the five screens loaded and bound.
void BM_MenuSceneLoad(benchmark::State& state) {
    MenuBenchWorld m;
    for (auto _ : state) m.world->loadSceneNow("Menu");
}
BENCHMARK(BM_MenuSceneLoad)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The menu's screens loaded under a canvas of their own and, with range(0) = 1, bound to
// the live controllers and the egg boxes, as the scene does; the canvas is removed untimed.
void BM_MenuScreensBuild(benchmark::State& state) {
    const bool bind = state.range(0) != 0;
    MenuBenchWorld m;
    UIControll& uic = *UIControll::instance;
    ShopControll& shop = *ShopControll::instance;
    PetShopControll& pets = *PetShopControll::instance;
    PetDetail& detail = *PetDetail::instance;
    size_t objects = 0;
    for (auto _ : state) {
        GameObject& canvas = m.world->create("BenchCanvas");
        canvas.addComponent<UiCanvas>().sortingLayer = 101;
        if (bind) {
            UiBinder binder;
            binder.add(uic, "UIControll").add(shop, "ShopControll").add(pets, "PetShopControll").add(detail, "PetDetail");
            scenes::loadMenuScreens(*m.world, canvas, binder);
        } else {
            UiScreenLoader loader = scenes::screenLoader(*m.world);
            scenes::registerMenuUiComponents(loader);
            for (const std::string& name : scenes::menuScreenFiles()) loader.load(name, canvas);
        }
        state.PauseTiming();
        objects = 0;
        std::function<void(GameObject*)> count = [&](GameObject* o) {
            ++objects;
            for (GameObject* c : o->children()) count(c);
        };
        count(&canvas);
        m.world->destroyImmediate(&canvas);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_MenuScreensBuild)->ArgName("bind")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    registerScreenBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
