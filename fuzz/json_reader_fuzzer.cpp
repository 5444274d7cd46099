// The one reader of the data files: any text, read the way the loaders read it, must give
// problems, never a crash, and a read that finds a problem must leave its target untouched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/json_reader.h"

using namespace engine;

namespace {

void readEverything(const JsonNode& node, int depth) {
    if (depth > 64) return;
    const nlohmann::json& v = node.value();
    JsonNode::shown(v);
    if (v.is_array()) {
        node.forEach([&](const JsonNode& element) { readEverything(element, depth + 1); });
        return;
    }
    JsonObjectReader r(node);
    if (!r.isObject()) return;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        // Each typed read, on a target holding a value it must keep after a problem.
        float f = 7.5f;
        if (!r.number(key, f, Range::between(-1e6, 1e6)) && f != 7.5f) std::abort();
        double d = -2;
        if (!r.number(key, d, Range::above(0, 1e9)) && d != -2) std::abort();
        int i = 42;
        if (!r.integer(key, i, Range::between(-5, 5)) && i != 42) std::abort();
        bool b = true;
        r.flag(key, b);
        std::string s = "kept";
        if (!r.text(key, s) && s != "kept") std::abort();
        r.nonEmptyText(key, s);
        r.oneOf(key, s, {"left", "right"});
        std::vector<float> numbers;
        r.numbers(key, numbers, Range::between(0, 1e9), 2);
        std::vector<std::string> texts;
        r.texts(key, texts);
        r.array(key, Need::Optional, 1);
        if (auto child = r.member(key)) readEverything(*child, depth + 1);
    }
    r.member("absent", Need::Required);
    r.finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    JsonFile file = JsonFile::fromText(text, "fuzz.json", problems);
    if (file.ok()) readEverything(file.root(), 0);
    else if (problems.empty()) std::abort();  // a file that cannot be read says why
    return 0;
}
