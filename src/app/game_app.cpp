#include "app/game_app.h"

#include <fstream>
#include <iostream>

#include "app/input_script.h"
#include "app/state_dump.h"
#include "platform/world.h"
#include "scenes/scenes.h"

namespace app {

int runGame(const Options& options) {
    engine::World world;
    world.random().reseed(options.seed);
    world.log().setEcho(!options.quiet);
    if (!options.scriptPath.empty()) {
        std::ifstream in(options.scriptPath);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto parsed = parseInputScript(text, options.scriptPath);
        if (!parsed.error.empty()) {
            std::cerr << "error: " << parsed.error << "\n";
            return 2;
        }
        world.addSystem<InputScriptPlayer>(std::move(parsed.commands), nullptr);
    }
    scenes::registerScenes(world);
    world.loadSceneNow(options.scene);
    int64_t frames = options.frames ? *options.frames : static_cast<int64_t>((options.seconds ? *options.seconds : 10.0) * 60 + 0.5);
    for (int64_t i = 0; i < frames && !world.quitRequested(); ++i) world.frame(1.0f / 60.0f);
    if (!options.dumpPath.empty()) {
        std::ofstream out(options.dumpPath);
        out << dumpWorld(world).dump(2) << "\n";
    }
    return 0;
}

}  // namespace app
