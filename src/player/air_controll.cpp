/*
 * Runs the hero anchor through its phases with a few flags. Physics steps go to flyIn until Intro
 * is set and to drag afterwards; frame updates move the pets, or run flyOut once Tutorial is set,
 * which also shuts off the physics side. Guns are reached through the object tree on each call, so
 * the hero must be the anchor's first child, and find must have run before the pets can follow or
 * shoot. Pausing clears Intro, while game over uses its own flag, so a continue goes straight back
 * to dragging.
 */
#include "player/air_controll.h"

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/rigidbody.h"
#include "platform/skeleton.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "player/player_controll.h"
#include "player/player_events.h"
#include "progress/game_data.h"
#include "sound/sound_events.h"
#include "run/camera_controll.h"
#include "run/game_controll.h"
#include "run/level_controll.h"
#include "weapons/gun.h"
#include "weapons/gun_player.h"

using namespace engine;

namespace {

// An Animator is switched by enabling it, a SkeletonAnimation by the opposite flag, freeze. An
// object may have either, both or neither.
void setAnimationOn(GameObject& o, bool on) {
    if (auto* a = o.getComponent<Animator>()) a->enabled = on;
    if (auto* s = o.getComponent<SkeletonAnimation>()) s->freeze = !on;
}

void setMeshesVisible(GameObject& root, bool visible) {
    std::vector<SpriteRenderer*> sprites;
    root.getComponentsInChildren<SpriteRenderer>(sprites, true);
    for (auto* s : sprites) s->visible = visible;
}

// As drag uses the fields, w is the left edge, y the right, z the bottom and x the top. Without a
// camera controller the result is a default CameraEdges.
CameraEdges edges() { return CameraControll::instance ? CameraControll::instance->cameraEdges : CameraEdges{}; }

}  // namespace

void AirControll::start() {
    instance = this;
    rb = gameObject().getComponent<Rigidbody2D>();
    offset = gameObject().position().xy();
    // Scene data gives the first drag speed; a later SetSensitivity replaces it, and one that came
    // before start would be overwritten here.
    speedMove = startspeedMove;
}

void AirControll::onDestroy() {
    // The check keeps an old anchor that is destroyed late from clearing the pointer of a newer
    // one.
    if (instance == this) instance = nullptr;
}

// Called from Player::start. The Player field ends up holding the anchor itself, not the hero
// below it.
void AirControll::find() {
    Player = &gameObject();
    PetOne = world().find("petPoint");
    PetTwo = world().find("petPoint2");
}

GunPlayer* AirControll::heroGun() const {
    GameObject* hero = gameObject().child(0);
    return hero ? hero->getComponentInChildren<GunPlayer>(true) : nullptr;
}

Gun* AirControll::petGun(GameObject* petAnchor) {
    if (!petAnchor || petAnchor->childCount() == 0) return nullptr;
    return petAnchor->child(0)->getComponentInChildren<Gun>(true);
}

void AirControll::fixedUpdate() {
    if (isGameOver || Tutorial) return;
    const float t = world().time().deltaTime();
    if (!Intro) {
        flyIn(t);
        return;
    }
    drag();
}

void AirControll::flyIn(float t) {
    GameObject& anchor = gameObject();
    Vec3 p = anchor.position();
    // Outside stage 0 the flight ends by itself: the step that carries the anchor above -3 sets
    // Intro and opens fire. At 5 units per second, a start at -8 takes about one second.
    if (tutorialStage() != 0) {
        anchor.setPosition({p.x, p.y + kIntroSpeed * t, p.z});
        if (anchor.position().y > kIntroStopY) {
            if (auto* body = rb.get()) body->setVelocity({0, 0});
            Intro = true;
            if (GameObject* hero = world().findWithTag("Player"))
                if (auto* gun = hero->getComponentInChildren<GunPlayer>(true)) gun->StartGame = true;
            if (LevelControll::instance) LevelControll::instance->StartGame = true;
            if (PlayerControll::instance) PlayerControll::instance->FindPlayer();
            world().log().write("StartShoot_1");
            StartShoot();
        }
    } else if (p.y > kIntroStopY) {
        // In stage 0 the anchor stops here but Intro stays false, so dragging and shooting wait
        // until something else, such as StartGameNow, sets it.
        if (auto* body = rb.get()) body->setVelocity({0, 0});
        if (PlayerControll::instance) PlayerControll::instance->FindPlayer();
    } else {
        anchor.setPosition({p.x, p.y + kIntroSpeed * t, p.z});
    }
}

