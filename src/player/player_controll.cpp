/*
 * Carries the hero from hit to death to revival and keeps the matching HUD parts in step.
 * DamgeEnemy takes a life and starts Hurt; on the last life it also sets isGameOver, which
 * ContinouseGame releases at the very end of the revival. The blink, the hiding and the gun calls
 * act on the references FindPlayer assigns, and do nothing while these are empty. Hyper charges
 * run beside this: plusHyperSkill adds one, useHyperSkill spends one and raises isfillAmount, and
 * update() then counts the cooldown down.
 */
#include "player/player_controll.h"

#include "platform/animator.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_rect.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "player/air_controll.h"
#include "run/game_controll.h"
#include "platform/hud_text.h"
#include "sound/audio_manager.h"
#include "weapons/gun_player.h"

using namespace engine;

namespace {
// Resolved anew on each call, so a hero object that has gone gives null instead of a stale
// pointer.
SpriteRenderer* heroSprite(const ObjectRef& hero) {
    GameObject* o = hero.get();
    return o ? o->getComponent<SpriteRenderer>() : nullptr;
}
GunPlayer* heroGun(const ObjectRef& hero) {
    GameObject* o = hero.get();
    return o ? o->getComponentInChildren<GunPlayer>(true) : nullptr;
}
}  // namespace

void PlayerControll::awake() { instance = this; }

void PlayerControll::onDestroy() {
    // An older controller destroyed after a newer one woke must not clear the newer one's
    // registration.
    if (instance == this) instance = nullptr;
}

void PlayerControll::start() {
    // The count is static and outlives the controller, so a new run has to reset it here.
    _remainingLives = 3;
    LivesCounter();
    if (auto* o = btuseSkill.get())
        if (auto* r = o->getComponent<UiRect>()) posBthyper = r->anchoredPosition;
    // levelSkill counts from 0 and the label from 1: level 0 shows "Lv :1".
    cloneIndexSkill = (GameControll::instance ? GameControll::instance->levelSkill : 0) + 1;
    hud::setText(txtLVskill, "Lv :" + std::to_string(cloneIndexSkill));
    timetoFill = starttimetoFill;
}

// Heart i is full while i is below the lives left: with 2 lives, hearts 0 and 1 are full and heart
// 2 is empty. The signed cast keeps a negative count meaning no full hearts.
void PlayerControll::LivesCounter() {
    for (size_t i = 0; i < heart.size(); ++i)
        if (auto* o = heart[i].get())
            if (auto* img = o->getComponent<UiImage>()) img->sprite = static_cast<int>(i) < _remainingLives ? FullHeart : EmptyHeart;
}

void PlayerControll::showSkillLevel() {
    hud::setText(txtLVskill, "Lv :" + std::to_string(cloneIndexSkill));
    GunPlayer* gun = heroGun(player);
    if (!gun || !GameControll::instance) return;
    if (auto* o = spriteSkill.get())
        if (auto* img = o->getComponent<UiImage>()) img->sprite = gun->bulletSprite(GameControll::instance->levelSkill);
}

void PlayerControll::FindPlayer() {
    const double now = world().time().time;
    // The tag search runs at most once per half second, however often this is called. A search
    // that finds nothing keeps the previous reference.
    if (nextTimeToSearch <= now) {
        if (GameObject* p = world().findWithTag("Player")) player = p;
        nextTimeToSearch = now + 0.5;
    }
    if (!player) return;
    cloneIndexSkill = (GameControll::instance ? GameControll::instance->levelSkill : 0) + 1;
    showSkillLevel();
    // Tint and visibility both end up on the same object as player.
    skeleton = player;
    mesh = player;
}

void PlayerControll::setHeroAlpha(float a) {
    if (auto* s = heroSprite(skeleton)) s->color = colors::white.withAlpha(a);
}

void PlayerControll::setHeroVisible(bool v) {
    if (auto* s = heroSprite(mesh)) s->visible = v;
}

