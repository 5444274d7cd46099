// The one projectile component: hero, pet, side-gun, enemy and boss bullets all carry it and
// switch its movement behaviours on by flags (grow, blink, flame, fly back, curved flight,
// chase the hero, spin, home on an enemy, fly to a point, bounce off a yo-yo pet). One of
// three hit rules applies: hero bullet (`isPlayer`: the run's DamePlayer), pet bullet
// (`isPet`: its own Dame plus the pet bonus), enemy bullet (`isEnemy`: hurts the hero).
//
// Units: world units, seconds of game time, degrees. Speeds are units per second; the grow
// step and the curve offset are per frame, as the designers tuned them.
// Bullets come from the object pool and go back to it. start() runs on the first life only,
// so a bullet handed out again keeps its per-life state (istarget, targetMove, t, f, a,
// collisYoYo) unless its shooter resets it. The pool puts the template's scale back.
// A bullet that is a child of another pooled bullet (one stream of a hero volley) is hidden
// instead of returned; its carrier's shooter shows it again with the next shot.
#pragma once

#include <vector>

#include "platform/game_object.h"
#include "platform/rigidbody.h"

// A float of time by keys, linear between them, held flat outside them.
struct BulletCurve {
    struct Key {
        float time, value;
    };
    std::vector<Key> keys;
    float evaluate(float time) const;
};

class Bullet : public engine::Behaviour<Bullet> {
public:
    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Vec3 force;
    engine::Vec3 velocity;
    engine::ObjectRef hitEffect;
    float Dame = 0;
    float Speed = 5;
    float angleV = 0;
    bool isUseCurve = false;
    BulletCurve curveValueX;
    engine::ObjectRef target;
    bool isMoveToward = false;
    bool isScaleMoveToward = false;
    bool ismoveToX = false;  // not read
    bool isRotate = false;
    bool rotateY = false;
    float RotateAmount = 60;
    bool isMoveReturn = false;
    engine::Vec3 posReturn;
    float startTimeReturn = 0;
    float timetoReturn = 0;
    bool isDown = false;
    engine::Vec3 Direction;  // not read
    double nextTimeToSearch = 0;
    bool isEnemy = false;
    bool isPlayer = false;
    bool notDestroy = false;
    bool bulletFadeColor = false;
    bool isPet = false;
    bool YoYo = false;
    bool collisYoYo = false;
    engine::Vec3 direction;
    bool isbulletFire = false;  // not read
    bool isFireBall = false;
    float startTimetoMove = 0;
    float timetomove = 0;
    bool ismovetoTaget = false;
    engine::Vec3 tagetPos;
    engine::ObjectRef targetMove;
    bool istarget = false;
    bool isMovetoPOS = false;
    engine::Color colorHSV, colorHSVOne, colorHSVFade;
    bool isFire = false;
    float startTimetofire = 0;
    float timetoDestroyFire = 0;
    float t = 0, f = 0, a = 0;
    bool isScale = false;
    bool isBulletGift = false;
    bool isPetLeft = false;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::GameObject& other) override;
    void onDisable() override;

    void Init(float force, float initVelocity, float angle, bool isUsecurve, bool isdown);
    void MovetoTarget(engine::Vec3 target, bool imove);
    void MovetoPOS(engine::Vec3 target, bool moveto);
    void Return(engine::Vec3 Posre, bool Return);
    void StepOneFire();
    void StepTwoFire();
    void FindPlayer();
    void FindEnemy();
    engine::Task findEnemy();
    engine::Task ChangerColor();

    // Damage a pet bullet deals: truncate(Dame) + the side's pet level x stage.
    int petDamage() const;

private:
    void setColor(engine::Color c);
    void setAlpha(float alpha);
    void backToPool();
    void spawnHitEffect(engine::Vec3 at, float life);
    void homingStep(float dt);
    void note(const char* line);
    const char* lastNote_ = nullptr;  // the homing move logs its mode when it changes
};
