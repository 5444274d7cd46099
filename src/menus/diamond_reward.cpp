/*
 * Credits three diamonds when game data exists; the coin sound plays either way.
 */
#include "menus/diamond_reward.h"

#include "progress/game_data.h"
#include "sound/audio_manager.h"

void DiamondReward::pay() {
    if (GameData::Instance) GameData::Instance->PlusDiamond(3);
    sfx::play("coinCollect");
}
