/*
 * Teaches a UiScreenLoader the component types that the menu's screen files may name. Each
 * registration pairs a type name with a factory, which adds the component to the object being
 * built and fills its fields from the JSON members. References to other objects are written as
 * names and looked up at that moment, so the object meant must already exist. A name that finds
 * nothing is reported through the reader, and the component stays on its object without that
 * reference. Registration has to come before loading a screen that uses these types.
 */
#include "scenes/menu_ui_components.h"

#include <functional>
#include <string>

#include "collection/buy_eggs.h"
#include "collection/pet_card.h"
#include "menus/diamond_reward.h"
#include "menus/eggs_reward.h"
#include "menus/food_reward.h"
#include "heroes/button_equip.h"
#include "heroes/buy_characters.h"
#include "heroes/scroll_view.h"
#include "heroes/up_grade.h"
#include "menus/light_rotate.h"
#include "menus/locked_tap.h"
#include "menus/lucky_spin.h"
#include "menus/logo_anm.h"
#include "menus/money_reward.h"
#include "menus/picture_caption.h"
#include "menus/price_look.h"
#include "menus/start_screen_anm.h"
#include "menus/tab_look.h"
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
    // An object without a parent has no siblings, so it ends in the same problem as a wrong name.
    GameObject* marker = parent ? parent->findChild(name) : nullptr;
    if (!marker) p.problem(key, "no marker named " + name + " listed before " + o.name + " beside it");
    return marker;
}

// The direct child named by member `key`, or a problem.
GameObject* childNamed(GameObject& o, JsonObjectReader& p, const char* key) {
    std::string name;
    // Without a usable name there is nothing to look up, so the "no child" problem is not added as
    // well.
    if (!p.text(key, name, Need::Required)) return nullptr;
    GameObject* child = o.findChild(name);
    if (!child) p.problem(key, "no child named " + name + " under " + o.name);
    return child;
}

// Searches depth first and returns the first match, or null; `o` itself is not tested. A child's
// whole subtree is searched before the next child, so with children A (holding an X) and X, the X
// inside A is the one found. Names looked up this way should therefore be unique under `o`.
GameObject* descendantNamed(GameObject& o, const std::string& name) {
    for (GameObject* c : o.children()) {
        if (c->name == name) return c;
        if (GameObject* hit = descendantNamed(*c, name)) return hit;
    }
    return nullptr;
}

// A timed video reward on its card: the members name the card's button and timer text (its
// children) and the cool-down, under the reward's own field names.
template <class Reward>
void registerTimedReward(UiScreenLoader& loader, const char* type, const char* buttonKey, const char* waitKey, const char* textKey,
                         std::function<void(Reward&, JsonObjectReader&)> more = {}) {
    // The factory runs later, during loading, so it captures by copy. For the keys that copies
    // only the pointers: they must outlive the loader's use of them, as the string literals passed
    // below do.
    loader.registerComponent(type, [=](GameObject& o, JsonObjectReader& p) {
        auto& reward = o.addComponent<Reward>();
        reward.button = childNamed(o, p, buttonKey);
        reward.timerText = childNamed(o, p, textKey);
        // The upper limit comes to 604,800,000 ms.
        p.number(waitKey, reward.timeToWaitMs, Range::between(0, 7 * 24 * 3600 * 1000.0), Need::Required);  // a week at most
        // An empty std::function tests false, so a reward with no members of its own skips this;
        // calling it empty would throw.
        if (more) more(reward, p);
    });
}

}  // namespace

