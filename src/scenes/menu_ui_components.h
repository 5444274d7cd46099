// The menu components that the menu's screen files put on their objects:
//   LogoAnm {"maxScale": [x, y], "repeatable", "speed", "duration"}   a pulse
//   LightRotate {}                                                    a steady turn
//   StartScreenAnm {"startPos", "endPos" (names of sibling markers), "repeatable", "speed"}
//   ShowMotion {"delay", "from", "to", "duration", "overshoot", "hideAtEnd"}  see show_motion.h
//   BuyEggs {"price"}                                                 an egg box's buy side
//   LuckySpin {"timeToWaitSpinReward" (ms), "startTimeToMove", "i"}   the wheel's controller
//   FoodReward {"btnFoodReward", "FoodTimerText" (names of children), "timeToWaitFoodReward" (ms)}
//   DiamondReward, MoneyReward, EggsReward the same under their own names; EggsReward also "getPet"
//   PriceLook {"currency": "money|food|diamonds", "priceText" (under it or beside it)}  dims while short
//   PetCard {"name", "grade", "damage" (descendants)}                a new pet's name, grade and damage
//   LockedTapAnswer {}                                               a locked button shakes when tapped
//   TabLook {"marker" (a descendant, optional)}                      the open tab bright, the other muted
//   BuyCharacters {"price", "index"}                                  a hero's buy button
//   ButtonEquip {"index", "euipped", "txtChoosing" (names of children)}  a hero's choose button
//   UpGrade {"nameCharacter"}                                         an upgrade slot's handler
//   ScrollView {"btnLeft", "btnRight" (sibling markers), "panOffsett", "snapSpeed", "scroll"}
#pragma once

namespace engine {
class UiScreenLoader;
}

namespace scenes {

void registerMenuUiComponents(engine::UiScreenLoader& loader);

}  // namespace scenes
