// The run's camera: measures the screen's edges once, at creation (they bound the hero, the
// bosses and the enemies' firing band, and do not follow the sway), and sways sideways by
// 0.05 units per physics step while the hero is near a side, at most half a unit each way.
// Lives on the main camera's object.
#pragma once

#include "platform/game_object.h"

// top y, right x, bottom y, left x of the screen, world units.
struct CameraEdges {
    float x = 5, y = 2.8125f, z = -5, w = -2.8125f;
};

class CameraControll : public engine::Behaviour<CameraControll> {
public:
    static inline CameraControll* instance = nullptr;
    static constexpr float kSwayStep = 0.05f;
    static constexpr float kSwayLimit = 0.5f;

    CameraEdges cameraEdges;
    float cameraSpeed = 0.04f;  // not read by the game

    void awake() override;
    void update() override;
    void onDestroy() override;

    CameraEdges getcameraEdges() const { return cameraEdges; }
    void MoveLeft();
    void Moveright();
    void ResetPOS();
};
