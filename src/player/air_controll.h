// Moves the hero. Sits on the hero anchor (the run controller's playerPoint), whose first
// child is the spawned hero; the pet anchors "petPoint" and "petPoint2" follow it. Flies the
// hero in from below, then lets one finger drag it inside the screen rectangle measured at
// the start (relative drag: the hero keeps the offset it had when the finger first moved),
// nudges the camera near the sides, switches the guns, pauses and resumes the hero side,
// holds still at game over and flies the hero out at the end of the tutorial run.
// Drag work runs in physics steps; world units and seconds.
#pragma once

#include "platform/game_object.h"
#include "run/run_tuning.h"

struct SensitivityChanged;
class GunPlayer;
class Gun;
namespace engine {
class Rigidbody2D;
}

class AirControll : public engine::Behaviour<AirControll>, public AnchorTuning {
public:
    static inline AirControll* instance = nullptr;
    static constexpr float kIntroStopY = -3;
    static constexpr float kIntroSpeed = 5;
    static constexpr float kFlyOutSpeed = 7;
    static constexpr float kFlyOutTopY = 7;

    engine::Ref<engine::Rigidbody2D> rb;  // the anchor's body
    engine::ObjectRef Player, PetOne, PetTwo;
    engine::Vec2 mousePos, offset;
    bool clicked = false;
    float speedMove = 2;
    // startspeedMove, keyboardSpeed: AnchorTuning, scene data
    float distance = 0, distance1 = 0;
    bool Intro = false;
    bool isGameOver = false;
    bool Tutorial = false;
    bool istxttuto = false, returnMenuTuto = false;

    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onDestroy() override;

    void find();
    void StartShoot();
    void StopShoot();
    void StartGameNow();
    void PauseGameNow();
    void GameOver();
    void ContinousGame();
    // The drag speed follows the sensitivity setting.
    void SetSensitivity(const SensitivityChanged& changed);

    GunPlayer* heroGun() const;
    static Gun* petGun(engine::GameObject* petAnchor);

private:
    void flyIn(float t);
    void drag();
    void flyOut(float dt);
    void followPets(float dt);
    void setGunAnimations(bool on);
};
