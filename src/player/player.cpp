#include "player/player.h"

#include "platform/world.h"
#include "player/air_controll.h"
#include "player/player_controll.h"
#include "run/game_controll.h"
#include "sound/audio_manager.h"

using namespace engine;

void Player::start() {
    if (PlayerControll::instance) PlayerControll::instance->FindPlayer();
    if (AirControll::instance) AirControll::instance->find();
}

void Player::onTriggerEnter(GameObject& other) {
    if (other.tag != "Coin" || other.destroyPending()) return;
    sfx::playRand("CoinHit_1", "CoinHit_2");
    auto* value = other.getComponent<CoinValue>();
    if (GameControll::instance) GameControll::instance->PlusMoney(value ? value->myMoney : 1);
    world().destroy(&other);
}
