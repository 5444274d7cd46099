// A floating score pop-up ("+ 1") on the HUD, fading out over `fadeDirat` seconds of game
// time and then removing itself.
#pragma once

#include "platform/game_object.h"

class TextScore : public engine::Behaviour<TextScore> {
public:
    engine::ObjectRef text;  // the UiText object; this object when unset
    float fadeDirat = 2;

    void start() override;
    void setText(int Score);

private:
    engine::Task fade();
};
