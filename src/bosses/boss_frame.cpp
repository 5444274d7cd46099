/*
 * Supplies the steps a boss class strings together each frame: descend() until it returns true,
 * then patrol(), then dying(), which ends the frame's work when true. They share Speed, which
 * patrol() reads and which the class or dying() sets to 0 to hold the boss still. A true isDie
 * leads through dying() to the DieEffect() coroutine, which ends by destroying the object.
 */
#include "bosses/boss_frame.h"

#include "enemies/enemy.h"
#include "platform/box_collider.h"
#include "platform/world.h"
#include "run/camera_controll.h"
#include "run/game_controll.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace {
CameraEdges edges() { return CameraControll::instance ? CameraControll::instance->cameraEdges : CameraEdges{}; }
}  // namespace

BossFrame* bossOn(GameObject& object) {
    for (auto& c : object.components())
        if (auto* b = dynamic_cast<BossFrame*>(c.get())) return b;
    return nullptr;
}

float BossFrame::topEdge() const { return edges().x; }
float BossFrame::rightEdge() const { return edges().y; }
float BossFrame::bottomEdge() const { return edges().z; }
float BossFrame::leftEdge() const { return edges().w; }

// With edges at -5 and 5 and a margin of 0.7, x must lie between -4.3 and 4.3; exactly 4.3 is
// outside.
bool BossFrame::insideBand(float margin) const {
    const float x = gameObject().position().x;
    return x > leftEdge() + margin && x < rightEdge() - margin;
}

Enemy* BossFrame::enemy() { return gameObject().getComponent<Enemy>(); }

void BossFrame::frameStart(bool addBulletSpeed) {
    if (auto* box = gameObject().getComponent<BoxCollider2D>()) box->enabled = false;
    if (addBulletSpeed && GameControll::instance) bulletSpeed += GameControll::instance->EnemyBulletSpeed;
    Speed = startSpeed;
    FindPlayer();
}

void BossFrame::FindPlayer() {
    const double now = world().time().time;
    if (now < nextTimeToSearch) return;
    if (GameObject* p = world().findWithTag("Player")) player = p;
    // Set after a failed search too, so a missing hero doesn't cost a scene search every frame. A
    // search at 10 s blocks the next until 10.5 s.
    nextTimeToSearch = now + 0.5;
}

bool BossFrame::descend() {
    if (isIntro) return true;
    GameObject& o = gameObject();
    o.translate(Vec3(o.up() * -kDescentPerFrame));
    if (o.position().y <= kDescentEndY) {
        isIntro = true;
        if (auto* box = o.getComponent<BoxCollider2D>()) box->enabled = true;
    }
    return isIntro;
}

void BossFrame::patrol() {
    GameObject& o = gameObject();
    const float x = o.position().x;
    // Sets the side by position instead of flipping the sign, so a boss still past the margin on
    // the next frame keeps heading inward.
    if (x >= rightEdge() - kEdgeMargin) direction = -1;
    else if (x <= leftEdge() + kEdgeMargin) direction = 1;
    o.translate(Vec3(o.right() * (static_cast<float>(direction) * Speed * world().time().frameDelta)));
}

bool BossFrame::dying() {
    if (!isDie) return false;
    Speed = 0;
    if (GameControll::instance) GameControll::instance->DesTroyBullet();
    if (!spawndie) startCoroutine(DieEffect());
    return true;
}

Task BossFrame::DieEffect() {
    spawndie = true;
    World& w = world();
    auto spawn = [&](size_t i, Vec3 at, bool templateRotation) {
        if (i >= dieEffect.size()) return;
        if (GameObject* fx = dieEffect[i].get()) w.destroy(&w.instantiate(*fx, at, templateRotation ? fx->rotation() : 0), 3);
    };
    // Fifteen bursts 0.15 s apart and a last 0.1 s put the final blast about 2.35 s after the
    // start.
    for (int i = 0; i < kDeathBursts; ++i) {
        const Vec3 at = gameObject().position();
        spawn(2, at, false);
        const float dx = w.random().range(-1.5f, 1.5f);
        const float dy = w.random().range(-1.5f, 1.5f);
        spawn(0, at + Vec3{dx, dy, 0}, true);
        sfx::playRand("BossEx", "BossExxx");
        co_await WaitSeconds{0.15f};
    }
    co_await WaitSeconds{0.1f};
    spawn(1, gameObject().position(), true);
    sfx::play("BossExxxx");
    // The payout needs the Enemy on this object, so it comes before the destroy.
    if (Enemy* e = enemy()) e->spawnCoinGift(kDeathCoins);
    if (GameControll::instance) GameControll::instance->isMagnet = true;
    w.destroy(&gameObject());
}