void PlayerControll::DamgeEnemy() {
    // A dead hero takes no more hits: the hurt blink started by the fatal hit clears the
    // invulnerability after 1.1 s, and later hits would run the death again below zero lives.
    if (isGameOver) return;
    GameControll* gc = GameControll::instance;
    // At tutorial stage 0 a hit costs no life, yet the blink and the camera shake still play.
    if (tutorialStage() != 0) _remainingLives -= 1;
    startCoroutine(Hurt());
    if (gc) gc->startCoroutine(gc->ShakeCam());
    if (_remainingLives <= 0) {
        isGameOver = true;
        sfx::play("PlayerDie");
        startCoroutine(WaitGameOver());
        if (gc) gc->DesTroyBullet();
        setHeroVisible(false);
        if (gc) gc->isNotHurt = true;
        if (GunPlayer* gun = heroGun(player)) gun->StartGame = false;
        if (GameObject* fx = dieEffect.get()) {
            // With no hero left to stand on, the effect appears at the controller's own position.
            Vec3 at = player ? player->position() : gameObject().position();
            world().destroy(&world().instantiate(*fx, at, fx->rotation()), 2);
        }
        if (AirControll::instance) AirControll::instance->GameOver();
        // Half speed lasts until ContinouseGame sets the scale back to 1.
        world().time().timeScale = 0.5f;
        if (AudioManager::instance) {
            AudioManager::instance->SetVolumeSoundEffect(0);
            AudioManager::instance->SetVolumeMUSICBG(0);
        }
    }
    LivesCounter();
}

Task PlayerControll::Hurt() {
    setHeroAlpha(0.3f);
    if (GameControll::instance) GameControll::instance->isNotHurt = true;
    const float alphas[] = {1, 0.3f, 1, 0.3f, 1, 0.3f, 1};
    co_await WaitSeconds{0.1f};
    for (int i = 0; i < 7; ++i) {
        setHeroAlpha(alphas[i]);
        co_await WaitSeconds{i == 6 ? 0.4f : 0.1f};
    }
    if (GameControll::instance) GameControll::instance->isNotHurt = false;
}

// The controller's own isGameOver is set at once; GameControll learns of the death only after this
// delay.
Task PlayerControll::WaitGameOver() {
    co_await WaitSeconds{0.5f};
    if (GameControll::instance) GameControll::instance->isGameOver = true;
}

Task PlayerControll::ContinouseGame(ObjectRef) {
    co_await NextFrame{};
    GameControll* gc = GameControll::instance;
    if (GameObject* fx = ptRevice.get()) {
        Vec3 at = player ? player->position() : gameObject().position();
        // Taken from the pool and handed back to it, unlike the death effect, which is
        // instantiated and destroyed.
        world().pool().despawn(&world().pool().spawn(*fx, at, fx->rotation()), 3);
    }
    if (gc) gc->startCoroutine(gc->EnemyDameHyperSkill());
    sfx::play("BossExxxx");
    world().time().timeScale = 1;
    _remainingLives = 3;
    LivesCounter();
    if (AirControll::instance) AirControll::instance->ContinousGame();
    sfx::play("PlayerReSpawn");
    if (GunPlayer* gun = heroGun(player)) gun->loop = true;
    setHeroVisible(false);
    co_await WaitSeconds{0.2f};
    setHeroVisible(true);
    for (int i = 0; i < 12; ++i) {
        // Even steps are faint and odd ones opaque, so step 11 leaves the hero opaque after 12
        // steps of 0.2 s.
        setHeroAlpha(i % 2 == 0 ? 0.3f : 1.0f);
        co_await WaitSeconds{0.2f};
    }
    if (gc) gc->isNotHurt = false;
    // Cleared last, so DamgeEnemy and useHyperSkill keep returning early through the whole revival
    // blink.
    isGameOver = false;
}

