/*
 * Assembles a world that is ready for its first scene load. makeWorld applies the seed, log and
 * screen settings, adds one source of input, then the systems that every run shares, and registers
 * the scenes last. The order of the addSystem calls is the frame order, so moving one changes what
 * the later systems see in a frame.
 */
#include "app/world_setup.h"

#include <filesystem>
#include <optional>

#include "app/autopilot.h"
#include "app/journey.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/run_figures.h"
#include "platform/audio_system.h"
#include "platform/content_root.h"
#include "platform/data_dir.h"
#include "platform/physics_system.h"
#include "platform/sdl_input.h"
#include "platform/store_system.h"
#include "platform/tween.h"
#include "platform/ui_system.h"
#include "scenes/scenes.h"

namespace app {

std::string dataFile(const std::string& name) { return engine::contentPath("data/" + name); }
std::string assetRoot() { return engine::contentPath("assets"); }

std::unique_ptr<engine::World> makeWorld(const WorldSetup& setup) {
    auto world = std::make_unique<engine::World>();
    engine::World& w = *world;
    w.random().reseed(setup.seed);
    w.log().setEcho(setup.echoLog);
    w.screen() = {setup.screenWidth, setup.screenHeight, 1};
    // Looks both systems up at each click, because the input systems that hold this function are
    // added before the UiSystem exists. A click is noted for the recorder, if there is one, even
    // when no button takes it.
    auto clickByName = [](engine::World& world, const std::string& name) {
        if (auto* recorder = world.system<ReplayRecorder>()) recorder->noteClick(name);
        auto* ui = world.system<engine::UiSystem>();
        return ui && ui->clickButton(world, name);
    };
    // Playback is tested first, so it wins even when headless and autopilot are both set.
    if (setup.playback) {  // also in a window: a replay being watched plays its own input
        w.addSystem<ReplayPlayer>(*setup.playback, clickByName);
    } else if (setup.headless && setup.autopilot) {
        // An unknown skill name falls back to the casual player, and Journey below is given the
        // name of the model really in use, not the text from the setup.
        const PilotSkill skill = pilotSkillNamed(setup.botSkill).value_or(casualSkill());
        w.addSystem<Autopilot>(setup.seed, clickByName, skill);
        // The autopilot flies the runs; the journey plays the menu between them.
        w.addSystem<Journey>(setup.seed, skill.name);
    } else if (setup.headless) {
        w.addSystem<InputScriptPlayer>(setup.script, clickByName);
    } else {
        w.addSystem<engine::SdlInput>().openGamepad(dataFile("gamecontrollerdb.txt"));
    }
    w.addSystem<RunFigures>();
    w.addSystem<engine::PhysicsSystem>(engine::Vec2{0, -9.81f});
    w.addSystem<engine::UiSystem>();
    w.addSystem<engine::TweenSystem>();
    // A replay being watched is silent: at 2x and 4x its sounds would pile up.
    const bool silent = setup.headless || setup.playback;
    auto& audio = w.addSystem<engine::AudioSystem>(silent ? engine::AudioMixer::Mode::Silent : engine::AudioMixer::Mode::Device, &w.log());
    audio.loadCatalogue(dataFile("sounds.json"), w.log(), setup.musicInBackground);
    std::optional<std::filesystem::path> dir;
    // An empty string must leave dir unset, or dataDirectory would be handed an empty path instead
    // of no choice.
    if (!setup.dataDir.empty()) dir = setup.dataDir;
    w.addSystem<engine::StoreSystem>(engine::progressStorePath(engine::dataDirectory(dir)), &w.log());
    scenes::registerScenes(w);
    return world;
}

}  // namespace app
