// A bullet, first version: flies along a direction at `speed` (hero and pet bullets up,
// enemy bullets down or aimed) and is taken back by the border zones. Hero and pet bullets
// ("Bullet") damage the first enemy or boss they touch by the run's DamePlayer; enemy
// bullets ("BulletBoss", "FireBall") hit the hero. The other behaviours come with the
// combat work. Units per second.
#pragma once

#include "platform/game_object.h"

class Bullet : public engine::Behaviour<Bullet> {
public:
    bool isPetLeft = false;
    bool YoYo = false;
    float speed = 14;
    engine::Vec2 direction{0, 1};
    bool fromPet = false;
    float petDamage = 0;  // damage of a pet bullet (fromPet)

    void onEnable() override { used_ = false; }
    void update() override;
    void onTriggerEnter(engine::GameObject& other) override;

private:
    bool used_ = false;
};
