/*
 * Runs one play session from its saved choices to the moment the results open. Starting reads the
 * hero and pet choices, then spawns them at their anchors; the first run gets a touch lesson and
 * fixed pets instead of the saved ones. Each frame drives the timers, while other objects call in
 * to score, pay, pause or clear the field. Most of these paths allow for a missing scene object or
 * an absent GameData. Once isCOuntGift is set, scoring, paying and the timers stop.
 */
#include "run/game_controll.h"

#include <string>

#include "enemies/enemy.h"
#include "enemies/enemy_path.h"
#include "enemies/move_path.h"
#include "run/run_events.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/canvas_mapping.h"
#include "platform/key_value_store.h"
#include "platform/ui_rect.h"
#include "platform/world.h"
#include "player/air_controll.h"
#include "player/pet.h"
#include "progress/game_data.h"
#include "progress/key_access.h"
#include "progress/saturating.h"
#include "run/bg_loop.h"
#include "platform/hud_text.h"
#include "run/level_controll.h"
#include "run/text_score.h"
#include "sound/audio_manager.h"
#include "weapons/bullet.h"
#include "weapons/gun.h"

using namespace engine;

int tutorialStage() { return GameData::Instance ? GameData::Instance->GetTutorial() : 1; }

namespace {
// With no GameData (a bare test world) every key reads as its table default.
int32_t storedInt(const progress::ProgressKey& key) {
    return GameData::Instance ? progress::readInt(GameData::Instance->store(), key) : key.initial;
}
}  // namespace

void GameControll::awake() {
    instance = this;
    world().targetFrameRate = 60;
}

void GameControll::onDestroy() {
    if (instance == this) instance = nullptr;
}

// The order matters: the saved indices must be read before CalInforPet and InitLEVEL, which work
// from indexPetLeft and indexPetRight.
void GameControll::start() {
    world().input().multiTouchEnabled = true;
    world().events().publish(RunStarting{});
    if (tutorialStage() == 0) {
        if (GameObject* cursor = cursoTutorial.get()) cursoClone = &world().instantiate(*cursor, cursor->parent());
        hud::setActive(btTutorial, true);
        hud::setActive(bgTutorial, true);
        world().events().publish(TouchLessonShown{{*this, touchBlink_}});
    }
    indexPlayer = storedInt(progress::keys::IndexSelected);
    indexPetLeft = storedInt(progress::keys::PetLeftIndex);
    indexPetRight = storedInt(progress::keys::PetRightIndex);
    // An index outside the name list leaves nameDataSkill empty instead of reading past the end.
    if (indexPlayer >= 0 && indexPlayer < static_cast<int>(listnameCharacter.size()))
        nameDataSkill = listnameCharacter[static_cast<size_t>(indexPlayer)];
    const progress::ProgressKey* skillKey = progress::heroSkillKey(indexPlayer);
    // A hero without a skill key plays at gun level 0.
    levelSkill = skillKey ? storedInt(*skillKey) : 0;
    CalInforPet();
    hud::setText(txtMoney, std::to_string(money));
    if (tutorialStage() != 0) {
        InitLEVEL();
    } else {
        InitPLAYER();
        // The first run flies with pet kinds 3 and 4 whatever is saved, so the list needs at least
        // five entries.
        if (listPet.size() > 4) {
            spawnAttached(listPet[3], petPoint);
            spawnAttached(listPet[4], petPoint2);
        }
    }
    timetoMagnet = startTimeMagnet;
    timetoCountDown = starttimeCountDown;
    if (indexPlayer >= 0 && indexPlayer < static_cast<int>(listPlayer.size()))
        spriteIndexPlayer = listPlayer[static_cast<size_t>(indexPlayer)];
    // Kept for ShakeCam, which needs the camera object and its Animator.
    if (Camera* cam = Camera::main()) camera = &cam->gameObject();
}

void GameControll::update() {
    if (isGameOver && !isCOuntGift) gameOverCountdown();
    if (isCOuntGift) return;  // the run is over: no magnet, no fireball behind the results
    const float dt = world().time().frameDelta;
    // During the first run the magnet's timer stands still, so a magnet picked up then does not
    // run out.
    if (isMagnet && tutorialStage() != 0) {
        if (timetoMagnet > 0) timetoMagnet -= dt;
        if (timetoMagnet <= 0) {
            isMagnet = false;
            // Refilled here, so the next magnet starts with its full time.
            timetoMagnet = startTimeMagnet;
        }
    }
    if (islvFireBall) {
        // Without a hero to pass to the gun, the fireball timer waits and FindPlayer is tried
        // instead.
        if (!player) {
            FindPlayer();
            return;
        }
        // The timer starts at 0, so the first ball comes as soon as a hero is known. Later the
        // frame that uses up the time does not fire; the next one does.
        if (timetoFireBall > 0) {
            timetoFireBall -= dt;
        } else if (GameObject* templ = FireBall.get()) {
            GameObject& ball = world().instantiate(*templ, {0.12f, 3.48f, 0}, 0);
            if (auto* gun = ball.getComponent<Gun>()) gun->FireBallWar(player.get(), true);
            timetoFireBall = starttimetoFireBall;
        }
    }
}

