// The world with every engine system the game runs on, put together in one place so that the
// program, the tests and the benchmarks run the same game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/replay.h"
#include "platform/world.h"

namespace app {

struct WorldSetup {
    uint64_t seed = 1;
    bool headless = true;           // silent audio; input comes from `script`
    std::string dataDir;            // empty: the user's data directory
    std::vector<ScriptCommand> script;
    bool autopilot = false;         // headless: the autopilot plays instead of the script
    std::string botSkill = "casual";  // the autopilot's player model: novice, casual or expert
    const Replay* playback = nullptr;  // this replay's input instead of any other, silent (outlives the world)
    int screenWidth = 1080, screenHeight = 1920;
    bool echoLog = false;
    bool musicInBackground = true;  // render the music tracks on a worker thread
};

// A world with, in frame order: the input backend (the script or the autopilot when headless,
// SDL events otherwise), the run's figures (RunFigures), physics, UI, tweens, audio with the sound catalogue of data/, and the progress
// store; the game's scenes registered. No scene is loaded yet.
std::unique_ptr<engine::World> makeWorld(const WorldSetup& setup);

// Where data/ and assets/ are.
std::string dataFile(const std::string& name);
std::string assetRoot();

}  // namespace app
