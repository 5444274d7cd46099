// The automatic gun of every shooter but the hero and the bosses: pets (`isPET`), the hero's
// side gun, enemy shooters and the fire ball. Each pattern has its flag (a template normally
// sets one): plain shots (bursts, turning, random turning, growing bullets, curved bullets,
// or lasers), glide then burst, random muzzle, random muzzle curved, a ring of homing
// bullets, a ring flying out to the muzzles, the fire ball, the yo-yo.
//
// Units: seconds of game time, degrees, push strength as a force on the bullet's body.
// Nothing runs while `StartGame` is false; enemy guns and the fire ball have it set on the
// template, pets and the side gun get it from their owners.
#pragma once

#include <vector>

#include "platform/game_object.h"

class Laser;

class Gun : public engine::Behaviour<Gun> {
public:
    std::vector<engine::ObjectRef> firePoint;
    std::vector<engine::ObjectRef> bullet;
    std::vector<engine::Ref<Laser>> laser;
    bool notAddForce = false;
    float starttimeDelay = 1;
    bool loop = true;
    float timeDelay = 0;
    float bulletSpeed = 300;
    float curveSpeed = 3;
    bool isCurve = false;
    int previousPos = 0;
    engine::ObjectRef targetPlayer;
    bool StartGame = false;
    bool isPET = false;
    bool Normal = false;
    bool RandomPoin = false;
    bool RandomPoinCurve = false;
    bool ArrayMove = false;
    bool MovetoPOS = false;
    bool YoYo = false;
    bool FireBall = false;
    float startTimetoFireBall = 2, timetoFireBall = 0;
    bool isLaser = false;
    bool isChangeLaser = false;
    engine::ObjectRef readyLaserEff;
    int countGun = 0;  // not read
    bool isFireRate = false;
    int startFireRate = 3, FireRate = 0;
    float startTimeToFire = 0.1f, timetoFire = 0;
    bool isMoveto = false;
    engine::ObjectRef bombEffect;
    float startTimeToShoot = 0, timetoShoot = 0;
    bool isDown = false;
    bool isFire = false;          // not read
    float timetoDestroyFire = 0;  // not read
    bool check = false;           // not read
    std::vector<engine::ObjectRef> bulletMove;
    int indexbulet = 0;
    bool differentBullet = false;
    bool isRotate = false;
    bool isRotateRandom = false;
    int rotateAmount = 10;
    bool isScaleInit = false;

    void start() override;
    void update() override;

    void FireBallWar(engine::GameObject* targett, bool fireball);
    void InitBullet();
    engine::Task InitLaser();

private:
    engine::GameObject* take(size_t templateIndex, const engine::GameObject& at, float rotation);
    engine::GameObject* muzzle(size_t i) const;
    void push(engine::GameObject& shot, engine::Vec2 up) const;
    void plainPattern(float dt);
    void glideThenBurst(float dt);
    void randomMuzzle(float dt);
    void randomMuzzleCurve(float dt);
    void ringOfHoming();
    void ringToMuzzles(float dt);
    void fireBallPattern(float dt);
    void yoYoPattern(float dt);
    void dropDestroyed();
    void scaleIn(engine::GameObject& shot) const;
};
