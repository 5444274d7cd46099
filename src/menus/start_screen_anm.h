// Slides its object between two marker objects' local positions: one glide from start to end at
// `speed` units a second (not repeatable), or back and forth without end, 3 s a leg at speed 1.
// The object's entry animation is switched off after 2 s so it no longer fights the slide.
#pragma once

#include "platform/animator.h"
#include "platform/game_object.h"

class StartScreenAnm : public engine::Behaviour<StartScreenAnm> {
public:
    static constexpr float kLegTime = 3;               // seconds a leg at speed 1
    static constexpr float kEntryAnimationTime = 2;    // seconds before thisAnimation goes off

    engine::ObjectRef startPos, endPos;
    bool repeatable = false;
    float speed = 1;
    engine::Ref<engine::Animator> thisAnimation;
    float startTime = 0;
    float totalDistance = 0;

    void start() override;
    void update() override;

private:
    engine::Task switchOffEntryAnimation();
    engine::Task backAndForth();
    engine::Task RepeatLerp(engine::Vec3 a, engine::Vec3 b, float time);
};
