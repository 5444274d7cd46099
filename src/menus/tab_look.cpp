/*
 * Repaints a tab and switches its marker only when its button's interactable state has changed
 * since the last repaint.
 */
#include "menus/tab_look.h"

#include "platform/hud_text.h"
#include "platform/ui_widgets.h"

using namespace engine;

void TabLook::update() {
    auto* button = gameObject().getComponent<UiButton>();
    auto* image = gameObject().getComponent<UiImage>();
    if (!button) return;
    // Sampled until the first repaint only, so muting starts from the original colour and never
    // darkens an already muted one.
    if (!applied_) rest_ = image ? image->color : colors::white;
    const bool isOpen = !button->interactable;
    if (applied_ && isOpen == open_) return;
    applied_ = true;
    open_ = isOpen;
    button->disabledTint = colors::white;  // the open tab is not greyed
    if (image) image->color = isOpen ? rest_ : Color{rest_.r * kMuted.r, rest_.g * kMuted.g, rest_.b * kMuted.b, rest_.a};
    hud::setActive(marker, isOpen);
}