void registerMenuUiComponents(UiScreenLoader& loader) {
    // "caption": the sibling text (listed before), "captions": {sprite: words}.
    loader.registerComponent("PictureCaption", [](GameObject& o, JsonObjectReader& p) {
        auto& named = o.addComponent<PictureCaption>();
        named.caption = siblingNamed(o, p, "caption");
        auto table = p.object("captions", Need::Required);
        // Without a table the component stays, with its caption object set but no words added.
        if (!table) return;
        JsonObjectReader words(*table);
        // The keys are sprite names chosen by the screen file, so they are taken from the table
        // itself rather than from a fixed list. An entry whose text is refused is not stored, and
        // the loop goes on with the others.
        for (const auto& item : table->value().items()) {
            std::string text;
            if (words.nonEmptyText(item.key(), text, Need::Required)) named.captions[item.key()] = text;
        }
        words.finish();
    });
    loader.registerComponent("LogoAnm", [](GameObject& o, JsonObjectReader& p) {
        auto& logo = o.addComponent<LogoAnm>();
        std::vector<float> scale;
        // Both axes are needed: the size test keeps scale[1] within the vector, and z is fixed at
        // 1, so [1.2, 1.1] becomes {1.2, 1.1, 1}. Otherwise the component keeps its own maxScale.
        if (p.numbers("maxScale", scale, Range{}, 2) && scale.size() == 2) logo.maxScale = {scale[0], scale[1], 1};
        p.flag("repeatable", logo.repeatable);
        p.number("speed", logo.speed);
        p.number("duration", logo.duration);
    });
    loader.registerComponent("LightRotate", [](GameObject& o, JsonObjectReader&) { o.addComponent<LightRotate>(); });
    loader.registerComponent("StartScreenAnm", [](GameObject& o, JsonObjectReader& p) {
        auto& slide = o.addComponent<StartScreenAnm>();
        // Both markers are looked up even if the first is missing, so one load reports both
        // mistakes.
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
    loader.registerComponent("LuckySpin", [](GameObject& o, JsonObjectReader& p) {
        auto& spin = o.addComponent<LuckySpin>();
        p.number("timeToWaitSpinReward", spin.timeToWaitSpinReward);
        p.number("startTimeToMove", spin.startTimeToMove);
        p.integer("i", spin.i);
    });
    loader.registerComponent("BuyEggs", [](GameObject& o, JsonObjectReader& p) {
        auto& buy = o.addComponent<BuyEggs>();
        p.integer("price", buy.price, Range::between(0, 1000000));
    });
    registerTimedReward<FoodReward>(loader, "FoodReward", "btnFoodReward", "timeToWaitFoodReward", "FoodTimerText");
    registerTimedReward<DiamondReward>(loader, "DiamondReward", "btnDiamondReward", "timeToWaitDiamondReward", "DiamondTimerText");
    registerTimedReward<MoneyReward>(loader, "MoneyReward", "btnMoneyReward", "timeToWaitMoneyReward", "moneyTimerText");
    // getPet is read by the extra function, after the members that the four timed rewards share.
    registerTimedReward<EggsReward>(loader, "EggsReward", "btnEggReward", "timeToWaitEggReward", "EggTimerText",
                                    [](EggsReward& r, JsonObjectReader& p) { p.integer("getPet", r.getPet); });

    loader.registerComponent("PriceLook", [](GameObject& o, JsonObjectReader& p) {
        auto& look = o.addComponent<PriceLook>();
        // Money is the preset, and also what the choice below falls back to when the currency is
        // neither "food" nor "diamonds".
        std::string currency = "money", text;
        p.oneOf("currency", currency, {"money", "food", "diamonds"});
        look.currency = currency == "food" ? Shortfall::Food : currency == "diamonds" ? Shortfall::Diamond : Shortfall::Money;
        if (!p.text("priceText", text, Need::Required)) return;
        // The price is the button's own text, or one beside it on its card.
        GameObject* t = descendantNamed(o, text);
        // The object's own subtree is searched first, so several cards can use the same text name
        // without taking each other's. This wider search covers everything under the parent,
        // including what lies inside siblings, and takes the first match.
        if (!t && o.parent()) t = descendantNamed(*o.parent(), text);
        if (t) look.priceText = t;
        else p.problem("priceText", "no object named " + text + " under " + o.name + " or beside it");
    });

    loader.registerComponent("PetCard", [](GameObject& o, JsonObjectReader& p) {
        auto& card = o.addComponent<PetCard>();
        // Each pair joins a JSON key to the address of the card field it fills, so `*ref = c`
        // under "grade" sets card.grade. Only the first entry spells out std::pair; it gives the
        // list its type, which the others convert to, so the three fields must share one type.
        for (auto [key, ref] : {std::pair{"name", &card.name}, {"grade", &card.grade}, {"damage", &card.damage}}) {
            std::string child;
            // Goes on to the next key instead of returning, so one bad name does not leave the
            // other fields unfilled.
            if (!p.text(key, child, Need::Required)) continue;
            if (GameObject* c = descendantNamed(o, child)) *ref = c;
            else p.problem(key, "no object named " + child + " under " + o.name);
        }
    });
    loader.registerComponent("LockedTapAnswer", [](GameObject& o, JsonObjectReader&) { o.addComponent<LockedTapAnswer>(); });
    loader.registerComponent("TabLook", [](GameObject& o, JsonObjectReader& p) {
        auto& tab = o.addComponent<TabLook>();
        std::string marker;
        // The marker is optional: an absent or empty name leaves the tab without one and is no
        // problem, while a name that matches nothing is reported below.
        if (!p.text("marker", marker) || marker.empty()) return;
        if (GameObject* m = descendantNamed(o, marker)) tab.marker = m;
        else p.problem("marker", "no object named " + marker + " under " + o.name);
    });

    // The character shop: a hero's buy button, its choose button, an upgrade slot, the pager.
    loader.registerComponent("BuyCharacters", [](GameObject& o, JsonObjectReader& p) {
        auto& buy = o.addComponent<BuyCharacters>();
        p.integer("price", buy.price, Range::between(0, 1000000), Need::Required);
        // The range starts at 1 here but at 0 for ButtonEquip, so index 0 can have a choose button
        // but no buy button.
        p.integer("index", buy.index, Range::between(1, 8), Need::Required);
    });
    loader.registerComponent("ButtonEquip", [](GameObject& o, JsonObjectReader& p) {
        auto& equip = o.addComponent<ButtonEquip>();
        p.integer("index", equip.index, Range::between(0, 8), Need::Required);
        // Both names must be direct children of the button; one nested deeper is not found.
        equip.euipped = childNamed(o, p, "euipped");
        equip.txtChoosing = childNamed(o, p, "txtChoosing");
    });
    loader.registerComponent("UpGrade", [](GameObject& o, JsonObjectReader& p) {
        auto& up = o.addComponent<UpGrade>();
        p.text("nameCharacter", up.nameCharacter, Need::Required);
    });
    loader.registerComponent("ScrollView", [](GameObject& o, JsonObjectReader& p) {
        auto& pager = o.addComponent<ScrollView>();
        // Both arrows must stand before the pager in the file, under the same parent.
        pager.btnLeft = siblingNamed(o, p, "btnLeft");
        pager.btnRight = siblingNamed(o, p, "btnRight");
        p.integer("panOffsett", pager.panOffsett);
        p.number("snapSpeed", pager.snapSpeed, Range::between(0, 1000));
        // The member and the field differ in name here: "scroll" in the file sets arrowScroll.
        p.flag("scroll", pager.arrowScroll);
    });
}

}  // namespace scenes
