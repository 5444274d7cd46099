// Patrol-and-dash motion, for enemies and for melee pets (isPet).
//
// Enemy: runs listPathPoint forward and back at moveSpeed (plus the run's EnemySpeed); after
// startTimeToFire seconds it dashes at the hero at kEnemyDashSpeed with its trail on, and when
// it comes within kReachHero it turns back to its patrol point; 1 s later it patrols again.
// An enemy whose Gun has StartGame off never dashes.
//
// Melee pet: idles on its anchor for startTimeToFire seconds (and while its Gun, if any, is
// not shooting), picks the boss if the wave director has spawned one, else the first enemy,
// dashes at it at kPetDashSpeed with its box collider on (ramming is the Pet's), turns back
// within kPetReach or when the target is gone, and rests 1 s on the anchor. A surviving target
// stays the target of the next dash. Units per second, seconds.
#pragma once

#include <vector>

#include "platform/game_object.h"

class EchoEffect;

class FollowPath : public engine::Behaviour<FollowPath> {
public:
    static constexpr float kEnemyDashSpeed = 5;
    static constexpr float kReachHero = 0.2f;
    static constexpr float kPetDashSpeed = 15;
    static constexpr float kPetReach = 0.8f;
    static constexpr float kBrightEcho = 1.9f;  // after-images are bright this close

    // Enemy patrol (scene data).
    std::vector<engine::Vec3> listPathPoint;
    float moveSpeed = 2;
    int nextPath = 0;
    int directionMove = 1;
    engine::Vec3 targetPoint;
    float Distance = 0;

    bool start_ = true;  // patrolling / idle (the game's `start`)
    float startTimeToFire = 3, timetoSkill = 0;
    bool isMoveToTar = false;
    bool MoveReturn = false;
    engine::ObjectRef target;
    double nextTimeToSearch = 0;
    bool isPet = false;

    // Pet use.
    engine::ObjectRef parentPOS;
    float Distance1 = 0, Distance2 = 0;

    void start() override;
    void update() override;
    engine::Task Change();
    engine::Vec3 getPointAt(int p) const;

private:
    bool dashAllowed() const;
    void updateEnemy(float dt);
    void updatePet(float dt);
    void findHero();
    void findPrey();
    void setSkill(bool on);
    void setTrail(bool on);
    void setCollider(bool on);
    EchoEffect* echo() const;
    engine::Task endOfDash();
    engine::CoroutineId change_ = 0;
    bool resting_ = false;
};
