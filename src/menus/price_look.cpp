/*
 * Reads the price out of the button's text on each update, compares it with the balance in the
 * chosen currency, and recolours the button and the price only when the answer flips.
 */
#include "menus/price_look.h"

#include <cctype>
#include <string>

#include "platform/ui_widgets.h"
#include "progress/game_data.h"

using namespace engine;

namespace {

// The digits of a shown price ("1 000", "x300"); -1 when it shows none.
long shownPrice(const std::string& text) {
    // Starting at -1 tells "no digits" from a price of 0; "1 000" runs 1, 10, 100, 1000, the space
    // being skipped.
    long value = -1;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c))) value = (value < 0 ? 0 : value * 10) + (c - '0');
    return value;
}

long balanceOf(Shortfall c, GameData& data) {
    switch (c) {
        case Shortfall::Food: return data.GetMyFood();
        case Shortfall::Diamond: return data.GetMyDiamond();
        case Shortfall::Money: break;
    }
    return data.GetMyMoney();
}

}  // namespace

void PriceLook::update() {
    GameObject* textObject = priceText.get();
    auto* text = textObject ? textObject->getComponent<UiText>() : nullptr;
    auto* image = gameObject().getComponent<UiImage>();
    if (!text || !GameData::Instance) return;
    // The resting colours are taken once, before the first dimming, so they can be put back
    // unchanged.
    if (!captured_) {
        restImage_ = image ? image->color : colors::white;
        restText_ = text->color;
        captured_ = true;
    }
    const long price = shownPrice(text->text);
    // With a balance of 300, a price of 300 is covered and 301 is short; 0 or no price never is.
    const bool isShort = price > 0 && balanceOf(currency, *GameData::Instance) < price;
    if (isShort == short_) return;
    short_ = isShort;
    if (image)
        image->color = isShort ? Color{restImage_.r * kShortDim.r, restImage_.g * kShortDim.g, restImage_.b * kShortDim.b, restImage_.a}
                               : restImage_;
    text->color = isShort ? kShortPrice : restText_;
}
