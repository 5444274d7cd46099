// The settings panel both scenes show: music and sound volumes, touch sensitivity, the hyper
// button's side, screen shake and calm flashes, and a close button. The scene binds the
// controls to its UIControll (the menu and the run have their own handlers for some).
#pragma once

#include <functional>

#include "platform/game_object.h"

namespace scenes {

struct SettingsPanel {
    engine::GameObject* root = nullptr;  // hidden at first
    engine::GameObject* box = nullptr;   // the panel itself (slides in the menu)
    engine::GameObject* sliMusic = nullptr;
    engine::GameObject* sliSound = nullptr;
    engine::GameObject* slisensity = nullptr;
    engine::GameObject* txtMusic = nullptr;
    engine::GameObject* txtSoundEffect = nullptr;
    engine::GameObject* txtsensitivity = nullptr;
    engine::GameObject* toggleLeft = nullptr;
    engine::GameObject* toggleRight = nullptr;
    engine::GameObject* toggleShake = nullptr;
    engine::GameObject* toggleFlash = nullptr;
};

struct SettingsHandlers {
    std::function<void(float)> music, sound, sensitivity;
    std::function<void()> hyperLeft, hyperRight, close;
};

// A full-screen veil named `rootName` over `canvas` with the panel on it. The music and sound
// sliders run 0..10, sensitivity 0..6, in whole steps.
SettingsPanel makeSettingsPanel(engine::World& world, engine::GameObject& canvas, const std::string& rootName,
                                const SettingsHandlers& handlers);

}  // namespace scenes