// Searches the world at most once per half second, however often it is called: after a search at
// 10.0 a call at 10.3 returns at once and one at 10.5 searches again.
void GameControll::FindPlayer() {
    const double now = world().time().time;
    if (nextTimeToSearch > now) return;
    if (GameObject* p = world().findWithTag("Player")) player = p;
    nextTimeToSearch = now + 0.5;
}

void GameControll::PlusScore(int score) {
    if (isCOuntGift) return;
    Score = progress::saturatingAdd(Score, score);
    hud::setText(txtScore, std::to_string(Score));
    // The stored score only ever rises here, and it is written during the run, not at its end.
    if (GameData::Instance && GameData::Instance->GetScore() < Score) GameData::Instance->SaveScore(Score);
}

void GameControll::PlusMoney(int Money) {
    if (isCOuntGift) return;
    money = progress::saturatingAdd(money, Money);
    hud::setText(txtMoney, std::to_string(money));
    // Money is banked as it is collected, so it does not depend on the run being finished.
    // GameData gets the amount gained, not the run's total.
    if (GameData::Instance) GameData::Instance->PlusMoney(Money);
}

void GameControll::InitTextScore(Vec3 pos, int score) {
    if (isCOuntGift) return;
    GameObject* templ = textScoreUI.get();
    if (!templ) return;
    GameObject* parent = statusUI.get();
    GameObject& pop = world().instantiate(*templ, parent);
    if (auto* ts = pop.getComponent<TextScore>()) ts->setText(score);
    // The pop-up lives on the HUD canvas: place it where the world point shows.
    if (auto* rect = pop.getComponent<UiRect>()) {
        // The pop-up sits 0.8 world units to the right of the given point. Without a camera these
        // world numbers are used as canvas coordinates unchanged.
        Vec2 canvasPoint{pos.x + 0.8f, pos.y};
        if (Camera* cam = Camera::main()) {
            const Screen& s = world().screen();
            Vec2 pixel = cam->worldToScreen({pos.x + 0.8f, pos.y, 0});
            canvasPoint = CanvasMapping::forScreen(s.width, s.height).toCanvas(CanvasMapping::screenFromInput(pixel, s.height));
        }
        // With both anchors on the same corner, anchoredPosition counts from that corner of the
        // parent and can take the canvas point directly.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = canvasPoint;
    }
}

void GameControll::DesTroyBullet() {
    for (GameObject* o : world().findAllWithTag("BulletBoss")) world().destroy(o);
    for (GameObject* o : world().findAllWithTag("Bullet")) world().destroy(o);
}

void GameControll::Destroyenemy() {
    for (GameObject* o : world().findAllWithTag("Enemy")) world().destroy(o);
}

Task GameControll::EnemyDameHyperSkill() {
    co_await WaitSeconds{0.5f};
    // Boss health and the list of enemies are both read after the wait, so enemies that appear
    // during the half second are hit too. With healthBoss at 20000 each takes 35000 / 3.5 = 10000.
    const float damage = (healthBoss + 15000) / 3.5f;
    for (Enemy* e : world().findComponents<Enemy>()) e->DamagePlayer(damage);
}

void GameControll::PauseAllGame() {
    world().forEachObject([](GameObject& o) {
        // An object with both components is paused through EnemyPath alone. StartAllGame tests
        // them in the same order, and the two must stay matched or such an object would be resumed
        // through the wrong one.
        if (auto* ep = o.getComponent<EnemyPath>()) ep->PauseGame();
        else if (auto* mp = o.getComponent<MovePath>()) mp->Pausee();
    });
    if (LevelControll::instance) LevelControll::instance->PauseGame();
    if (AirControll::instance) AirControll::instance->PauseGameNow();
    if (BGloop::instance) BGloop::instance->PauseGame();
}

void GameControll::StartAllGame() {
    world().forEachObject([](GameObject& o) {
        if (auto* ep = o.getComponent<EnemyPath>()) ep->StartGame();
        else if (auto* mp = o.getComponent<MovePath>()) mp->Playy();
    });
    if (LevelControll::instance) LevelControll::instance->StartAllGame();
    if (AirControll::instance) AirControll::instance->StartGameNow();
    if (BGloop::instance) BGloop::instance->StartGame();
}

Task GameControll::ShakeCam() {
    if (GameData::Instance && !GameData::Instance->GetScreenShake()) co_return;
    // The reference is resolved again after the wait, because the camera object may be gone by
    // then and a plain pointer would dangle.
    ObjectRef cam = camera;
    if (auto* o = cam.get())
        if (auto* a = o->getComponent<Animator>()) a->setBool("Shake", true);
    co_await WaitSeconds{0.5f};
    if (auto* o = cam.get())
        if (auto* a = o->getComponent<Animator>()) a->setBool("Shake", false);
}

