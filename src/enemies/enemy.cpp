#include "enemies/enemy.h"

#include <algorithm>
#include <cmath>

#include "bosses/boss_frame.h"
#include "enemies/spawn_gift.h"
#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "player/player_controll.h"
#include "progress/game_data.h"
#include "progress/saturating.h"
#include "run/game_controll.h"
#include "run/level_controll.h"
#include "run/status_indicator.h"
#include "sound/audio_manager.h"

using namespace engine;

// MaxHealth must not be negative, since std::clamp needs its upper bound to be at least the lower.
// With 30 points left, a hit of 1000 gives -970, which is stored as 0.
void EnemyStats::setCurHealth(int v) { curHealth_ = std::clamp(v, 0, MaxHealth); }

// Whatever Score held before awake is replaced by this draw.
void Enemy::awake() { Score = world().random().range(1, 2); }

void Enemy::start() {
    GameControll* gc = GameControll::instance;
    // Every enemy drops the run's one coin template unless its own names another.
    if (gc) stats.MaxHealth += static_cast<int>(isBoss ? gc->healthBoss : gc->healthEnemy);
    // Filled only after MaxHealth has been raised, because the setter clamps to it. A base of 100
    // with 50 added starts at 150; filling first would have stopped at 100.
    stats.setCurHealth(stats.MaxHealth);
    if (statusIndicate && isUseStatus) statusIndicate->SetHealth(static_cast<float>(stats.curHealth()), static_cast<float>(stats.MaxHealth));
    // A boss without a bar of its own adopts the scene's shared one, found by tag. By now the
    // maximum is final, so the bar is set up with the raised value.
    if (!statusIndicate && isBoss)
        if (GameObject* bar = world().findWithTag("BossStatus"))
            if (auto* s = bar->getComponent<StatusIndicator>()) {
                statusIndicate = s;
                s->setStatus(stats.MaxHealth);
            }
}

void Enemy::spawnEffect(ObjectRef templ, float life) {
    // The copy is not parented to the enemy, so it can play on after the enemy is destroyed, until
    // its own delayed destroy takes it.
    if (GameObject* t = templ.get()) world().destroy(&world().instantiate(*t, gameObject().position(), t->rotation()), life);
}

void Enemy::onTriggerEnter(GameObject& other) {
    if (other.tag != "Player" || tutorialStage() == 0) return;
    GameControll* gc = GameControll::instance;
    if (!gc || gc->isNotHurt || gameObject().destroyPending()) return;
    spawnEffect(dieEffect, 2);
    if (PlayerControll::instance) PlayerControll::instance->DamgeEnemy();
    // A collision is an ordinary hit of 1000, not a certain kill: an enemy with 1500 points left
    // keeps 500.
    DamagePlayer(1000);
}

void Enemy::DamagePlayer(float damege) {
    // Two hits in one physics step must not pay the death out twice.
    if (gameObject().destroyPending() || isDie) return;
    stats.setCurHealth(stats.curHealth() - static_cast<int>(damege));
    startCoroutine(Hurt());
    if (stats.curHealth() <= 0) {
        if (isBoss) bossDie();
        else die();
    }
    // Runs after a death too, so the bar is drawn empty. That works because destroy only marks the
    // object, leaving its members readable here.
    if (statusIndicate && (isBoss || isUseStatus))
        statusIndicate->SetHealth(static_cast<float>(stats.curHealth()), static_cast<float>(stats.MaxHealth));
}

void Enemy::die() {
    GameControll* gc = GameControll::instance;
    if (auto* box = gameObject().getComponent<BoxCollider2D>()) box->enabled = false;
    if (isBombber) spawnEffect(bomBullet, 2);
    if (gc) {
        gc->InitTextScore(gameObject().position(), Score);
        gc->PlusScore(Score);
    }
    spawnCoinGift(1);
    spawnEffect(dieEffect, 2);
    if (LevelControll* lc = LevelControll::instance) {
        lc->RemoveList(&gameObject());
        if (!NotCount && !isPlusCountTimeBoss) {
            lc->setCountTImeToBoss();
            isPlusCountTimeBoss = true;
        }
    }
    sfx::play("EnemyDie");
    if (gc && tutorialStage() != 0) gc->countEnemyKill = progress::saturatingAdd(gc->countEnemyKill, 1);
    world().destroy(&gameObject());
}

