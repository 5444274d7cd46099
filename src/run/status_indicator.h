// A bar of the run's HUD: the level progress bar that calls the boss, the boss's health bar,
// per-enemy health bars. The fill is the local x scale (0 empty .. 1 full) of `healthBarRect`
// (a UI object; give it a left pivot) or, without one, of `healthBarTran` (a world object).
#pragma once

#include "platform/game_object.h"

class StatusIndicator : public engine::Behaviour<StatusIndicator> {
public:
    engine::ObjectRef healthBarRect;
    engine::ObjectRef healthBarTran;
    engine::ObjectRef barImage;  // the UiImage that changeColorBar() blinks
    bool isBoss = false, isCountTime = false, isEnemy = false;
    float CurCount = 0, MaxxCount = 0;
    bool isPlus = false;
    float plus = 0;
    int max = 0;

    void start() override;
    void update() override;

    void SetHealth(float _cur, float _max);
    void resetStatus(float maxCount);
    void SetTime();
    void setStatus(int maxx);
    engine::Task changeColorBar();

    float fill() const;

private:
    void setFill(float f, bool healthDisplay = false);
};
