#include "app/autopilot.h"

#include <algorithm>
#include <cmath>

#include "bosses/boss_son.h"
#include "platform/box_collider.h"
#include "platform/camera.h"
#include "platform/rigidbody.h"
#include "player/air_controll.h"
#include "player/player_controll.h"
#include "run/camera_controll.h"
#include "run/game_controll.h"
#include "scenes/gameplay_parts.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace app {

namespace {

constexpr int kFinger = 0;
constexpr float kDefaultShotRadius = 0.12f;
constexpr float kDefaultBodyRadius = 0.4f;
constexpr float kCoinWorth = 1;
constexpr float kGiftWorth = 4;
constexpr float kGunGiftWorth = 8;  // a gun level: more kills for the rest of the run
constexpr float kTeleport = 1.5f;  // moved farther than this in one frame: a pooled copy reused
constexpr int kCrowdForHyper = 8;
// Aim weights: a boss outweighs a plain enemy; a splitting boss's children outweigh the boss,
// as a player hunts them before they get home and heal it. A body the guns cannot hit (a
// boss without its collider: sinking in, or split) is only a thing to keep clear of.
constexpr float kEnemyAim = 1, kBossAim = 1.5f, kChildAim = 3, kUnhittableAim = 0;

// Index in the high half, generation in the low: index 3, generation 2 gives 0x0000000300000002.
// An object with the same index but another generation gets its own key, and so no velocity from
// its predecessor's position.
uint64_t keyOf(const GameObject& o) {
    engine::ObjectRef r(&o);
    return (static_cast<uint64_t>(r.index()) << 32) | r.generation();
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool hittable(const GameObject& o) {
    const engine::BoxCollider2D* box = o.getComponent<engine::BoxCollider2D>();
    return !box || box->enabled;
}

float aimWeightOf(const GameObject& o) {
    if (!hittable(o)) return kUnhittableAim;
    if (o.getComponent<BossSon>()) return kChildAim;
    return o.tag == "Boss" ? kBossAim : kEnemyAim;
}

// The collider as a capsule: its long axis shortened by the half width, which is the radius.
void shapeOf(const GameObject& o, float fallbackRadius, Mover& m) {
    const engine::BoxCollider2D* box = o.getComponent<engine::BoxCollider2D>();
    if (!box) box = o.getComponentInChildren<engine::BoxCollider2D>();
    if (!box) {
        m.a = m.b = o.position().xy();
        m.radius = fallbackRadius;
        return;
    }
    Vec2 c[4];
    box->worldCorners(c);
    // Relies on the corners coming in order round the box: 1 and 3 are neighbours of 0, and 2 is
    // opposite it.
    const Vec2 across = c[1] - c[0], along = c[3] - c[0];
    const Vec2 centre = (c[0] + c[2]) * 0.5f;
    const bool tall = along.lengthSquared() >= across.lengthSquared();
    const Vec2 axis = tall ? along : across;
    const float radius = 0.5f * (tall ? across : along).length();
    // A box 0.2 by 1.0 gives radius 0.1 and half 0.4, so the rounded ends just reach the box's
    // ends. A square gives half 0, a circle; the max keeps rounding from making it negative.
    const float half = std::max(0.0f, 0.5f * axis.length() - radius);
    const Vec2 dir = axis.normalized();
    m.a = centre - dir * half;
    m.b = centre + dir * half;
    m.radius = radius;
}

}  // namespace

// The pilot's finger lands on a grid of kFingerGridPixels device pixels (a coarse touch
// screen): a hand cannot place a finger finer, and a five-minute run flown this way keeps a
// replay of under a byte a frame, where whole pixels of a finger that turns every frame cost
// about ten bits.
Vec2 Autopilot::onFingerGrid(Vec2 pixel) {
    return {std::round(pixel.x / kFingerGridPixels) * kFingerGridPixels, std::round(pixel.y / kFingerGridPixels) * kFingerGridPixels};
}

Autopilot::Autopilot(uint64_t seed, ClickHandler click, PilotSkill skill)
    : click_(std::move(click)), skill_(skill), random_(seed ^ 0x5eed5a11u) {}

void Autopilot::liftFinger(engine::World& world) {
    if (!fingerDown_) return;
    world.input().touchUp(kFinger, world.input().touchCount() > 0 ? world.input().getTouch(0).position : Vec2{});
    fingerDown_ = false;
}

void Autopilot::newRun(engine::World& world, AirControll& air) {
    liftFinger(world);
    anchor_ = &air.gameObject();
    hasChoice_ = false;
    seen_.clear();
    nextWander_ = 0;
    nextDecision_ = 0;
    speedShare_ = 1;
}

Vec2 Autopilot::velocityOf(GameObject& object, Vec2 position, double now) {
    const uint64_t key = keyOf(object);
    // Goes into seenNow_, because writing to seen_ would overwrite last frame's position before
    // the step is measured.
    seenNow_[key] = {position, now};
    // The step since last frame is the truth: many shots are moved by hand, curve or home,
    // and their bodies' velocities say little. A body's velocity serves on first sight.
    auto it = seen_.find(key);
    // The time check avoids dividing by zero when game time stands still. A step of 0.1 in 1/60 s
    // gives a speed of 6; a step beyond kTeleport falls through to the body's velocity.
    if (it != seen_.end() && now - it->second.at > 1e-6) {
        const Vec2 step = position - it->second.position;
        if (step.length() <= kTeleport) return step / static_cast<float>(now - it->second.at);
    }
    if (auto* body = object.getComponent<engine::Rigidbody2D>()) return body->velocity();
    return {};
}

SteeringPicture Autopilot::look(engine::World& world, Vec2 heroCentre, float heroRadius) {
    SteeringPicture pic;
    pic.hero = heroCentre;
    pic.heroRadius = heroRadius;
    pic.heroSpeed = kFingerSpeed;
    pic.lookAhead = skill_.lookAheadSeconds;
    // Positions now are those at the end of the last frame.
    const double now = world.time().time - world.time().frameDelta;
    seenNow_.clear();
    world.forEachObject([&](GameObject& o) {
        const std::string& tag = o.tag;
        enum { None, Shot, Body, Pickup } kind = None;
        if (tag == "BulletBoss" || tag == "FireBall") kind = Shot;
        else if (tag == "Enemy" || tag == "Boss") kind = Body;
        else if (tag == "Coin" || startsWith(tag, "Gift")) kind = Pickup;
        // Beams and whatever else hurts the hero sit on the enemy-shot layer with a box.
        else if (o.layer == scenes::gameplay::kLayerEnemyBullet && o.getComponent<engine::BoxCollider2D>()) kind = Shot;
        if (kind == None || !o.activeInHierarchy() || o.destroyPending()) return;
        Mover m;
        shapeOf(o, kind == Body ? kDefaultBodyRadius : kDefaultShotRadius, m);
        m.velocity = velocityOf(o, o.position().xy(), now);
        switch (kind) {
            case Shot: pic.shots.push_back(m); break;
            case Body:
                m.weight = aimWeightOf(o);
                pic.bodies.push_back(m);
                break;
            case Pickup:
                m.weight = tag == "Coin" ? kCoinWorth : tag == "GiftSkill" ? kGunGiftWorth : kGiftWorth;
                pic.pickups.push_back(m);
                break;
            case None: break;
        }
    });
    std::swap(seen_, seenNow_);
    return pic;
}

void Autopilot::updateWander(engine::World& world, const SteeringPicture& pic) {
    const double now = world.time().time;
    if (now < nextWander_) return;
    nextWander_ = now + random_.range(2.0f, 4.5f);
    // Keeps 0.6 from either side and stays low: bounds of -2.8 to 2.8 give x from -2.2 to 2.2. The
    // bounds must be more than 1.2 apart.
    wander_ = {random_.range(pic.boundsMin.x + 0.6f, pic.boundsMax.x - 0.6f), pic.boundsMin.y + random_.range(0.4f, 1.6f)};
}

void Autopilot::pressButtons(engine::World& world, const SteeringPicture& pic) {
    const double now = world.time().realTime;
    GameControll* run = GameControll::instance;
    if (run && now >= nextStartPress_)
        if (GameObject* start = run->btTutorial.get(); start && start->activeInHierarchy()) {
            nextStartPress_ = now + 0.25;
            if (click_ && click_(world, kStartButton)) ++startPresses_;
        }
    PlayerControll* hero = PlayerControll::instance;
    if (!hero || hero->countuseSkill <= 0 || hero->isfillAmount || now < nextHyperPress_) return;
    bool boss = std::any_of(pic.bodies.begin(), pic.bodies.end(), [](const Mover& m) { return m.weight > 1; });
    const bool lesson = tutorialStage() == 0;  // the first run's lesson waits for the button
    bool worthIt = lesson || boss || choice_.danger > kDesperateDanger || static_cast<int>(pic.bodies.size()) >= kCrowdForHyper;
    if (!worthIt) return;
    nextHyperPress_ = now + 1.0;
    if (!lesson && skill_.hyperChance < 1 && random_.range(0.0f, 1.0f) >= skill_.hyperChance) return;
    if (click_ && click_(world, kHyperButton)) ++hyperPresses_;
}

void Autopilot::decide(engine::World& world, const SteeringPicture& pic) {
    const double now = world.time().time;
    if (hasChoice_ && now < nextDecision_) return;  // still acting on what it saw then
    choice_ = chooseGoal(pic);
    hasChoice_ = true;
    if (skill_.reactionSeconds > 0) nextDecision_ = now + skill_.reactionSeconds * random_.range(0.7f, 1.3f);
    if (skill_.aimNoise > 0) {
        const Vec2 off{random_.range(-1.0f, 1.0f) * skill_.aimNoise, random_.range(-0.5f, 0.5f) * skill_.aimNoise};
        choice_.goal = {std::clamp(choice_.goal.x + off.x, pic.boundsMin.x, pic.boundsMax.x),
                        std::clamp(choice_.goal.y + off.y, pic.boundsMin.y, pic.boundsMax.y)};
    }
    if (skill_.steeringNoise > 0) speedShare_ = 1 - skill_.steeringNoise * random_.range(0.0f, 1.0f);
}

void Autopilot::moveFinger(engine::World& world, engine::Camera& camera, Vec2 anchor, Vec2 anchorGoal, bool steering) {
    engine::Input& input = world.input();
    const engine::Screen& screen = world.screen();
    if (!fingerDown_) {
        finger_ = anchor;
        const Vec2 pixel = onFingerGrid(camera.worldToScreen(Vec3(finger_)));
        finger_ = camera.screenToWorld(pixel).xy();
        input.touchDown(kFinger, pixel);
        fingerDown_ = true;
        return;
    }
    if (steering) {
        // Relative drag: the hero takes the step the finger takes.
        const float stepLength = kFingerSpeed * speedShare_ * world.time().frameDelta;
        const Vec2 next = engine::moveTowards(anchor, anchorGoal, stepLength);
        Vec2 step = next - anchor;
        if (skill_.steeringNoise > 0 && step.lengthSquared() > 1e-8f) {
            const Vec2 across = Vec2{-step.y, step.x}.normalized();
            step = step + across * (stepLength * skill_.steeringNoise * random_.range(-1.0f, 1.0f));
        }
        finger_ = finger_ + step;
    } else {
        // The hero is not following (fly-in, paused, game over): rest the finger on it, so the
        // offset the drag takes when it starts is next to nothing.
        finger_ = anchor;
    }
    // The finger stays where the game sees it, on its grid.
    Vec2 pixel = onFingerGrid(camera.worldToScreen(Vec3(finger_)));
    const float edge = kFingerGridPixels, right = std::floor((static_cast<float>(screen.width) - 1) / edge) * edge,
                top = std::floor((static_cast<float>(screen.height) - 1) / edge) * edge;
    pixel.x = std::clamp(pixel.x, edge, right);
    pixel.y = std::clamp(pixel.y, edge, top);
    finger_ = camera.screenToWorld(pixel).xy();
    input.touchMove(kFinger, pixel);
}

void Autopilot::beginFrame(engine::World& world) {
    world.input().beginFrame();
    AirControll* air = AirControll::instance;
    engine::Camera* camera = engine::Camera::main();
    if (!air || !camera || world.sceneName() != "GamePlay") {
        liftFinger(world);
        anchor_ = {};
        return;
    }
    if (anchor_.get() != &air->gameObject()) newRun(world, *air);

    const Vec2 anchor = air->gameObject().position().xy();
    Vec2 heroCentre = anchor;
    float heroRadius = 0.3f;
    if (GameObject* hero = air->gameObject().childCount() > 0 ? air->gameObject().child(0) : nullptr) {
        Mover shape;
        shapeOf(*hero, heroRadius, shape);
        heroCentre = (shape.a + shape.b) * 0.5f;
        heroRadius = shape.radius + 0.5f * engine::distance(shape.a, shape.b);
    }
    const Vec2 heroOffset = heroCentre - anchor;

    SteeringPicture pic = look(world, heroCentre, heroRadius);
    const CameraEdges edges = CameraControll::instance ? CameraControll::instance->cameraEdges : CameraEdges{};
    pic.boundsMin = Vec2{edges.w, edges.z + 0.5f} + heroOffset;
    pic.boundsMax = Vec2{edges.y, edges.x - 0.5f} + heroOffset;
    updateWander(world, pic);
    pic.wander = wander_;
    pic.previousGoal = choice_.goal;
    pic.hasPreviousGoal = hasChoice_;

    const bool steering = air->Intro && !air->isGameOver && !air->Tutorial;
    if (steering) {
        decide(world, pic);
    } else {
        choice_ = {heroCentre, 0, 0};
    }
    pressButtons(world, pic);
    moveFinger(world, *camera, anchor, choice_.goal - heroOffset, steering);
}

}  // namespace app
