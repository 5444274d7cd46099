// The orthographic camera: 10 world units tall (orthographicSize 5 is half the height) and
// 9:16 wide, centred on its object's position. On a screen of another shape the view is
// letterboxed like the UI canvas (canvas_mapping.h): it fills the largest centred 9:16 area
// and the rest are bars. Screen pixels have the origin at the bottom-left (as Input reports
// them); viewport coordinates run 0..1 over that area (outside it: below 0 or above 1).
#pragma once

#include "platform/game_object.h"
#include "platform/math.h"

namespace engine {

struct Screen;

class Camera : public Behaviour<Camera> {
public:
    float orthographicSize = 5;
    Color background{0.05f, 0.06f, 0.12f, 1};

    // The camera tagged "MainCamera" if there is one, else the first active camera. The
    // answer is remembered until a camera is enabled or the remembered one stops being usable.
    static Camera* main();
    void onEnable() override;

    float worldHeight() const { return orthographicSize * 2; }
    float worldWidth() const;
    Vec3 screenToWorld(Vec2 pixel) const;  // z = 0
    Vec2 worldToScreen(Vec3 world) const;
    Vec2 worldToViewport(Vec3 world) const;
    Vec3 viewportToWorld(Vec2 viewport) const;
    Rect worldRect() const;  // what the camera sees now
    const Screen& screen() const;
};

}  // namespace engine
