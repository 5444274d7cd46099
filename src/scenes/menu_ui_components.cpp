#include "scenes/menu_ui_components.h"

#include "collection/buy_eggs.h"
#include "heroes/button_equip.h"
#include "heroes/buy_characters.h"
#include "heroes/scroll_view.h"
#include "heroes/up_grade.h"
#include "menus/light_rotate.h"
#include "menus/logo_anm.h"
#include "menus/start_screen_anm.h"
#include "platform/ui_screen.h"
#include "scenes/show_motion.h"

using namespace engine;

namespace scenes {

namespace {

// The sibling marker named by member `key`; a marker must come before the mover in the file,
// since the mover is made once its own node is built.
GameObject* siblingNamed(GameObject& o, JsonObjectReader& p, const char* key) {
    std::string name;
    if (!p.text(key, name, Need::Required)) return nullptr;
    GameObject* parent = o.parent();
    GameObject* marker = parent ? parent->findChild(name) : nullptr;
    if (!marker) p.problem(key, "no marker named " + name + " listed before " + o.name + " beside it");
    return marker;
}

// The direct child named by member `key`.
GameObject* childNamed(GameObject& o, JsonObjectReader& p, const char* key) {
    std::string name;
    if (!p.text(key, name, Need::Required)) return nullptr;
    GameObject* child = o.findChild(name);
    if (!child) p.problem(key, "no child named " + name + " under " + o.name);
    return child;
}

}  // namespace

void registerMenuUiComponents(UiScreenLoader& loader) {
    loader.registerComponent("LogoAnm", [](GameObject& o, JsonObjectReader& p) {
        auto& logo = o.addComponent<LogoAnm>();
        std::vector<float> scale;
        if (p.numbers("maxScale", scale, Range::any(), 2) && scale.size() == 2) logo.maxScale = {scale[0], scale[1], 1};
        p.flag("repeatable", logo.repeatable);
        p.number("speed", logo.speed);
        p.number("duration", logo.duration);
    });
    loader.registerComponent("LightRotate", [](GameObject& o, JsonObjectReader&) { o.addComponent<LightRotate>(); });
    loader.registerComponent("StartScreenAnm", [](GameObject& o, JsonObjectReader& p) {
        auto& slide = o.addComponent<StartScreenAnm>();
        slide.startPos = siblingNamed(o, p, "startPos");
        slide.endPos = siblingNamed(o, p, "endPos");
        p.flag("repeatable", slide.repeatable);
        p.number("speed", slide.speed);
    });
    loader.registerComponent("ShowMotion", [](GameObject& o, JsonObjectReader& p) {
        auto& m = o.addComponent<ShowMotion>();
        p.number("delay", m.delay);
        p.number("from", m.from);
        p.number("to", m.to);
        p.number("duration", m.duration);
        p.flag("overshoot", m.overshoot);
        p.flag("hideAtEnd", m.hideAtEnd);
    });
    loader.registerComponent("BuyEggs", [](GameObject& o, JsonObjectReader& p) {
        auto& buy = o.addComponent<BuyEggs>();
        p.integer("price", buy.price);
    });

    // The character shop: a hero's buy button, its choose button, an upgrade slot, the pager.
    loader.registerComponent("BuyCharacters", [](GameObject& o, JsonObjectReader& p) {
        auto& buy = o.addComponent<BuyCharacters>();
        p.integer("price", buy.price, Range::atLeast(0), Need::Required);
        p.integer("index", buy.index, Range::between(1, 8), Need::Required);
    });
    loader.registerComponent("ButtonEquip", [](GameObject& o, JsonObjectReader& p) {
        auto& equip = o.addComponent<ButtonEquip>();
        p.integer("index", equip.index, Range::between(0, 8), Need::Required);
        equip.euipped = childNamed(o, p, "euipped");
        equip.txtChoosing = childNamed(o, p, "txtChoosing");
    });
    loader.registerComponent("UpGrade", [](GameObject& o, JsonObjectReader& p) {
        auto& up = o.addComponent<UpGrade>();
        p.text("nameCharacter", up.nameCharacter, Need::Required);
    });
    loader.registerComponent("ScrollView", [](GameObject& o, JsonObjectReader& p) {
        auto& pager = o.addComponent<ScrollView>();
        pager.btnLeft = siblingNamed(o, p, "btnLeft");
        pager.btnRight = siblingNamed(o, p, "btnRight");
        p.integer("panOffsett", pager.panOffsett);
        p.number("snapSpeed", pager.snapSpeed, Range::atLeast(0));
        p.flag("scroll", pager.arrowScroll);
    });
}

}  // namespace scenes
