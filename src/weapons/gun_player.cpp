/*
 * Fires the hero's bullets and runs the timed powers, all driven from update. The power calls
 * mostly just set flags and timers, which update counts down on later frames, while the wing's
 * fade and the hyper blast run as coroutines. indexSKill picks the bullet template, and the
 * matching damage is written to GameControll's DamePlayer, so the two have to change together. The
 * wing object is shared by useLaser, update and the two ways of ending the power.
 */
#include "weapons/gun_player.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/particle_system.h"
#include "platform/rigidbody.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "run/game_controll.h"
#include "sound/audio_manager.h"
#include "weapons/bullet.h"
#include "weapons/gun.h"
#include "weapons/laser.h"

using namespace engine;

namespace {
void stopBeamSounds() {
    sfx::stop("ShootPower");
    sfx::stop("ShootLight");
    sfx::stop("ShootLaser");
}

// Clamps the level into the list: with 20 templates, level 25 gives the last and -3 the first. The
// empty list must leave first, as the upper bound would be -1, below the lower one. The result is
// still null when the chosen reference is empty.
GameObject* templateAt(const std::vector<ObjectRef>& list, int level) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(list.size()) - 1))].get();
}
}  // namespace

float GunPlayer::levelDamage(int level) const {
    GameObject* templ = templateAt(bullet, level);
    Bullet* b = templ ? templ->getComponent<Bullet>() : nullptr;
    return b ? b->Dame : 0;
}

std::string GunPlayer::bulletSprite(int level) const {
    GameObject* templ = templateAt(bullet, level);
    if (!templ) return {};
    auto* sr = templ->getComponentInChildren<SpriteRenderer>(true);
    return sr ? sr->sprite : std::string{};
}

void GunPlayer::start() {
    anm = gameObject().getComponent<Animator>();
    GameControll* gc = GameControll::instance;
    if (!gc) return;
    indexSKill = gc->levelSkill;
    gc->DamePlayer = levelDamage(gc->levelSkill);
}

void GunPlayer::setSkillPose(bool on) {
    if (auto* a = anm.get()) a->setBool("Skill", on);
}

void GunPlayer::fireFrom(GameObject& muzzle) {
    GameObject* templ = templateAt(bullet, indexSKill);
    if (!templ) return;
    GameObject& shot = world().pool().spawn(*templ, muzzle.position(), muzzle.rotation());
    // Needed after every spawn, because the pool puts the template's scale back.
    shot.localScale = {0.1f, 0.1f, 0};
    // A volley's streams that hit something last time show again with the carrier.
    for (GameObject* stream : shot.children())
        if (!stream->activeSelf() && stream->getComponent<Bullet>()) stream->setActive(true);
    if (auto* b = shot.getComponent<Bullet>()) b->isScale = true;
    if (auto* rb = shot.getComponent<Rigidbody2D>()) rb->addForce(muzzle.up() * bulletSpeed);
}

void GunPlayer::InitBullet() {
    if (firePoint.empty()) return;
    if (GameObject* m = firePoint[0].get()) {
        fireFrom(*m);
        sfx::play(kShotSound);
    }
}

void GunPlayer::InitBulletSkill() {
    bool fired = false;
    for (const ObjectRef& ref : firePoint)
        if (GameObject* m = ref.get()) {
            fireFrom(*m);
            fired = true;
        }
    if (fired) sfx::play(kShotSound);
}

// Zeroing timeDelay lets the first volley go without waiting out the last shot's gap. A repeat
// call restarts the time instead of adding to it: with 2 of 6 seconds left it becomes 6, not 8.
void GunPlayer::useSkilld() {
    useSkill = true;
    timeDelay = 0;
    timeUseSkill = startTimeSkill;
}

// Below level 19 the damage is replaced by the next template's own. At 19 each further upgrade
// adds to DamePlayer instead: 10 for indexPlayer 0 and 1, 30 for 3.
void GunPlayer::UpdateLVbullet() {
    GameControll* gc = GameControll::instance;
    if (indexSKill < 19) {
        indexSKill += 1;
        if (gc) gc->DamePlayer = levelDamage(indexSKill);
    } else {
        indexSKill = 19;
        if (gc) gc->DamePlayer += gc->indexPlayer == 0 ? 10.0f : 10.0f * static_cast<float>(gc->indexPlayer);
    }
}

void GunPlayer::spawnWing() {
    GameObject* templ = wingPrefabs.get();
    if (!templ) return;
    wingEffect = &world().instantiate(*templ, gameObject().position(), 0, &gameObject());
}

void GunPlayer::useLaser() {
    if (isSkillLaser) {
        for (const Ref<Laser>& l : laser)
            if (Laser* beam = l.get()) beam->startLaser();
        sfx::play(isLightning ? "ShootLight" : "ShootLaser");
    } else {
        sfx::play("ShootPower");
        GameObject* templ = anotherSkill.get();
        GameObject* m = firePoint.empty() ? nullptr : firePoint[0].get();
        if (templ && m) {
            GameObject& side = world().pool().spawn(*templ, m->position(), 0);
            side.setParent(m);
            if (auto* g = side.getComponentInChildren<Gun>(true)) g->StartGame = true;
            cloneAnotherSkill = &side;
            // The side gun lives for startTimeSkill but the wing for starttimetoWing; both default
            // to 6, so changing one alone makes them end apart.
            world().pool().despawn(&side, startTimeSkill);
        }
    }
    if (!wingEffect) {
        sfx::play("Wing");
        world().log().write("NullOne");
        spawnWing();
    }
    startWingSkill = true;
    timetoWing = starttimetoWing;
}

