#include "player/pet.h"

#include "enemies/enemy.h"
#include "platform/world.h"
#include "player/player.h"
#include "run/game_controll.h"
#include "sound/audio_manager.h"

using namespace engine;

void Pet::onTriggerEnter(GameObject& other) {
    if ((other.tag == "Enemy" || other.tag == "Boss") && isDesColl) {
        if (auto* e = other.getComponent<Enemy>()) e->DamagePlayer(1500);
        return;
    }
    if (other.tag == "Coin" && !other.destroyPending()) {
        sfx::playRand("CoinHit_1", "CoinHit_2");
        auto* value = other.getComponent<CoinValue>();
        if (GameControll::instance) GameControll::instance->PlusMoney(value ? value->myMoney : 1);
        world().destroy(&other);
    }
}
