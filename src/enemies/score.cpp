/*
 * Settles a pickup's worth, size and magnet state once in start(), then lets update() either leave
 * it to gravity or steer it to the hero.
 */
#include "enemies/score.h"

#include "platform/rigidbody.h"
#include "platform/sprite_renderer.h"
#include "platform/world.h"
#include "run/game_controll.h"

using namespace engine;

void Score::start() {
    GameObject& self = gameObject();
    // With fewer than two entries myMoney and the size stay as they were set.
    if (!notCoin && countList.size() >= 2) {
        // The upper bound is exclusive, so the index is 0 or 1 and a third entry is never drawn.
        myMoney = countList[static_cast<size_t>(world().random().range(0, 2))];
        const float grow = myMoney == 1 ? 0.1f : 0.2f;
        self.localScale.x += grow;
        self.localScale.y += grow;
        if (myMoney == 2 && !bigSprite.empty())
            if (auto* s = self.getComponent<SpriteRenderer>()) s->sprite = bigSprite;
    }
    isMagnet = GameControll::instance && GameControll::instance->isMagnet;
}

void Score::FindPlayer() {
    const double now = world().time().time;
    if (nextTimeToSearch > now) return;
    if (GameObject* p = world().findWithTag("Player")) target = p;
    nextTimeToSearch = now + 0.5;
}

void Score::update() {
    GameObject& self = gameObject();
    auto* body = self.getComponent<Rigidbody2D>();
    if (!isMagnet) {
        if (body) body->setGravityScale(1);
        return;
    }
    // The pull is a straight flight: the body must not add its own fall to it.
    if (body) {
        body->setGravityScale(0);
        body->setVelocity({0, 0});
    }
    if (!target) FindPlayer();
    GameObject* hero = target.get();
    if (!hero) return;
    Vec3 p = self.position();
    // The pickup keeps its own depth and follows the hero in x and y only.
    Vec3 to{hero->position().x, hero->position().y, p.z};
    self.setPosition(moveTowards(p, to, kMagnetSpeed * world().time().frameDelta));
}
