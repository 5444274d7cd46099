// A picture that copies another: ShowItem puts the given picture's image and colour on this
// object's own UiImage.
#pragma once

#include "platform/game_object.h"

namespace engine {
class UiImage;
}

class CharacterChoosing : public engine::Behaviour<CharacterChoosing> {
public:
    static inline CharacterChoosing* instance = nullptr;

    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void ShowItem(const engine::UiImage& sprite);
};
