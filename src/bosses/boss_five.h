// The shuriken and shadow boss. Two modes, on the shared boss frame (descent, patrol, death):
//
// Mode one: patrols; when inside the band 0.7 units in from the side edges it stops and throws
// a salvo of `startFireRate` volleys, `startTimeToWAIT` s apart, one shuriken per muzzle,
// turning to face the other way at each volley. Every shuriken later flies back to where the
// boss stood and vanishes. Once the shurikens start coming home (the tally `count` of
// destroyed list entries passes 19) the boss waits 2 s, then cools down for `StartTimeFire` s
// while patrolling. The wait is started again every frame until the first one ends, so in
// practice the quiet spell after a salvo is about 2 + 2 + StartTimeFire s.
//
// Mode two, after `startTimeToChange` s: a pause, a flight to `listPath[0]`, three shadows
// (BossFiveSon) released 0.5 s apart to posts 1, 2 and 3 of the path, then boss and shadows
// circle the path firing (the boss once a second). Thirty hero-bullet hits on the boss during
// the path phase recall the shadows; once all three are home the boss flies back to the first
// path point and returns to mode one. A shadow lost on the way stalls that step for good.
//
// World units, seconds of game time. The path's last point is never a target: it closes the
// loop for the designer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bosses/boss_frame.h"

class BossFive : public BossFrame {
public:
    static constexpr float kFireBand = 0.7f;     // mode one throws only inside this band
    static constexpr float kPostingBand = 1.5f;  // mode two leaves the patrol inside this band
    static constexpr int kShadows = 3;           // posts 1..3 of the path
    static constexpr float kShadowInterval = 0.5f;
    static constexpr float kPathShotInterval = 1;
    static constexpr int kHitsToRecall = 30;
    static constexpr int kTallyToRest = 19;  // `count` must exceed this
    static constexpr float kRecallSpeed = 8;  // units a second back to listPath[0]
    static constexpr float kArrived = 0.1f;

    // Scene data.
    float StartTimeFire = 2;  // cool-down after a salvo
    std::vector<engine::ObjectRef> bullet;     // [0] shuriken, [1] mode-two shot
    engine::ObjectRef shootEffect;             // not read
    std::vector<engine::ObjectRef> firePoint;  // shuriken muzzles; [1] is also the mode-two muzzle
    float startTimeIntro = 0;
    float startTimeToChange = 12;
    float startTimeToWAIT = 0.6f;
    bool isLeft = false;  // not read
    int startFireRate = 3;
    float startTimeIntroTwo = 1;
    std::vector<engine::Vec3> listPath;  // at least four points; 0..3 are posts
    engine::ObjectRef bossSon;           // the shadow template
    int moveSpeed = 0;                   // not read
    float skiltwoSpeed = 8;              // mode-two flight; the path phase moves at a third

    // Live state.
    float timetoFire = 0;
    float timeIntro = 0;
    float timetoChange = 0;
    float timetoWait = 0;
    int FireRate = 0;
    bool IntroTwo = false;
    bool fireTwo = false;
    float timetoIntroTwo = 0;
    std::vector<engine::ObjectRef> listsuriken;  // each shuriken twice
    engine::Vec3 targetPoint;
    float distance = 0;
    int directionMove = 1;
    bool isWaiting = false;
    bool doneInit = false;
    bool isHurtReturn = false;
    int count = 0;
    std::vector<engine::ObjectRef> listSon;
    int indexPathBoss = 0;
    int indexPathSon = 1;
    int arraySon = 0;  // shadows that reached their post, or came home
    int countHurt = 0;
    float DisTance = 0;

    // BossFrame's copy would slice a spawned boss down to the frame.
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<BossFive>(*this); }
    void start() override;
    void update() override;
    void onTriggerEnter(engine::GameObject& other) override;

    // Mode one: a volley from every muzzle; mode two: one shot from firePoint[1].
    void InitBullet();
    void InitShaDow(int index);
    engine::Task TimeTo();
    engine::Task Changee();
    engine::Task Change();  // nothing starts it

private:
    void modeOne();
    void modeTwo();
    void posting();
    void pathPhase();
    void recall();
    void throwVolley();
    void mirror();
    void setFlag(const char* name, bool on);
    void note(const char* line);  // logs a step once when it begins, not every frame
    engine::Vec3 pathPoint(int index) const;
    const char* lastNote_ = nullptr;
    engine::CoroutineId changee_ = 0;
};
