// A floating score pop-up ("+ 1") on the HUD, fading out over `fadeDirat` seconds of game
// time and then removing itself.
//
// Kills in quick succession at one spot would stack their pop-ups into unreadable columns, so a
// pop-up that starts within `mergeSeconds` and `mergeRadius` of a young one adds its score to
// that one (which shows the sum and fades anew) and removes itself.
#pragma once

#include "platform/game_object.h"

class TextScore : public engine::Behaviour<TextScore> {
public:
    engine::ObjectRef text;  // the UiText object; this object when unset
    float fadeDirat = 2;
    float mergeSeconds = 0.45f;
    float mergeRadius = 170;  // canvas px between the pop-ups' centres

    void start() override;
    void update() override;
    void setText(int Score);

    int score() const { return score_; }

private:
    engine::Task fade();
    TextScore* youngNeighbour() const;
    void absorb(int score);
    int score_ = 0;
    bool placed_ = false;
    bool merged_ = false;
    float age_ = 0;   // seconds since the pop-up began (or last took in a neighbour's score)
    float fadeK_ = 0; // 0..1 of the fade
};
