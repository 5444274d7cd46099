// The not-enough warning ("WarningUI") told for the currency that is short: its icon, its name
// and how many more the player needs. Shown by every purchase that a balance cannot pay.
#pragma once

namespace engine {
class World;
}

enum class Shortfall { Money, Food, Diamond };

// Fills the warning's icon and texts for a `price` that `balance` does not cover, then shows it.
void showShortageWarning(engine::World& world, Shortfall currency, int price, int balance);
