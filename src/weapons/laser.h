// The damaging beam of the hero's power skill and of laser guns: a jagged five-point line
// from a muzzle (`transformPointA`) to what its ray hits, that hurts the enemy it touches on
// every frame and fades out after `startTimeFire` seconds (then 1 s of fade at frame rate).
//
// Drawn by the LineRenderer on its object (the core); a second LineRenderer on the same
// object, when there is one, is the halo and follows the core's points and alpha.
// Units: world units, seconds of game time. Damage per frame: `DamePet` for a pet's laser,
// else truncate(GameControll.DamePlayer) x 5.
#pragma once

#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/line_renderer.h"

class Laser : public engine::Behaviour<Laser> {
public:
    engine::Ref<engine::LineRenderer> lRend;
    float startLaserWidth = -0.1f, endLaserWidth = 0.1f;  // not read
    engine::ObjectRef transformPointA;
    engine::ObjectRef transformPointB;  // not read
    int pointsCount = 5;
    int half = 2;
    float randomness = 0;
    std::vector<engine::Vec3> points;
    float speed = 2;
    float jump = 3;
    int pointIndexA = 0, pointIndexB = 1, pointIndexC = 2, pointIndexD = 3, pointIndexE = 4;
    std::string mainTexture = "_MainTex";
    engine::Vec2 mainTextureScale{1, 1}, mainTextureOffset{1, 1};
    float timer = 0;
    float timerTimeOut = 0.05f;
    uint32_t whattohit = 0;
    engine::Vec3 fake;
    int DamePet = 0;
    bool ispet = false;
    bool isFollow = false;
    engine::ObjectRef targetMove;
    double nextTimeToSearch = 0;
    bool isStart = false;
    engine::ObjectRef ShootEffect;
    engine::ObjectRef shooteffect;
    engine::ObjectRef hitEffect;
    float startTimeFire = 3, timetoFire = 0;
    float alpha = 1;

    void start() override;
    void update() override;

    void startLaser();
    void stopLaser();
    engine::Task enableLazer();
    void CalculatePoints();
    void SetRandomness();
    engine::Vec3 GetCenter(engine::Vec3 a, engine::Vec3 b) const;
    void FindEnemy();

private:
    engine::Vec3 muzzle() const;
    engine::Vec2 muzzleUp() const;
    void setLineColor(engine::Color c);
    void showLine(bool on);
    void damage(engine::GameObject& hit);
    void fadeOut(float dt);
    void stopForGameOver();
    engine::LineRenderer* halo() const;
};
