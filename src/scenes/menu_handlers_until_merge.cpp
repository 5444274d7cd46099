// UIControll's bindable table names the menu's handlers, whose code (ui_controll_menu.cpp) is
// not on this branch yet; these keep the run linking until then. Delete this file when the
// menu's handlers arrive: the duplicate definitions will say so.
#include <string>

#include "menus/ui_controll.h"
#include "platform/world.h"

namespace {
void missing(UIControll& ui, const char* handler) { ui.world().log().write(std::string("Menu: ") + handler + " is not in this build"); }
}  // namespace

void UIControll::ButtonStart() { missing(*this, "ButtonStart"); }
void UIControll::ButtonCharacterShop() { missing(*this, "ButtonCharacterShop"); }
void UIControll::ButtonPetShopLeft() { missing(*this, "ButtonPetShopLeft"); }
void UIControll::ButtonShopRight() { missing(*this, "ButtonShopRight"); }
void UIControll::ButtonOpenLuckySpin() { missing(*this, "ButtonOpenLuckySpin"); }
void UIControll::ButtonCloseLuckySpin() { missing(*this, "ButtonCloseLuckySpin"); }
void UIControll::ButtonPlay() { missing(*this, "ButtonPlay"); }
