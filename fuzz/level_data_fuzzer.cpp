// The level file: any text gives levels, bosses and problems, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/world.h"
#include "run/level_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::World* world = [] {
        auto* w = new engine::World;
        w->log().setEcho(false);
        w->create("Scout");
        w->create("BossCrab");
        return w;
    }();
    auto lookup = [](const std::string& name) -> engine::ObjectRef { return world->find(name); };
    std::string text(reinterpret_cast<const char*>(data), size);
    parseLevelData(text, "data/levels.json", lookup, lookup);
    return 0;
}
