/*
 * Alternates a jump attack on the hero with splits into children when health falls to set
 * thresholds. update() runs both after the shared descent, patrol and death steps; fireTwo keeps
 * the jump idle from the start of a split until reunite(). A jump goes through aim(), jumpOut(),
 * land() and jumpBack(), told apart by timetojump and moveTo. A split ends when listSon is empty:
 * children that come home leave it through CountHeath(), and update() drops those destroyed on the
 * way.
 */
#include "bosses/boss_three.h"

#include <algorithm>
#include <cmath>

#include "bosses/boss_son.h"
#include "enemies/enemy.h"
#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/rigidbody.h"
#include "platform/world.h"
#include "run/game_controll.h"
#include "run/status_indicator.h"
#include "sound/audio_manager.h"

using namespace engine;

BossThree* BossThree::instance = nullptr;

void BossThree::awake() { instance = this; }

// The check keeps an old boss that is destroyed late from clearing the pointer a newer one has set
// in awake().
void BossThree::onDestroy() {
    if (instance == this) instance = nullptr;
}

void BossThree::start() {
    // Enemy sits before this class on the object, so its start has added the run's boss
    // bonus by now: the thresholds follow the health the bar shows.
    Enemy* e = enemy();
    MaxHealth = e ? static_cast<float>(e->stats.MaxHealth) : 0;
    GameObject& self = gameObject();
    rigidbody = self.getComponent<Rigidbody2D>();
    anm = self.getComponent<Animator>();
    boxCollider2D = self.getComponent<BoxCollider2D>();
    frameStart(false);
    if (startTimeToJump > 1 && GameControll::instance) startTimeToJump -= GameControll::instance->EnemyTimeSKill;
    timetojump = startTimeToJump;
    timetoFire = StartTimeFire;
    timeIntro = startTimeIntro;
    listSon.clear();
    listLvHeath.clear();
    // Integer division, falling with each entry: a MaxHealth of 1000 gives 500, then 333, then
    // 250, as far as kSplits goes. index_ walks down this list.
    for (int divisor = 2; divisor < 2 + kSplits; ++divisor) listLvHeath.push_back(static_cast<int>(MaxHealth) / divisor);
    Speed = startSpeed;
}

void BossThree::update() {
    if (!player) FindPlayer();
    const bool descended = descend();
    std::erase_if(listSon, [](const ObjectRef& son) { return !son; });
    if (!descended) return;
    patrol();
    if (dying()) return;
    jumpAttack();
    splits();
}

// --- the jump -------------------------------------------------------------------------

void BossThree::jumpAttack() {
    if (fireTwo) return;
    if (timetojump > 0) {
        aim();
        return;
    }
    if (moveTo) {
        jumpBack();
        return;
    }
    jumpOut();
    if (samePosition(gameObject().position(), posTarget)) land();
}

// Runs on each frame of the countdown, so the jump uses the last values stored here: where the
// hero stood when it ended, and where to return to. With no hero the boss jumps on the spot.
void BossThree::aim() {
    GameObject& self = gameObject();
    moveTo = false;
    timetoFire = 0;
    timetojump -= world().time().frameDelta;
    posMy = self.position();
    const GameObject* hero = player.get();
    posTarget = hero ? Vec3(hero->position().xy(), posMy.z) : posMy;
}

void BossThree::jumpOut() {
    GameObject& self = gameObject();
    if (insideBand(kJumpBandMargin)) {
        Speed = 0;
        setFlag("Fire", true);
    }
    bool mayShrink = true;
    // The boss first grows to kJumpScale; until that size is reached the shrink back to 1 has to
    // wait, since both use the same tween.
    if (!isScale) {
        tweenScale(kJumpScale, 0.5f);
        if (scaleIs(kJumpScale)) isScale = true;
        else mayShrink = false;
    }
    if (mayShrink && !isScalTwo) tweenScale(1, 0.5f);
    // Set on the way out and cleared on the way back, so one flag gives each of the two jumps a
    // single sound.
    if (!isSound) {
        sfx::play("BossJump");
        isSound = true;
    }
    self.setPosition(moveTowards(self.position(), posTarget, kJumpSpeed * world().time().frameDelta));
}

void BossThree::land() {
    if (!isEffect) {
        spawnEffect(1);
        isEffect = true;
    }
    if (timetoFire <= 0) {
        sfx::play("HyperSkill");
        InitBullet();
        // land() runs on each landed frame but doesn't count this down, so with StartTimeFire
        // above 0 the next shot waits until aim() sets it to 0.
        timetoFire = StartTimeFire;
    }
    // jumpOut() still runs before this on landed frames and can start a scale tween; stopping it
    // here holds the size until the jump back.
    if (auto* tweens = world().system<TweenSystem>()) tweens->killAll(gameObject());
    isScalTwo = true;
    // Once per landing: waits started on every landed frame would keep setting moveTo for
    // two more seconds and could turn the next jump out into a jump back on the spot.
    if (!landedWaitStarted_) {
        landedWaitStarted_ = true;
        startCoroutine(JumpTo());
    }
}

Task BossThree::JumpTo() {
    isScale = false;
    co_await WaitSeconds{kLandedWait};
    moveTo = true;
}

