#include "scenes/ui_components.h"

#include "platform/ui_screen.h"
#include "scenes/ui_kit.h"

using namespace engine;
using Json = nlohmann::ordered_json;

namespace scenes {

void registerUiComponents(UiScreenLoader& loader) {
    loader.registerComponent("Pulse", [](GameObject& o, const Json& p, const auto& problem) {
        float amount = 0.06f, period = 1.2f;
        std::string flag;
        try {
            amount = p.value("amount", amount);
            period = p.value("period", period);
            flag = p.value("flag", flag);
        } catch (const Json::exception&) {
            problem("amount and period are numbers, flag a text");
        }
        ui::pulse(o, amount, period, flag);
    });
}

}  // namespace scenes
