// A purely visual lightning line: each frame, for each fire point, a line of `dis` vertices
// along the fire point's local y axis (0 .. dis - 1, so scale the fire point to size it) with
// jitter that grows from nothing towards fresh random offsets. The LineRenderer of each line
// sits on its fire point and draws in the fire point's local space.
// Units: local units of the fire point; seconds of game time for the clock.
#pragma once

#include <vector>

#include "platform/game_object.h"
#include "platform/line_renderer.h"

class LaserBeam : public engine::Behaviour<LaserBeam> {
public:
    float startLaserWidth = -0.1f, endLaserWidth = 0.1f;
    engine::Color startLaserColor = engine::colors::white, endLaserColor = engine::colors::white;
    float laserLenght = 300;
    engine::BlendMode laserMaterial = engine::BlendMode::Additive;
    std::string tagForEnemy;  // not read
    int layerForEnemy = 0;    // not read
    engine::Color color = engine::colors::white;  // not read
    engine::Ref<engine::LineRenderer> lineRenderer;  // not read
    float speed = 30;
    float jump = 4;
    int dis = 40;
    bool updateDistance = false;
    int maxDistance = 500;  // not read
    float spread = 0.001f;  // not read
    std::vector<engine::Vec3> oldPos, curPos, newPos;
    int i = 0;
    float curTime = 0;
    float delay = 1;
    uint32_t mask = 0;
    std::vector<engine::ObjectRef> firePoints;

    void update() override { Lightningoption(); }

    void Lightningoption();
    void Laseroption();
    void UpdateVectors();
    void UpdateDis();
    void FixNewVectors(int end);

private:
    void styleLine(engine::LineRenderer& line) const;
};

// Spherical interpolation of two points seen from the origin: direction turns, length blends.
engine::Vec3 slerp(engine::Vec3 from, engine::Vec3 to, float k);