bool GameControll::allowScreenFlash() {
    // The setting is read at each request, so a change counts from the next flash on. Without
    // GameData the limit is on.
    flashLimiter_.enabled = !GameData::Instance || GameData::Instance->GetFlashLimit();
    return flashLimiter_.allow(world().time().time);
}

void GameControll::setInsforBoss(const std::string& name, int lv) {
    hud::setText(txtnameBoss, name);
    hud::setText(txtlvBoss, std::to_string(lv));
}

void GameControll::TutorialHyber() {
    GameObject* templ = tutoHyber.get();
    GameObject* anchor = btHyber.get();
    if (templ) {
        GameObject& hint = world().instantiate(*templ, templ->parent());
        if (anchor) {
            auto* at = anchor->getComponent<UiRect>();
            auto* mine = hint.getComponent<UiRect>();
            if (at && mine) {
                Rect r = at->rect();
                mine->anchorMin = mine->anchorMax = {0, 0};
                // The hint goes below the button's centre by nine tenths of its height: a button
                // 100 high centred at y 200 puts it at y 110.
                mine->anchoredPosition = r.center() + Vec2{0, -r.size().y * 0.9f};
            }
        }
        clonetutoHyper = &hint;
    }
    // The backdrop is shown even when there is no hint template, and StopTutorialHyber hides it
    // either way.
    hud::setActive(bgTutorial, true);
}

void GameControll::StopTutorialHyber() {
    if (GameObject* o = clonetutoHyper.get()) world().destroy(o);
    hud::setActive(bgTutorial, false);
}

// Ends the touch lesson that start set up: the cursor and overlays go, the blinking stops, and the
// hero's controls are started last.
void GameControll::btTutorialUp() {
    if (GameObject* o = cursoClone.get()) world().destroy(o);
    hud::setActive(btTutorial, false);
    hud::setActive(bgTutorial, false);
    world().events().publish(TouchLessonEnded{});
    stopCoroutine(touchBlink_);
    if (AirControll::instance) AirControll::instance->StartGameNow();
}

// The bounds are inclusive: 15 is stage 1, 16 is stage 2 and 31 is stage 3. Evolution adds 15 to
// the kind, so 3 becomes 18 and moves up exactly one stage.
int GameControll::petStage(int kind) {
    if (kind <= 15) return 1;
    if (kind <= 30) return 2;
    return 3;
}

void GameControll::CalInforPet() {
    vsPetLeft = petStage(indexPetLeft);
    vsPetRight = petStage(indexPetRight);
    lvPetLeft = storedInt(progress::keys::PetLeftLevel);
    lvPetRight = storedInt(progress::keys::PetRightLevel);
}

// The normal start, skipped in the first run, which spawns its hero and pets itself and does not
// switch the music here.
void GameControll::InitLEVEL() {
    InitPLAYER();
    InitPetLeft();
    InitPetRight();
    sfx::stop("menuMusic");
    sfx::play("introMusic");
    startCoroutine(startGameplayMusic());
}

Task GameControll::startGameplayMusic() {
    // Gives the intro music 2.1 seconds before gameplay music is requested.
    co_await WaitSeconds{2.1f};
    sfx::playRand("gameplayMusic1", "gameplayMusic2");
}

// The copy is made at the anchor's position and becomes its child, so it moves along with it. Null
// when the template or the anchor is missing.
GameObject* GameControll::spawnAttached(const ObjectRef& templ, const ObjectRef& anchor) {
    GameObject* t = templ.get();
    GameObject* a = anchor.get();
    if (!t || !a) return nullptr;
    return &world().instantiate(*t, a->position(), 0, a);
}

void GameControll::InitPLAYER() {
    // Reads the saved choice again instead of using indexPlayer, so it does not depend on start
    // having filled that field. An index outside the list spawns no hero.
    int index = storedInt(progress::keys::IndexSelected);
    if (index < 0 || index >= static_cast<int>(listPlayer.size())) return;
    spawnAttached(listPlayer[static_cast<size_t>(index)], playerPoint);
}

void GameControll::initPet(int kind, GameObject* anchor, bool left) {
    // Kind 0 means no pet on this side, so entry 0 of listPet is never spawned here.
    if (kind <= 0 || kind >= static_cast<int>(listPet.size()) || !anchor) return;
    GameObject* pet = spawnAttached(listPet[static_cast<size_t>(kind)], anchor);
    if (!pet) return;
    if (auto* p = pet->getComponentInChildren<Pet>()) p->isPetLeft = left;
    // The side flag lives on the shared bullet template, as the pet bullets read it there.
    if (auto* gun = pet->getComponentInChildren<Gun>())
        if (!gun->bullet.empty())
            if (GameObject* b = gun->bullet[0].get())
                if (auto* bullet = b->getComponent<Bullet>()) bullet->isPetLeft = left;
}

void GameControll::InitPetLeft() { initPet(indexPetLeft, petPoint.get(), true); }
void GameControll::InitPetRight() { initPet(indexPetRight, petPoint2.get(), false); }
