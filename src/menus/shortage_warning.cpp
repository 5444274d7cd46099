/*
 * Fills the shared "WarningUI" panel with what the player is short of, then shows it. The currency
 * selects an icon and wording, and price and balance give the missing amount. The icon, title and
 * text are looked up by name under the panel, and one that isn't found is skipped while the
 * warning still opens.
 */
#include "menus/shortage_warning.h"

#include <algorithm>
#include <string>

#include "platform/ui_elements.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"

using namespace engine;

namespace {

struct Shortage {
    const char* icon;
    const char* one;
    const char* many;
    const char* where;  // where more comes from
};

// The entries are static, so the returned reference stays valid. Money is also the answer for a
// value outside the enum.
const Shortage& shortageOf(Shortfall c) {
    static const Shortage kMoney{"icon_money", "coin", "coins", "Earn them in a run, or change diamonds in the shop."};
    static const Shortage kFood{"icon_food", "food", "food", "Pick food up in a run, or get it in the shop."};
    static const Shortage kDiamond{"icon_diamond", "diamond", "diamonds", "Get free diamonds in the shop's FREE tab."};
    switch (c) {
        case Shortfall::Food: return kFood;
        case Shortfall::Diamond: return kDiamond;
        case Shortfall::Money: break;
    }
    return kMoney;
}

// The warning's objects, shown or not (it is filled before it is shown).
GameObject* underWarning(World& world, const char* name) {
    GameObject* panel = nullptr;
    // The walk doesn't stop at a match, so the !panel test keeps the first one.
    world.forEachObject([&](GameObject& o) {
        if (!panel && o.name == "UIE - WarningUI") panel = &o;
    });
    if (!panel) return nullptr;
    // Depth-first over all levels, starting with the panel itself.
    std::vector<GameObject*> stack{panel};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->name == name) return o;
        for (GameObject* c : o->children()) stack.push_back(c);
    }
    return nullptr;
}

}  // namespace

void showShortageWarning(World& world, Shortfall currency, int price, int balance) {
    const Shortage& s = shortageOf(currency);
    // Price 1000 with 400 held gives 600. A negative balance counts as 0, and the result is at
    // least 1, so the text never asks for none.
    const int more = std::max(1, price - std::max(0, balance));
    if (GameObject* icon = underWarning(world, "WarningIcon"))
        if (auto* image = icon->getComponent<UiImage>()) image->sprite = s.icon;
    if (GameObject* title = underWarning(world, "WarningTitle"))
        if (auto* text = title->getComponent<UiText>()) text->text = std::string("NOT ENOUGH ") + (currency == Shortfall::Money ? "COINS" : currency == Shortfall::Food ? "FOOD" : "DIAMONDS") + "!";
    if (GameObject* body = underWarning(world, "WarningText"))
        if (auto* text = body->getComponent<UiText>())
            text->text = "You need " + std::to_string(more) + " more " + (more == 1 ? s.one : s.many) + ".\n" + s.where;
    UiElements::show(world, "WarningUI", "Uncategorized");
}
