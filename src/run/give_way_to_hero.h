// Makes a HUD piece see-through while the hero flies under it, and while enemy fire or an
// enemy (a boss sliding into a corner, a wave entering at the top) passes under it: the UI
// draws over the world, so a piece in a lane would otherwise hide the hero or the shot about
// to hit it. It fades quickly, holds the fade for a moment after the last thing has passed
// (a stream of shots with gaps does not make it blink) and eases back. Taps still reach it.
#pragma once

#include "platform/game_object.h"
#include "platform/ui_canvas.h"

class GiveWayToHero : public engine::Behaviour<GiveWayToHero>, public engine::UiWidget {
public:
    float fadedAlpha = 0.28f;  // how much of the control stays while the hero is under it
    float heroRadius = 130;    // canvas px around the hero's centre that must stay clear
    float fadePerSecond = 6;   // alpha lost a second while something is under it
    float holdSeconds = 0.5f;  // how long it stays faded after the last thing has passed
    float returnPerSecond = 2; // alpha regained a second after the hold
    bool yieldToEnemies = true;  // also fade over enemy shots and enemies (physics layers below)

    void lateUpdate() override;
    engine::Color subtreeTint() const override { return engine::colors::white.withAlpha(alpha_); }

    float alpha() const { return alpha_; }
    // Whether a circle of `radius` about `point` touches `box` (canvas px).
    static bool touches(const engine::Rect& box, engine::Vec2 point, float radius);

private:
    bool heroUnder(const engine::Rect& box) const;
    bool enemyUnder(const engine::Rect& box) const;

    float alpha_ = 1;
    float clearFor_ = 1e9f;  // real seconds since something was last under it
};