// The boss class plays the death itself once it sees isDie; a boss template without one
// (a test's stand-in) is paid out and removed at once by the fallback below.
bool Enemy::handBossDeathOver() {
    // True means a BossFrame was found and now owns the death, so the caller must not pay out as
    // well.
    BossFrame* boss = bossOn(gameObject());
    if (!boss) return false;
    boss->isDie = true;
    return true;
}

void Enemy::bossDie() {
    GameControll* gc = GameControll::instance;
    if (auto* box = gameObject().getComponent<BoxCollider2D>()) box->enabled = false;
    if (auto* anim = gameObject().getComponent<Animator>()) anim->enabled = false;
    const bool handedOver = handBossDeathOver();
    // A boss that was handed over is not destroyed here, so this flag is what makes DamagePlayer
    // ignore further hits while its death plays.
    isDie = true;
    if (handedOver) return;
    if (gc) {
        gc->InitTextScore(gameObject().position(), Score);
        gc->PlusScore(Score);
        gc->isMagnet = true;
    }
    spawnCoinGift(bossCoins);
    spawnEffect(dieEffect, 2);
    sfx::playRand("BossEx", "BossExxx");
    sfx::play("BossExxxx");
    world().destroy(&gameObject());
}

namespace {
// The enemies' white-flash property as their look shows it: half of the fill phase is already a
// near-white silhouette, so a hit reads as a hit and not as a pale tint.
float shownFlash(float fillPhase) { return std::min(1.0f, fillPhase * 1.8f); }

// A sprite this tall or wide (world units; the screen is 10 tall) counts as large: the
// Carrier and the bosses, which soak up a stream of darts for seconds.
constexpr float kLargeEnemyUnits = 1.2f;

struct LargeFlash {
    float amount;   // towards white
    float on;       // seconds lit
    float period;   // seconds from one flash to the next at the most
};
constexpr LargeFlash kLargeFlash{0.35f, 0.06f, 0.25f};
constexpr LargeFlash kLargeFlashLimited{0.2f, 0.06f, 0.5f};  // the player asked for fewer flashes
}  // namespace

bool Enemy::large() const {
    if (isBoss) return true;
    auto* sprite = gameObject().getComponent<SpriteRenderer>();
    if (!sprite) return false;
    const Vec3 scale = gameObject().lossyScale();
    return std::max(std::fabs(sprite->size.x * scale.x), std::fabs(sprite->size.y * scale.y)) >= kLargeEnemyUnits;
}

Task Enemy::Hurt() {
    auto* sprite = gameObject().getComponent<SpriteRenderer>();
    if (!sprite) co_return;
    Ref<SpriteRenderer> s = sprite;
    if (!large()) {
        s->flash = shownFlash(0.5f);
        co_await WaitSeconds{0.1f};
        if (s) s->flash = 0;
        co_await WaitSeconds{0.1f};
        co_return;
    }
    const double now = world().time().time;
    if (now < nextLargeFlash_) co_return;
    const bool limited = GameData::Instance && GameData::Instance->GetFlashLimit();
    const LargeFlash& f = limited ? kLargeFlashLimited : kLargeFlash;
    nextLargeFlash_ = now + f.period;
    s->flash = f.amount;
    co_await WaitSeconds{f.on};
    if (s) s->flash = 0;
}

// The count applies to coins only; a gift is spawned at most once per call, even when the coin
// template is unset.
void Enemy::spawnCoinGift(int count) {
    if (GameObject* coin = Coint.get())
        for (int i = 0; i < count; ++i) world().destroy(&world().instantiate(*coin, GeneratedPosition(), 0), 3);
    if (spawnGift)
        if (auto* gifts = gameObject().getComponent<SpawnGift>()) gifts->Spawn();
}

void Enemy::ChangerColor() {
    if (StatusIndicator* bar = statusIndicate.get()) bar->startCoroutine(bar->changeColorBar());
}

// Picks a point around the enemy, reaching further up than down. At (2, 5) with ranX 0.5, x falls
// between 1.5 and 2.5 and y between 3.5 and 7.5.
Vec3 Enemy::GeneratedPosition() {
    Vec3 p = gameObject().position();
    return {p.x + world().random().range(-ranX, ranX), p.y + world().random().range(-1.5f, 2.5f), p.z};
}
