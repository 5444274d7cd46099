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
#include <string>
#include <vector>

#include "app/world_setup.h"
#include "collection/buy_eggs.h"
#include "collection/pet_shop_controll.h"
#include "menus/shop_controll.h"
#include "menus/ui_controll.h"
#include "platform/key_value_store.h"
#include "platform/renderer.h"
#include "platform/store_system.h"
#include "platform/ui_binding.h"
#include "platform/ui_canvas.h"
#include "platform/ui_elements.h"
#include "platform/ui_screen.h"
#include "platform/ui_system.h"
#include "platform/world.h"
#include "progress/storage_controller.h"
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
    explicit MenuBenchWorld(int pets = 0) {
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

// The menu's five screens loaded under a canvas of their own and, with range(0) = 1, bound to
// the live controllers and the egg boxes, as the scene does; the canvas is removed untimed.
void BM_MenuScreensBuild(benchmark::State& state) {
    const bool bind = state.range(0) != 0;
    MenuBenchWorld m;
    UIControll& uic = *UIControll::instance;
    ShopControll& shop = *ShopControll::instance;
    PetShopControll& pets = *PetShopControll::instance;
    size_t objects = 0;
    for (auto _ : state) {
        GameObject& canvas = m.world->create("BenchCanvas");
        canvas.addComponent<UiCanvas>().sortingLayer = 101;
        UiScreenLoader loader = scenes::screenLoader(*m.world);
        scenes::registerMenuUiComponents(loader);
        if (bind) {
            UiBinder binder;
            binder.add(uic, "UIControll").add(shop, "ShopControll").add(pets, "PetShopControll");
            auto addEggBoxes = [](const std::vector<UiScreen>& screens, UiBinder& b) {
                for (const UiScreen& s : screens)
                    for (GameObject* root : s.roots) {
                        std::vector<BuyEggs*> boxes;
                        root->getComponentsInChildren(boxes, true);
                        for (BuyEggs* box : boxes) b.add(*box, "BuyEggs");
                    }
            };
            scenes::loadScreens(loader, canvas, {"menu_start", "menu_main", "pet_shop", "open_egg", "menu_panels"}, binder, nullptr,
                                addEggBoxes);
        } else {
            for (const char* name : {"menu_start", "menu_main", "pet_shop", "open_egg", "menu_panels"}) loader.load(name, canvas);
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
