// Behaviours of the engine demo that "Menu" shows until the real menu lands: a hero that
// follows the finger and fires, enemies flying curved paths that flash, burst and score, a
// lightning zap, a wave director made of one timed sequence, and a small HUD.
#pragma once

#include <string>

#include "platform/game_object.h"
#include "platform/math.h"

class DemoHero : public engine::Behaviour<DemoHero> {
public:
    engine::ObjectRef bulletTemplate;
    float fireInterval = 0.11f;
    float speed = 0.35f;  // largest step towards the finger per physics step
    void start() override;
    void fixedUpdate() override;
    void update() override;

private:
    engine::Vec2 offset_;
    bool dragging_ = false;
    float fireTimer_ = 0;
    engine::Rect bounds_;
};

class DemoBullet : public engine::Behaviour<DemoBullet> {
public:
    void update() override;
};

class DemoEnemy : public engine::Behaviour<DemoEnemy> {
public:
    int health = 4;
    engine::ObjectRef explosionTemplate;
    engine::ObjectRef sparkTemplate;
    void onTriggerEnter(engine::GameObject& other) override;
    void update() override;
    void damage(int amount, engine::Vec3 at);
};

class DemoZapper : public engine::Behaviour<DemoZapper> {
public:
    void start() override;

private:
    engine::Task zapLoop();
};

class DemoDirector : public engine::Behaviour<DemoDirector> {
public:
    engine::ObjectRef enemyTemplates[4];
    void start() override;
    static inline int score = 0;

private:
    engine::Task waves();
};

class DemoHud : public engine::Behaviour<DemoHud> {
public:
    engine::ObjectRef scoreText;
    engine::ObjectRef pauseLabel;
    void update() override;
    void shake();
    void togglePause();

private:
    engine::Task shakeFor(float seconds);
};

// Plays a catalogue sound if the world has audio.
void demoPlaySound(engine::World& world, const std::string& name);
