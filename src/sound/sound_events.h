// What the sound manager announces to the game.
#pragma once

// The drag sensitivity slider moved to `value` (above the lowest notch).
struct SensitivityChanged {
    float value = 0;
};
