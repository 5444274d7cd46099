/*
 * Writes the caption for the image's current sprite into the text object whenever that sprite
 * changes.
 */
#include "menus/picture_caption.h"

#include "platform/ui_widgets.h"

void PictureCaption::lateUpdate() {
    auto* image = gameObject().getComponent<engine::UiImage>();
    engine::GameObject* target = caption.get();
    if (!image || !target) return;
    // once_ lets the first pass through even if the sprite name equals the empty named_.
    if (once_ && image->sprite == named_) return;
    once_ = true;
    named_ = image->sprite;
    const auto found = captions.find(named_);
    if (auto* text = target->getComponent<engine::UiText>()) text->text = found == captions.end() ? "" : found->second;
}
