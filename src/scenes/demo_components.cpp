/*
 * Runs a small shooter scene. The director sends groups of enemies along tweened paths, the hero
 * fires pooled bullets, and the zapper strikes the nearest enemy at intervals. Bullets and
 * lightning both end in DemoEnemy::damage(), which plays the effects and adds to the director's
 * static score, and the HUD copies that score to its label each frame. Coroutines that wait hold
 * references to objects that may be destroyed meanwhile and test them before use.
 */
#include "scenes/demo_components.h"

#include <cmath>
#include <limits>

#include "platform/animator.h"
#include "platform/audio_system.h"
#include "platform/camera.h"
#include "platform/line_renderer.h"
#include "platform/rigidbody.h"
#include "platform/sprite_renderer.h"
#include "platform/tween.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"

using namespace engine;

void demoPlaySound(World& world, const std::string& name) {
    if (auto* audio = world.system<AudioSystem>()) audio->playSound(name);
}

// ---- hero -------------------------------------------------------------------------------

void DemoHero::start() {
    if (Camera* cam = Camera::main()) bounds_ = cam->worldRect();
    // Shrinks the camera rectangle so that the hero's centre stays 0.4 units from the sides and
    // 0.6 from the top and bottom.
    bounds_.min += Vec2{0.4f, 0.6f};
    bounds_.max -= Vec2{0.4f, 0.6f};
}

// The drag is relative: the hero keeps the offset it had from the finger when the drag began.
void DemoHero::fixedUpdate() {
    Input& input = world().input();
    Camera* cam = Camera::main();
    if (!cam) return;
    Vec3 pos = gameObject().position();
    Vec2 target = pos.xy();
    if (input.touchCount() > 0) {
        Vec2 finger = cam->screenToWorld(input.getTouch(0).position).xy();
        if (!dragging_) {
            // With the hero at x 1 and the finger at x 3 the offset is -2, so moving the finger to
            // 3.5 asks for 1.5 and the hero does not jump under the finger.
            offset_ = pos.xy() - finger;
            dragging_ = true;
        }
        target = finger + offset_;
    } else {
        // Ends the drag, so that the next touch measures a new offset.
        dragging_ = false;
        Vec2 dir{(input.getKey(Key::Right) || input.getKey(Key::D) ? 1.f : 0.f) - (input.getKey(Key::Left) || input.getKey(Key::A) ? 1.f : 0.f),
                 (input.getKey(Key::Up) || input.getKey(Key::W) ? 1.f : 0.f) - (input.getKey(Key::Down) || input.getKey(Key::S) ? 1.f : 0.f)};
        // Normalizing keeps diagonal flight as fast as straight flight, 0.16 units per physics
        // step. Opposite keys cancel out.
        target = pos.xy() + dir.normalized() * 0.16f;
    }
    target.x = std::clamp(target.x, bounds_.min.x, bounds_.max.x);
    target.y = std::clamp(target.y, bounds_.min.y, bounds_.max.y);
    // Moves at most speed units per physics step, so a quick swipe is caught up with over several
    // steps.
    gameObject().setPosition(moveTowards(pos, Vec3(target, pos.z), speed));
}

void DemoHero::update() {
    fireTimer_ -= world().time().frameDelta;
    GameObject* templ = bulletTemplate.get();
    // The time scale check keeps the hero from firing in a paused game even when the timer has
    // already run out.
    if (fireTimer_ > 0 || !templ || world().time().timeScale <= 0) return;
    fireTimer_ = fireInterval;
    Vec3 p = gameObject().position();
    for (float dx : {-0.18f, 0.18f}) {
        GameObject& b = world().pool().spawn(*templ, {p.x + dx, p.y + 0.55f, 0}, 0);
        if (auto* rb = b.getComponent<Rigidbody2D>()) rb->setVelocity({0, 15});
    }
}

void DemoBullet::update() {
    if (gameObject().position().y > 6) world().pool().despawn(&gameObject());
}

// ---- enemies ----------------------------------------------------------------------------

void DemoEnemy::onTriggerEnter(GameObject& other) {
    if (other.tag != "Bullet") return;
    // Read before the bullet goes back to the pool, because the spark appears at this point.
    Vec3 at = other.position();
    world().pool().despawn(&other);
    damage(1, at);
}

void DemoEnemy::damage(int amount, Vec3 at) {
    // Hits on an enemy already at zero are ignored, so the score and the explosion come once per
    // enemy.
    if (health <= 0) return;
    health -= amount;
    if (auto* sprite = gameObject().getComponent<SpriteRenderer>()) sprite->flash = 1;
    // Sparks are pooled and go back after 0.4 seconds; the explosion further down is instantiated
    // and destroyed instead.
    if (GameObject* spark = sparkTemplate.get()) world().pool().despawn(&world().pool().spawn(*spark, at, 0), 0.4f);
    if (health > 0) {
        demoPlaySound(world(), "enemyHit");
        return;
    }
    if (GameObject* boom = explosionTemplate.get()) world().destroy(&world().instantiate(*boom, gameObject().position(), 0), 1.2f);
    demoPlaySound(world(), "EnemyDie");
    DemoDirector::score += 100;
    world().destroy(&gameObject());
}

void DemoEnemy::update() {
    // Fades from 1 to 0 in an eighth of a second.
    if (auto* sprite = gameObject().getComponent<SpriteRenderer>(); sprite && sprite->flash > 0)
        sprite->flash = std::max(0.0f, sprite->flash - world().time().frameDelta * 8);
}

// ---- lightning ----------------------------------------------------------------------------

void DemoZapper::start() { startCoroutine(zapLoop()); }

