/*
 * Pays out a claim: coins when GameData exists, the sound either way.
 */
#include "menus/money_reward.h"

#include "progress/game_data.h"
#include "sound/audio_manager.h"

void MoneyReward::pay() {
    if (GameData::Instance) GameData::Instance->PlusMoney(300);
    sfx::play("coinCollect");
}
