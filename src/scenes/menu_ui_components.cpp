#include "scenes/menu_ui_components.h"

#include "collection/buy_eggs.h"
#include "menus/light_rotate.h"
#include "menus/logo_anm.h"
#include "menus/start_screen_anm.h"
#include "platform/ui_screen.h"
#include "scenes/show_motion.h"

using namespace engine;
using Json = nlohmann::ordered_json;

namespace scenes {

namespace {

using Problem = std::function<void(const std::string&)>;

// Reads `key` when present; a wrong type is reported and leaves `out` alone.
template <class T>
void read(const Json& p, const char* key, T& out, const Problem& problem) {
    auto it = p.find(key);
    if (it == p.end()) return;
    try {
        out = it->get<T>();
    } catch (const Json::exception&) {
        problem(std::string(key) + ": wrong type");
    }
}

void onlyKeys(const Json& p, std::initializer_list<const char*> keys, const Problem& problem) {
    for (auto it = p.begin(); it != p.end(); ++it) {
        bool known = it.key() == "type";
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) problem(it.key() + ": unknown member");
    }
}

}  // namespace

void registerMenuUiComponents(UiScreenLoader& loader) {
    loader.registerComponent("LogoAnm", [](GameObject& o, const Json& p, const Problem& problem) {
        onlyKeys(p, {"maxScale", "repeatable", "speed", "duration"}, problem);
        auto& logo = o.addComponent<LogoAnm>();
        std::vector<float> scale;
        read(p, "maxScale", scale, problem);
        if (scale.size() == 2) logo.maxScale = {scale[0], scale[1], 1};
        else if (!scale.empty()) problem("maxScale: expected [x, y]");
        read(p, "repeatable", logo.repeatable, problem);
        read(p, "speed", logo.speed, problem);
        read(p, "duration", logo.duration, problem);
    });
    loader.registerComponent("LightRotate", [](GameObject& o, const Json& p, const Problem& problem) {
        onlyKeys(p, {}, problem);
        o.addComponent<LightRotate>();
    });
    loader.registerComponent("StartScreenAnm", [](GameObject& o, const Json& p, const Problem& problem) {
        onlyKeys(p, {"startPos", "endPos", "repeatable", "speed"}, problem);
        auto& slide = o.addComponent<StartScreenAnm>();
        std::string from, to;
        read(p, "startPos", from, problem);
        read(p, "endPos", to, problem);
        GameObject* parent = o.parent();
        GameObject* a = parent ? parent->findChild(from) : nullptr;
        GameObject* b = parent ? parent->findChild(to) : nullptr;
        if (!a || !b) problem("startPos and endPos name markers listed before it beside it");
        slide.startPos = a;
        slide.endPos = b;
        read(p, "repeatable", slide.repeatable, problem);
        read(p, "speed", slide.speed, problem);
    });
    loader.registerComponent("ShowMotion", [](GameObject& o, const Json& p, const Problem& problem) {
        onlyKeys(p, {"delay", "from", "to", "duration", "overshoot", "hideAtEnd"}, problem);
        auto& m = o.addComponent<ShowMotion>();
        read(p, "delay", m.delay, problem);
        read(p, "from", m.from, problem);
        read(p, "to", m.to, problem);
        read(p, "duration", m.duration, problem);
        read(p, "overshoot", m.overshoot, problem);
        read(p, "hideAtEnd", m.hideAtEnd, problem);
    });
    loader.registerComponent("BuyEggs", [](GameObject& o, const Json& p, const Problem& problem) {
        onlyKeys(p, {"price"}, problem);
        auto& buy = o.addComponent<BuyEggs>();
        read(p, "price", buy.price, problem);
    });
}

}  // namespace scenes
