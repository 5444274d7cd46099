/*
 * Credits 200 food when game data exists; the coin sound plays either way.
 */
#include "menus/food_reward.h"

#include "progress/game_data.h"
#include "sound/audio_manager.h"

void FoodReward::pay() {
    if (GameData::Instance) GameData::Instance->PlusFood(200);
    sfx::play("coinCollect");
}