void AirControll::drag() {
    GameObject& anchor = gameObject();
    const CameraEdges e = edges();
    const Vec3 p = anchor.position();
    if (CameraControll* cc = CameraControll::instance) {
        // The camera is nudged once the hero is within 0.8 units of a side: with a left edge of
        // -3, from x = -2.2 outwards.
        if (p.x <= e.w + 0.8f) cc->MoveLeft();
        else if (p.x >= e.y - 0.8f) cc->Moveright();
        else cc->ResetPOS();
    }
    Input& input = world().input();
    if (input.touchCount() == 0) {
        // Lifting the finger forgets the grip, so the next touch measures a new offset instead of
        // pulling the hero to the finger.
        clicked = false;
        // Keys and gamepads fly the hero at a steady speed inside the same bounds as the drag.
        if (Vec2 dir = input.moveDirection(); dir.lengthSquared() > 0) {
            const Vec2 to = p.xy() + dir * (keyboardSpeed * world().time().deltaTime());
            anchor.setPosition({std::clamp(to.x, e.w, e.y), std::clamp(to.y, e.z + 0.5f, e.x - 0.5f), p.z});
            return;
        }
        if (auto* body = rb.get()) body->movePosition(p.xy());
        return;
    }
    const Touch& touch = input.getTouch(0);
    if (touch.phase != TouchPhase::Moved) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    mousePos = cam->screenToWorld(touch.position).xy();
    if (!clicked) {
        // Example: hero at (0, -3) and finger at (1, -4) give the offset (-1, 1); when the finger
        // reaches (2, -4) the target is (1, -3), so the hero moves as far as the finger did.
        offset = p.xy() - mousePos;
        clicked = true;
    }
    const float x = std::clamp(mousePos.x + offset.x, e.w, e.y);
    const float y = std::clamp(mousePos.y + offset.y, e.z + 0.5f, e.x - 0.5f);
    // speedMove is the longest move per physics step, not per second, as it isn't multiplied by
    // the step time.
    anchor.setPosition(moveTowards(p, Vec3{x, y, 0}, speedMove));
}

void AirControll::update() {
    const float dt = world().time().frameDelta;
    if (Tutorial) {
        flyOut(dt);
        return;
    }
    if (Intro) followPets(dt);
}

void AirControll::flyOut(float dt) {
    // StopShoot leaves the hero gun's StartGame alone in tutorial stage 0, so it is cleared here
    // directly.
    if (GunPlayer* gun = heroGun()) gun->StartGame = false;
    if (LevelControll::instance) LevelControll::instance->StartGame = false;
    // followPets doesn't run while Tutorial is set, so the pets become children of the anchor in
    // order to leave with it.
    for (GameObject* pet : {PetOne.get(), PetTwo.get()})
        if (pet && pet->parent() != &gameObject()) pet->setParent(&gameObject());
    StopShoot();
    // flyOut runs each frame; this latch, like returnMenuTuto below, lets its event go out a
    // single time.
    if (!istxttuto) {
        istxttuto = true;
        world().events().publish(TutorialFlightEnding{*this});
    }
    GameObject& anchor = gameObject();
    Vec3 p = anchor.position();
    if (p.y > kFlyOutTopY) {
        if (auto* body = rb.get()) body->setVelocity({0, 0});
        if (GameData::Instance) GameData::Instance->SaveTutorial();
        if (!returnMenuTuto) {
            returnMenuTuto = true;
            world().events().publish(TutorialFlightOver{});
        }
    } else {
        anchor.setPosition({p.x, p.y + kFlyOutSpeed * dt, p.z});
    }
}