// Relies on the wing's child order: particles at 0, animator at 1. With no wing it still clears
// the skill pose.
void GunPlayer::endWingEffect() {
    if (GameObject* wing = wingEffect.get()) {
        if (GameObject* sparks = wing->child(0))
            if (auto* p = sparks->getComponent<ParticleSystem>()) p->looping = false;
        if (GameObject* body = wing->child(1))
            if (auto* a = body->getComponent<Animator>()) a->setBool("End", true);
        world().destroy(wing);
    }
    wingEffect.reset();
    setSkillPose(false);
}

Task GunPlayer::stopWingSkill() {
    if (GameObject* wing = wingEffect.get())
        if (GameObject* sparks = wing->child(0))
            if (auto* p = sparks->getComponent<ParticleSystem>()) p->looping = false;
    // Cleared before the wait, so update does not start this coroutine again during the half
    // second.
    startWingSkill = false;
    co_await WaitSeconds{0.5f};
    endWingEffect();
}

void GunPlayer::DestroywingSkill() {
    endWingEffect();
    // Without this, update would spawn a new wing while timetoWing is still above zero.
    startWingSkill = false;
    if (GameObject* side = cloneAnotherSkill.get()) world().pool().despawn(side);
    for (const Ref<Laser>& l : laser)
        if (Laser* beam = l.get()) beam->stopLaser();
}

namespace {
// The blast's full-screen white ("Flash") shows only while the player's flash limit allows it.
void limitScreenFlash(GameObject& blast) {
    GameObject* flash = blast.findChild("Flash");
    if (!flash) return;
    GameControll* gc = GameControll::instance;
    // Set both ways, not just hidden, because a pooled blast may still carry the setting of its
    // last use.
    flash->setActive(!gc || gc->allowScreenFlash());
}
}  // namespace

// The centred blast sounds at 0.1, 0.4, 0.7 and 1.0 seconds and starts its damage at 0.4; the
// random one runs 0.05 later. Damage and sounds come even without an effect template.
Task GunPlayer::UseHyper() {
    World& w = world();
    Camera* cam = Camera::main();
    const Screen& s = w.screen();
    const int halfW = s.width / 2, halfH = s.height / 2;
    GameObject* templ = HyperEffect.get();
    if (!isHyperRandom) {
        if (templ) {
            const Vec3 at = cam ? cam->screenToWorld({static_cast<float>(halfW), static_cast<float>(halfH)}) : Vec3{};
            GameObject& blast = w.pool().spawn(*templ, {at.x, at.y, 0}, templ->rotation());
            limitScreenFlash(blast);
            w.pool().despawn(&blast, 5);
        }
        co_await WaitSeconds{0.1f};
    } else {
        if (templ) {
            float x0 = 0, x1 = 0, y = 0;
            if (cam) {
                // A strip 20 pixels wide around the middle: a 1080 pixel screen gives 530 to 550.
                x0 = cam->screenToWorld({static_cast<float>(halfW - 10), 0}).x;
                x1 = cam->screenToWorld({static_cast<float>(halfW + 10), 0}).x;
                y = cam->screenToWorld({0, static_cast<float>(halfH) - hyperPOSY}).y;
            }
            GameObject& blast = w.pool().spawn(*templ, {w.random().range(x0, x1), y, 0}, templ->rotation());
            limitScreenFlash(blast);
            w.pool().despawn(&blast, 3);
        }
        co_await WaitSeconds{0.05f};
        co_await WaitSeconds{0.1f};
    }
    sfx::play("HyperSkill");
    co_await WaitSeconds{0.3f};
    if (GameControll* gc = GameControll::instance) gc->startCoroutine(gc->EnemyDameHyperSkill());
    sfx::play("HyperSkill");
    co_await WaitSeconds{0.3f};
    sfx::play("HyperSkill");
    co_await WaitSeconds{0.3f};
    sfx::play("HyperSkill");
}

void GunPlayer::update() {
    if (!StartGame) return;
    const float dt = world().time().frameDelta;

    if (useSkill) {
        timeUseSkill -= dt;
        if (timeUseSkill > 0) {
            if (timeDelay <= 0) {
                InitBulletSkill();
                timeDelay = starttimeDelay;
            } else if (loop) {
                timeDelay -= dt;
            }
        } else {
            useSkill = false;
            timeUseSkill = 0;
        }
    } else if (timeDelay <= 0) {
        // The frame that fires does not count down, and overshoot is not carried over. With a 0.12
        // delay and 0.05 frames the timer goes 0.07, 0.02, -0.03, and the next shot leaves on the
        // fourth frame.
        InitBullet();
        timeDelay = starttimeDelay;
    } else if (loop) {
        timeDelay -= dt;
    }

    if (startWingSkill) {
        if (timetoWing > 0) {
            // The wing can vanish while the timer runs: useLaser called during stopWingSkill's
            // half second keeps the old wing, which that coroutine then destroys.
            if (!wingEffect) {
                world().log().write("NullTwo");
                spawnWing();
            }
            setSkillPose(true);
            timetoWing -= dt;
        } else {
            startCoroutine(stopWingSkill());
            stopBeamSounds();
        }
    }

    // A request made while StartGame is false waits here, and several before one update give a
    // single blast.
    if (StartHyper) {
        startCoroutine(UseHyper());
        StartHyper = false;
    }
}
