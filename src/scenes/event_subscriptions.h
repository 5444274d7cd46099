// Who hears what the lower parts of the game announce: each scene makes these subscriptions as
// it builds the objects that listen. Within one event the handlers run in the order below.
#pragma once

namespace engine {
class World;
}
class AirControll;
class PetShopControll;
class PlayerControll;
class UIControll;

// The pet screens follow the collection's keeper.
void subscribePetScreens(engine::World& world, PetShopControll& pets);
// The hero's anchor follows the sensitivity setting.
void subscribeHeroFlight(engine::World& world, AirControll& air);
// The hero's lives hear the enemy bullets that strike it.
void subscribeHeroLives(engine::World& world, PlayerControll& lives);
// The run's screens show what the run and the hero announce.
void subscribeRunScreens(engine::World& world, UIControll& ui);
