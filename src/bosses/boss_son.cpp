/*
 * Moves a child out to vectormove and back to vectorReturn, one step a frame, with isMove and
 * isMoveReturn marking the leg. BossThree makes the child, fills in both points and sets isMove;
 * the child answers through CountHeath() when it gets home, then destroys itself.
 */
#include "bosses/boss_son.h"

#include "bosses/boss_three.h"
#include "enemies/enemy.h"
#include "platform/world.h"
#include "run/game_controll.h"

using namespace engine;

void BossSon::start() {
    if (GameControll::instance) moveSpeed += GameControll::instance->EnemySpeed;
}

void BossSon::update() {
    GameObject& self = gameObject();
    if (self.destroyPending()) return;  // shot dead or home already: nothing more to report
    const float dt = world().time().frameDelta;
    const float z = self.position().z;
    if (isMove) {
        self.setPosition(Vec3(moveTowards(self.position().xy(), vectormove, kFlyOutSpeed * dt), z));
        // One shrink for the whole flight: restarting it each frame would never let it arrive.
        if (!shrink_.isActive())
            if (auto* tweens = world().system<TweenSystem>())
                shrink_ = tweens->scaleTo(self, {kFlyOutScale, kFlyOutScale, self.localScale.z}, 0.6f);
    }
    // On arrival the first step home is taken in the same frame; z is kept on both legs.
    if (samePosition(Vec3(self.position().xy()), Vec3(vectormove))) {
        isMove = false;
        isMoveReturn = true;
    } else if (!isMoveReturn) {
        return;
    }
    self.setPosition(Vec3(moveTowards(self.position().xy(), vectorReturn, kReturnSpeed * dt), z));
    if (distance(self.position().xy(), vectorReturn) < kHomeRadius) {
        const Enemy* enemy = self.getComponent<Enemy>();
        // Reported before the destroy, while the Enemy's health can still be read.
        if (BossThree::instance) BossThree::instance->CountHeath(enemy ? static_cast<float>(enemy->stats.curHealth()) : 0, &self);
        world().destroy(&self);
    }
}
