/*
 * Copies a picture's sprite and colour, and does nothing without an own UiImage.
 */
#include "heroes/character_choosing.h"

#include "platform/ui_widgets.h"

void CharacterChoosing::ShowItem(const engine::UiImage& sprite) {
    auto* own = gameObject().getComponent<engine::UiImage>();
    if (!own) return;
    own->sprite = sprite.sprite;
    own->color = sprite.color;
}
