// The headless input script: any text is a script or one "file:line: problem", never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    app::ScriptParseResult r = app::parseInputScript(text, "fuzz.txt");
    if (!r.error.empty()) {
        if (r.error.rfind("fuzz.txt:", 0) != 0) std::abort();
        return 0;
    }
    for (size_t i = 1; i < r.commands.size(); ++i)
        if (r.commands[i].at < r.commands[i - 1].at) std::abort();  // played in time order
    return 0;
}