Task DemoZapper::zapLoop() {
    auto* line = gameObject().getComponent<LineRenderer>();
    while (true) {
        co_await WaitSeconds{2.2f};
        DemoEnemy* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        Vec3 from = gameObject().parent() ? gameObject().parent()->position() : gameObject().position();
        for (DemoEnemy* e : world().findComponents<DemoEnemy>()) {
            float d = distance(e->gameObject().position(), from);
            // Enemies at y 4.8 or higher are passed over, however near they are.
            if (d < best && e->gameObject().position().y < 4.8f) {
                best = d;
                nearest = e;
            }
        }
        if (!nearest || !line) continue;
        // The enemy can be destroyed during the waits below. The reference then turns null, which
        // ends the flicker early and skips the damage.
        Ref<DemoEnemy> target = nearest;
        demoPlaySound(world(), "ShootLight");
        // Six flickers of 0.05 seconds show the bolt for about 0.3 seconds, each with a newly
        // drawn shape.
        for (int flicker = 0; flicker < 6 && target; ++flicker) {
            Vec3 to = target->gameObject().position();
            std::vector<Vec3> points;
            constexpr int kSegments = 9;
            Vec2 dir = (to - from).xy();
            // The unit vector at right angles to the bolt: a direction of (0, 2) gives (-1, 0).
            // Points are shifted along it.
            Vec2 side = Vec2{-dir.y, dir.x}.normalized();
            for (int i = 0; i <= kSegments; ++i) {
                float t = static_cast<float>(i) / kSegments;
                // The first and last points get no jitter, so the bolt stays attached to its
                // source and its target.
                float jitter = (i == 0 || i == kSegments) ? 0 : world().random().range(-0.22f, 0.22f);
                points.push_back(lerp(from, to, t) + Vec3(side * jitter, 0));
            }
            line->setPositions(points);
            line->enabled = true;
            co_await WaitSeconds{0.05f};
            // The source may have moved during the wait, so the next flicker starts from its new
            // place.
            from = gameObject().parent() ? gameObject().parent()->position() : gameObject().position();
        }
        line->enabled = false;
        if (target) target->damage(3, target->gameObject().position());
    }
}

// ---- waves --------------------------------------------------------------------------------

void DemoDirector::start() {
    // The score is static and would otherwise carry over from an earlier run of the scene.
    score = 0;
    startCoroutine(waves());
    demoPlaySound(world(), "menuMusic");
}

Task DemoDirector::waves() {
    auto* tweens = world().system<TweenSystem>();
    // Entry, swoop and exit points of a few flight patterns (world units, screen 10 tall).
    const std::vector<std::vector<Vec3>> patterns = {
        {{-3.5f, 6}, {-1.5f, 3}, {1.8f, 1.5f}, {0.5f, -1}, {-2.2f, -3}, {-3.5f, -6.5f}},
        {{3.5f, 6}, {1.5f, 3}, {-1.8f, 1.5f}, {-0.5f, -1}, {2.2f, -3}, {3.5f, -6.5f}},
        {{0, 6.5f}, {0, 3}, {-2, 1.5f}, {0, 0}, {2, 1.5f}, {0, 3}, {0, 6.5f}},
        {{-3.5f, 3.5f}, {-1, 2.5f}, {1, 3.5f}, {3.5f, 2.5f}, {1.5f, 0}, {-3.5f, -2}},
    };
    int wave = 0;
    while (true) {
        const auto& path = patterns[static_cast<size_t>(wave) % patterns.size()];
        // Path and template go round in step: wave 5 uses index 1 of both. An empty template slot
        // skips the spawning, but the pause after the loop still runs.
        GameObject* templ = enemyTemplates[wave % 4].get();
        for (int i = 0; i < 6 && templ; ++i) {
            GameObject& e = world().instantiate(*templ, path.front(), 180);
            if (tweens) {
                // The enemy may be shot down before its 7 second flight is over, so the callback
                // holds a reference and looks the object up again instead of keeping a pointer.
                ObjectRef self = &e;
                World* w = &world();
                tweens->movePath(e, path, 7.0f, PathType::CatmullRom, 12)
                    .setLookAhead(0.02f, 180)
                    .onComplete([w, self] {
                        if (GameObject* o = self.get()) w->destroy(o);
                    });
            }
            co_await WaitSeconds{0.38f};
        }
        ++wave;
        // Six spawns of 0.38 seconds plus this pause start a wave about every 4.9 seconds, so the
        // flights of successive waves overlap.
        co_await WaitSeconds{2.6f};
    }
}

// ---- HUD ----------------------------------------------------------------------------------

void DemoHud::update() {
    if (auto* text = scoreText ? scoreText->getComponent<UiText>() : nullptr) text->text = std::to_string(DemoDirector::score);
}

void DemoHud::shake() {
    demoPlaySound(world(), "ButtonClick");
    startCoroutine(shakeFor(0.5f));
}

Task DemoHud::shakeFor(float seconds) {
    Camera* cam = Camera::main();
    Animator* anim = cam ? cam->gameObject().getComponent<Animator>() : nullptr;
    if (!anim) co_return;
    Ref<Animator> ref = anim;
    anim->setBool("Shake", true);
    // Real seconds, so the shake also ends while togglePause() has set the time scale to 0.
    co_await WaitRealSeconds{seconds};
    if (ref) ref->setBool("Shake", false);
}

void DemoHud::togglePause() {
    demoPlaySound(world(), "click");
    Time& t = world().time();
    t.timeScale = t.timeScale > 0 ? 0.0f : 1.0f;
    // The label names what the next press will do, not the current state.
    if (auto* label = pauseLabel ? pauseLabel->getComponent<UiText>() : nullptr) label->text = t.timeScale > 0 ? "PAUSE" : "RESUME";
}
