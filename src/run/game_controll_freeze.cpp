// The battlefield stops for good when the results open: the panel's totals are final, so
// nothing behind it may move, hit, collect or pay any more (hidden melee pets would otherwise
// finish a boss, its coins fall and be banked, a pop-up add to the score the panel shows).
//
// The battlefield is every active object with a body or a box collider, with its children:
// heroes, pets, enemies, bosses, bullets, coins and gifts. Their drawing stays, so the frozen
// scene still shows under the panel; their game logic, sequences, tweens, bodies and triggers
// stop. The run's controllers and the UI carry neither, so the panel animates on.
#include "platform/audio_source.h"
#include "platform/box_collider.h"
#include "platform/draw_list.h"
#include "platform/rigidbody.h"
#include "platform/tween.h"
#include "platform/world.h"
#include "run/game_controll.h"

using namespace engine;

namespace {

bool isPhysical(const GameObject& o) { return o.getComponent<BoxCollider2D>() || o.getComponent<Rigidbody2D>(); }

void freezeObject(GameObject& o, TweenSystem* tweens) {
    if (tweens) tweens->pauseAll(o);
    for (const auto& c : o.components()) {
        if (auto* body = dynamic_cast<Rigidbody2D*>(c.get())) {
            body->setVelocity({0, 0});
            body->setAngularVelocity(0);
            body->setSimulated(false);
            continue;
        }
        // What draws or sounds plays out; everything else is game logic.
        if (dynamic_cast<Drawable*>(c.get()) || dynamic_cast<AudioSource*>(c.get())) continue;
        c->enabled = false;
        c->stopAllCoroutines();
    }
    for (GameObject* child : o.children()) freezeObject(*child, tweens);
}

}  // namespace

void GameControll::freezeBattlefield() {
    std::vector<GameObject*> roots;
    world().forEachObject([&](GameObject& o) {
        if (&o == &gameObject() || !o.activeInHierarchy() || !isPhysical(o)) return;
        // A child of a physical object is frozen with it.
        for (GameObject* up = o.parent(); up; up = up->parent())
            if (isPhysical(*up)) return;
        roots.push_back(&o);
    });
    auto* tweens = world().system<TweenSystem>();
    for (GameObject* o : roots) freezeObject(*o, tweens);
}