void BossThree::jumpBack() {
    GameObject& self = gameObject();
    bool mayShrink = true;
    if (!isScale) {
        tweenScale(kJumpScale, 0.5f);
        if (scaleIs(kJumpScale)) {
            isScale = true;
            // land() left this true; clearing it once the boss has grown lets the shrink below
            // begin.
            isScalTwo = false;
        } else {
            mayShrink = false;
        }
    }
    if (mayShrink && !isScalTwo) tweenScale(1, 1);
    if (isSound) {
        sfx::play("BossJump");
        isSound = false;
    }
    self.setPosition(moveTowards(self.position(), posMy, kJumpSpeed * world().time().frameDelta));
    if (samePosition(self.position(), posMy)) {
        Speed = startSpeed;
        timetojump = startTimeToJump;
        setFlag("Fire", false);
        isEffect = false;
        isScale = false;
        landedWaitStarted_ = false;
    }
}

void BossThree::InitBullet() {
    GameObject* shot = bullet.empty() ? nullptr : bullet[0].get();
    if (!shot) return;
    const GameObject* at = firePoint.get();
    world().instantiate(*shot, at ? at->position() : gameObject().position(), 0);
}

// --- the split ------------------------------------------------------------------------

void BossThree::splits() {
    if (isSplit) {
        if (listSon.empty()) reunite();
        return;
    }
    const Enemy* e = enemy();
    if (!e || Stop || index_ < 0 || index_ >= static_cast<int>(listLvHeath.size())) return;
    if (e->stats.curHealth() <= listLvHeath[static_cast<size_t>(index_)]) beginSplit();
}

// Called again each frame until the boss is inside the band, so the sound and the effect have
// flags of their own to keep them from repeating.
void BossThree::beginSplit() {
    GameObject& self = gameObject();
    if (!isSoundTwo) {
        sfx::play("BossHeat");
        isSoundTwo = true;
    }
    setFlag("Fire", false);
    fireTwo = true;
    setFlag("FireTwo", true);
    if (!isEffect) {
        spawnEffect(0);
        isEffect = true;
    }
    if (!scaleIs(0.5f)) tweenScale(1, 1);
    if (!insideBand(kEdgeMargin)) return;  // the patrol brings it in; try again next frame

    Speed = 0;
    // Off until reunite(), so the boss can't be hit through it while the children are out.
    if (BoxCollider2D* box = boxCollider2D.get()) box->enabled = false;
    World& w = world();
    const Vec3 home = self.position();
    if (const GameObject* son = BossSon_.get())
        for (int i = 0; i < kChildren; ++i) {
            GameObject& copy = w.instantiate(*son, home, 0);
            if (auto* s = copy.getComponent<BossSon>()) {
                s->vectormove = {w.random().range(leftEdge(), rightEdge()), w.random().range(bottomEdge(), topEdge())};
                s->vectorReturn = home.xy();
                s->isMove = true;
            }
            listSon.emplace_back(&copy);
        }
    isSplit = true;
    if (index_ == kSplits - 1) Stop = true;
}

void BossThree::reunite() {
    sfx::play("BossInit");
    isSoundTwo = false;
    Speed = startSpeed;
    if (Enemy* e = enemy()) {
        e->stats.setCurHealth(e->stats.curHealth() + static_cast<int>(heathSon / kHealShare));
        // The bar shows the healed health at once, not at the next hit.
        if (StatusIndicator* bar = e->statusIndicate.get())
            bar->SetHealth(static_cast<float>(e->stats.curHealth()), static_cast<float>(e->stats.MaxHealth));
        e->ChangerColor();
    }
    if (BoxCollider2D* box = boxCollider2D.get()) box->enabled = true;
    isSplit = false;
    // The next split waits for the next lower threshold: with a MaxHealth of 1000, 333 after 500.
    if (index_ < kSplits - 1) index_ += 1;
    setFlag("FireTwo", false);
    isEffect = false;
    fireTwo = false;
}

// Takes the child out of the list by hand, because BossSon destroys itself only after this call
// and the reference is still live.
void BossThree::CountHeath(float heath, GameObject* son) {
    heathSon += heath;
    std::erase_if(listSon, [son](const ObjectRef& r) { return r.get() == son; });
}

// --- helpers --------------------------------------------------------------------------

void BossThree::tweenScale(float to, float seconds) {
    auto* tweens = world().system<TweenSystem>();
    if (!tweens) return;
    // The callers ask again every frame; restarting a tween already headed for the same size would
    // keep it from getting there.
    if (scaleTween_.isActive() && scaleTweenTarget_ == to) return;
    scaleTween_.kill();
    GameObject& self = gameObject();
    scaleTween_ = tweens->scaleTo(self, {to, to, self.localScale.z}, seconds);
    scaleTweenTarget_ = to;
}

// The tolerance covers rounding at the end of a tween: 0.99995 counts as 1, 0.9998 does not.
bool BossThree::scaleIs(float s) const {
    const Vec3 scale = gameObject().localScale;
    return std::fabs(scale.x - s) < 1e-4f && std::fabs(scale.y - s) < 1e-4f;
}

void BossThree::setFlag(const char* name, bool value) {
    if (Animator* a = anm.get()) a->setBool(name, value);
}

void BossThree::spawnEffect(size_t index) {
    GameObject* fx = index < effect.size() ? effect[index].get() : nullptr;
    if (fx) world().destroy(&world().instantiate(*fx, gameObject().position(), 0), 3);
}
