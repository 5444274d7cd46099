/*
 * Rams only when isDesColl is set; other contacts go to bankCoin, which ignores whatever is not a
 * coin.
 */
#include "player/pet.h"

#include "enemies/enemy.h"
#include "platform/world.h"
#include "player/player.h"

using namespace engine;

void Pet::onTriggerEnter(GameObject& other) {
    if ((other.tag == "Enemy" || other.tag == "Boss") && isDesColl) {
        if (auto* e = other.getComponent<Enemy>()) e->DamagePlayer(kRamDamage);
        return;
    }
    bankCoin(other);
}