void AirControll::followPets(float dt) {
    const Vec3 a = gameObject().position();
    struct Side {
        GameObject* pet;
        float dx;
        float* dist;
    } sides[2] = {{PetOne.get(), -0.85f, &distance}, {PetTwo.get(), 0.85f, &distance1}};
    // The distance is taken to the anchor's centre before the move, not to the pet's slot. A pet
    // resting in its slot, 0.85 to the side and 0.23 below, is about 0.88 away and so gets speed
    // 13.
    for (auto& s : sides) {
        if (!s.pet) continue;
        Vec3 p = s.pet->position();
        *s.dist = engine::distance(p.xy(), a.xy());
        const float speed = *s.dist > 0.1f ? 13.0f : 15.0f;
        Vec2 next = moveTowards(p.xy(), Vec2{a.x + s.dx, a.y - 0.23f}, speed * dt);
        s.pet->setPosition({next.x, next.y, p.z});
    }
}

void AirControll::StartShoot() {
    if (GunPlayer* gun = heroGun()) {
        gun->loop = true;
        gun->StartGame = true;
    }
    for (GameObject* pet : {PetOne.get(), PetTwo.get()})
        if (Gun* g = petGun(pet)) g->StartGame = true;
}

void AirControll::StopShoot() {
    if (GunPlayer* gun = heroGun()) {
        gun->loop = false;
        // In tutorial stage 0 the hero's gun only loses loop and keeps StartGame; callers that
        // need both off clear StartGame themselves.
        if (tutorialStage() != 0) gun->StartGame = false;
    }
    for (GameObject* pet : {PetOne.get(), PetTwo.get()})
        if (Gun* g = petGun(pet)) g->StartGame = false;
}

void AirControll::setGunAnimations(bool on) {
    for (Gun* g : world().findComponents<Gun>()) setAnimationOn(g->gameObject(), on);
    if (GameObject* hero = world().findWithTag("Player")) setAnimationOn(*hero, on);
}

void AirControll::StartGameNow() {
    Intro = true;
    setGunAnimations(true);
    if (GunPlayer* gun = heroGun()) gun->StartGame = true;
    if (LevelControll::instance) LevelControll::instance->StartGame = true;
    world().log().write("StartShoot_STARTGAMENOW");
    StartShoot();
}

void AirControll::PauseGameNow() {
    // With Intro false, fixedUpdate goes back to flyIn and update skips followPets, so neither
    // finger nor keys move the hero.
    Intro = false;
    setGunAnimations(false);
    if (GunPlayer* gun = heroGun()) gun->StartGame = false;
    if (LevelControll::instance) LevelControll::instance->StartGame = false;
    StopShoot();
}

void AirControll::GameOver() {
    isGameOver = true;
    StopShoot();
    if (GunPlayer* gun = heroGun(); gun && gun->startWingSkill) gun->DestroywingSkill();
    // The pets' sprites are hidden rather than destroyed, so ContinousGame can show the same pets
    // again.
    for (GameObject* pet : {PetOne.get(), PetTwo.get()})
        if (pet && pet->childCount() > 0) setMeshesVisible(*pet->child(0), false);
}

// Example: a setting of 1 allows 5 units per physics step.
void AirControll::SetSensitivity(const SensitivityChanged& changed) { speedMove = changed.value * 5; }

void AirControll::ContinousGame() {
    isGameOver = false;
    for (GameObject* pet : {PetOne.get(), PetTwo.get()})
        if (pet && pet->childCount() > 0) setMeshesVisible(*pet->child(0), true);
    world().log().write("StartShootCONTINOUS");
    StartShoot();
}
