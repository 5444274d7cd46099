// The settings controls of both scenes: volumes, touch sensitivity, the hyper button's side,
// the sound switch, the two settings panels, and the leaderboard and rating buttons.
#include <string>

#include "menus/ui_controll.h"
#include "platform/tween.h"
#include "platform/ui_rect.h"
#include "platform/world.h"
#include "player/player_controll.h"
#include "progress/game_data.h"
#include "progress/key_access.h"
#include "run/own_shot_opacity.h"
#include "platform/hud_text.h"
#include "services/tarvo_sdk.h"
#include "sound/audio_manager.h"

using namespace engine;

// The stored value and the label use the truncated whole number, while the audio manager gets the
// slider's exact value: 72.9 stores and shows 72 but plays at 72.9.
void UIControll::setVolumMusic(float volume) {
    const int v = static_cast<int>(volume);
    if (GameData::Instance) GameData::Instance->SetValueMUSICBG(v);
    hud::setText(txtMusic, std::to_string(v));
    if (AudioManager::instance) AudioManager::instance->SetVolumeMUSICBG(volume);
}

// Splits the value as setVolumMusic does: whole number for storage and label, unrounded for the
// sound.
void UIControll::setSoundEffect(float volume) {
    const int v = static_cast<int>(volume);
    if (GameData::Instance) GameData::Instance->SetValueSOUNDEF(v);
    hud::setText(txtSoundEffect, std::to_string(v));
    if (AudioManager::instance) AudioManager::instance->SetVolumeSoundEffect(volume);
}

// Updates the label and the audio manager, and unlike setVSensitivity does not itself write to
// GameData.
void UIControll::setVSensitivityMenu(float volume) {
    hud::setText(txtsensitivity, std::to_string(static_cast<int>(volume)));
    if (AudioManager::instance) AudioManager::instance->SetSensitivityMenu(volume);
}

void UIControll::setVSensitivity(float volume) {
    // At the bottom of the slider the hero still moves: the slowest stored speed is 1.
    const bool lowest = volume <= 0.5f;
    // At slider value 0 the label shows 0 while 1 is stored and passed on; at 7 the label, the
    // stored value and the speed are all 7.
    const int stored = lowest ? 1 : static_cast<int>(volume);
    if (GameData::Instance) GameData::Instance->SetValueSENSITY(stored);
    hud::setText(txtsensitivity, lowest ? "0" : std::to_string(stored));
    if (AudioManager::instance) AudioManager::instance->SetSensitivity(lowest ? 1 : volume);
}

void UIControll::setOwnShotOpacity(float step) {
    // Adding 0.5 before the cast rounds to the nearest step: 2.6 becomes 3 and 2.4 becomes 2. The
    // step is then mapped to a percentage, which is what gets stored, shown and applied.
    const int percent = OwnShotOpacity::percentOf(static_cast<int>(step + 0.5f));
    if (GameData::Instance) progress::writeInt(GameData::Instance->store(), progress::keys::OwnShotOpacity, percent);
    hud::setText(txtOwnShots, std::to_string(percent) + "%");
    // In a run the shots already on screen change at once.
    if (OwnShotOpacity::instance) OwnShotOpacity::instance->apply(percent);
}

// The stored side is 0 for left and 1 for right. With a player present the button also moves at
// once.
void UIControll::bttgLeft() {
    sfx::play("ButtonClick");
    if (GameData::Instance) GameData::Instance->SetValueHYPERPOS(0);
    if (PlayerControll::instance) PlayerControll::instance->setHyPerPosLeft();
}

void UIControll::bttgRight() {
    sfx::play("ButtonClick");
    if (GameData::Instance) GameData::Instance->SetValueHYPERPOS(1);
    if (PlayerControll::instance) PlayerControll::instance->setHyPerPosRight();
}

// The menu variants only store the side, without touching a player.
void UIControll::bttgLeftMenu() {
    if (GameData::Instance) GameData::Instance->SetValueHYPERPOS(0);
}

void UIControll::bttgRightMenu() {
    if (GameData::Instance) GameData::Instance->SetValueHYPERPOS(1);
}

// Named after the button that shows while sound is on, so pressing it turns the music off and
// swaps in btSoundOff.
void UIControll::ButtonSoundOn() {
    if (GameData::Instance) GameData::Instance->StopBGMusic();
    if (AudioManager::instance) AudioManager::instance->StopBGmusic();
    hud::setActive(btSoundOn, false);
    hud::setActive(btSoundOff, true);
    sfx::play("click");
    world().log().write("SOUND OFF");
}

// The reverse of ButtonSoundOn: restarts the music and shows btSoundOn again.
void UIControll::ButtonSoundOff() {
    if (GameData::Instance) GameData::Instance->PlayBGMusic();
    if (AudioManager::instance) AudioManager::instance->PlayBGmusic();
    hud::setActive(btSoundOn, true);
    hud::setActive(btSoundOff, false);
    world().log().write("SOUND ON");
}

// Shows pnSetting immediately, without the slide that the menu's btnSettings panel uses.
void UIControll::btSetting() {
    sfx::play("ButtonClick");
    hud::setActive(pnSetting, true);
}

void UIControll::btExitSetting() {
    sfx::play("ButtonClick");
    hud::setActive(pnSetting, false);
}
