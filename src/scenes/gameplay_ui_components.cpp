#include "scenes/gameplay_ui_components.h"

#include <string>

#include "platform/animator.h"
#include "platform/ui_screen.h"
#include "run/status_indicator.h"
#include "run/text_score.h"

using namespace engine;
using Json = nlohmann::ordered_json;

namespace scenes {

namespace {

using Problem = std::function<void(const std::string&)>;

void onlyMembers(const Json& p, std::initializer_list<const char*> allowed, const Problem& problem) {
    for (auto it = p.begin(); it != p.end(); ++it) {
        bool known = it.key() == "type";
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) problem(it.key() + ": unknown member");
    }
}

// A direct child named by member `key`; nullptr (and a problem) when it names none.
GameObject* childNamed(GameObject& o, const Json& p, const char* key, const Problem& problem) {
    auto it = p.find(key);
    if (it == p.end()) return nullptr;
    if (!it->is_string()) {
        problem(std::string(key) + ": expected a child's name");
        return nullptr;
    }
    GameObject* child = o.findChild(it->get<std::string>());
    if (!child) problem(std::string(key) + ": " + o.name + " has no child named " + it->get<std::string>());
    return child;
}

bool flag(const Json& p, const char* key, const Problem& problem) {
    auto it = p.find(key);
    if (it == p.end()) return false;
    if (!it->is_boolean()) {
        problem(std::string(key) + ": expected true or false");
        return false;
    }
    return it->get<bool>();
}

// [[t, x, y], ...] into a track; a problem for anything else.
Track<Vec2> keys(const Json& state, const char* key, const std::string& where, const Problem& problem) {
    Track<Vec2> track;
    auto it = state.find(key);
    if (it == state.end()) return track;
    bool ok = it->is_array();
    for (size_t i = 0; ok && i < it->size(); ++i) {
        const Json& k = (*it)[i];
        ok = k.is_array() && k.size() == 3 && k[0].is_number() && k[1].is_number() && k[2].is_number();
        if (ok) track.push_back({k[0].get<float>(), {k[1].get<float>(), k[2].get<float>()}});
    }
    if (!ok) {
        problem(where + "." + key + ": expected [[time, x, y], ...]");
        track.clear();
    }
    return track;
}

void makeStatusIndicator(GameObject& o, const Json& p, const Problem& problem) {
    onlyMembers(p, {"fill", "blink", "boss", "countTime", "enemy"}, problem);
    auto& s = o.addComponent<StatusIndicator>();
    s.healthBarRect = childNamed(o, p, "fill", problem);
    s.barImage = childNamed(o, p, "blink", problem);
    s.isBoss = flag(p, "boss", problem);
    s.isCountTime = flag(p, "countTime", problem);
    s.isEnemy = flag(p, "enemy", problem);
    if (!s.healthBarRect) problem("fill: a bar needs the child it fills");
}

void makeTextScore(GameObject& o, const Json& p, const Problem& problem) {
    onlyMembers(p, {"fade"}, problem);
    auto& t = o.addComponent<TextScore>();
    if (auto it = p.find("fade"); it != p.end()) {
        if (it->is_number()) t.fadeDirat = it->get<float>();
        else problem("fade: expected seconds");
    }
}

void makeAnimator(GameObject& o, const Json& p, const Problem& problem) {
    onlyMembers(p, {"states"}, problem);
    auto it = p.find("states");
    if (it == p.end() || !it->is_array() || it->empty()) {
        problem("states: expected a list of states");
        return;
    }
    auto& anim = o.addComponent<Animator>();
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& s = (*it)[i];
        const std::string where = "states[" + std::to_string(i) + "]";
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            problem(where + ": expected {\"name\": ...}");
            continue;
        }
        onlyMembers(s, {"name", "loop", "position", "scale"}, [&](const std::string& what) { problem(where + "." + what); });
        AnimationState state{s["name"].get<std::string>(), {}, true, {}};
        if (auto loop = s.find("loop"); loop != s.end()) {
            if (loop->is_boolean()) state.loop = loop->get<bool>();
            else problem(where + ".loop: expected true or false");
        }
        state.clip.position = keys(s, "position", where, problem);
        state.clip.scale = keys(s, "scale", where, problem);
        anim.addState(std::move(state));
    }
}

}  // namespace

void registerGameplayUiComponents(UiScreenLoader& loader) {
    loader.registerComponent("StatusIndicator", makeStatusIndicator);
    loader.registerComponent("TextScore", makeTextScore);
    loader.registerComponent("Animator", makeAnimator);
}

}  // namespace scenes