void PlayerControll::UpdateSKill() {
    GameControll* gc = GameControll::instance;
    if (!gc) return;
    if (gc->GiftSkillCount <= 0) gc->GiftSkillCount = 1;
    // Level 18 still rises to 19 in the other branch. From 19 on the level stays put and each
    // pickup adds damage instead: indexPlayer 0 and 1 both give 10, indexPlayer 3 gives 30.
    if (gc->levelSkill > 18) {
        gc->DamePlayer += gc->indexPlayer == 0 ? 10.0f : gc->indexPlayer * 10.0f;
        gc->levelSkill = 19;
    } else {
        gc->levelSkill += 1;
        cloneIndexSkill += 1;
    }
    showSkillLevel();
}

void PlayerControll::setButtonUsable(bool usable) {
    if (auto* o = btuseSkill.get())
        if (auto* b = o->getComponent<UiButton>()) b->interactable = usable;
}

void PlayerControll::setCountFlag(bool on) {
    if (auto* o = btuseSkill.get())
        if (auto* a = o->getComponent<Animator>()) a->setBool("Count", on);
}

void PlayerControll::plusHyperSkill() {
    // During a cooldown this lasts only until the next update(), which turns the button off again.
    setButtonUsable(true);
    countuseSkill += 1;
    hud::setText(txtcountHyperSkill, std::to_string(countuseSkill));
    setCountFlag(true);
    // Only the first charge at tutorial stage 0 pauses the game for the lesson.
    if (tutorialStage() == 0 && countuseSkill == 1 && GameControll::instance) {
        GameControll::instance->PauseAllGame();
        GameControll::instance->TutorialHyber();
    }
}

void PlayerControll::useHyperSkill() {
    // A fallen hero keeps its charges: whatever presses the skill, it waits for the revival.
    if (countuseSkill <= 0 || isfillAmount || isGameOver) return;
    countuseSkill -= 1;
    // At stage 0 one use empties the whole stock, for example 3 charges become 0.
    if (tutorialStage() == 0) countuseSkill = 0;
    if (GunPlayer* gun = heroGun(player)) gun->USeHyperSkill();
    hud::setText(txtcountHyperSkill, std::to_string(countuseSkill));
    if (countuseSkill <= 0) {
        setButtonUsable(false);
        setCountFlag(false);
    } else {
        setCountFlag(true);
    }
    isfillAmount = true;
}

void PlayerControll::update() {
    if (!isfillAmount) return;
    UiImage* overlay = imagefill ? imagefill->getComponent<UiImage>() : nullptr;
    if (timetoFill > 0) {
        setButtonUsable(false);
        hud::setActive(imagefill, true);
        const float dt = world().time().frameDelta;
        timetoFill -= dt;
        // The overlay shrinks in proportion to the timer: with a 5 s cooldown, a 0.1 s frame
        // removes 0.02 of the fill.
        if (overlay) overlay->fillAmount -= dt / starttimetoFill;
    } else {
        setButtonUsable(true);
        hud::setActive(imagefill, false);
        // Timer and overlay are refilled before the flag drops, so the next use starts a whole
        // cooldown.
        timetoFill = starttimetoFill;
        if (overlay) overlay->fillAmount = 1;
        isfillAmount = false;
    }
}

void PlayerControll::useLaser() {
    if (GunPlayer* gun = heroGun(player)) gun->useLaser();
}

void PlayerControll::useSkillD() {
    if (GunPlayer* gun = heroGun(player)) gun->useSkilld();
}

void PlayerControll::setHyPerPosLeft() {
    if (auto* o = btuseSkill.get())
        if (auto* r = o->getComponent<UiRect>()) r->anchoredPosition.x = posBthyper.x;
}

void PlayerControll::setHyPerPosRight() {
    // Mirrors the x recorded in start(): a button at -120 moves to 120. Both setters work from
    // that record, so repeated calls do not flip it back and forth.
    if (auto* o = btuseSkill.get())
        if (auto* r = o->getComponent<UiRect>()) r->anchoredPosition.x = -posBthyper.x;
}
