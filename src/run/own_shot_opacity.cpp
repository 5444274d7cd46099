/*
 * Sets the alpha of whole draw layers from a stored percent, snapped to one of the offered steps.
 * start reads the stored choice, or its initial value when there is no GameData, and goes through
 * the same apply that serves later changes.
 */
#include "run/own_shot_opacity.h"

#include <cstdlib>

#include "platform/draw_layer_alpha.h"
#include "platform/world.h"
#include "progress/game_data.h"
#include "progress/key_access.h"

using namespace engine;

int OwnShotOpacity::stepOf(int percent) {
    int best = 0;
    // Strictly nearer wins, so a tie keeps the thinner step: 85 is 15 from both 70 and 100 and
    // gives 70.
    for (int i = 1; i < static_cast<int>(kSteps.size()); ++i)
        if (std::abs(kSteps[static_cast<size_t>(i)] - percent) < std::abs(kSteps[static_cast<size_t>(best)] - percent)) best = i;
    return best;
}

int OwnShotOpacity::percentOf(int step) {
    if (step < 0) step = 0;
    if (step >= static_cast<int>(kSteps.size())) step = static_cast<int>(kSteps.size()) - 1;
    return kSteps[static_cast<size_t>(step)];
}

void OwnShotOpacity::awake() { instance = this; }

void OwnShotOpacity::start() {
    const int stored = GameData::Instance ? progress::readInt(GameData::Instance->store(), progress::keys::OwnShotOpacity)
                                          : progress::keys::OwnShotOpacity.initial;
    apply(stored);
}

void OwnShotOpacity::apply(int percent) {
    // A percent between steps is never used as it is: 60 becomes 70, alpha 0.7.
    percent_ = percentOf(stepOf(percent));
    DrawLayerAlpha& table = DrawLayerAlpha::of(world());
    for (int layer : layers) table.set(layer, static_cast<float>(percent_) / 100.0f);
}

void OwnShotOpacity::onDestroy() {
    if (instance == this) instance = nullptr;
    // The table outlives the scene: the next scene's layers draw whole.
    if (auto* table = world().system<DrawLayerAlpha>())
        for (int layer : layers) table->set(layer, 1);
}
