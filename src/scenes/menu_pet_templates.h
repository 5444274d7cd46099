// The menu's pet templates, one of each kind (index = kind, 0 empty): the pet buttons of the
// storage grid and the equipped slots, the animated pets beside the hero, the pictures of the
// pet book, and the pictures that hatch, evolve and stand as evolve partners.
#pragma once

#include <vector>

#include "platform/object_ref.h"
#include "progress/pet_records.h"

namespace engine {
class World;
}

namespace scenes {

struct MenuPetTemplates {
    std::vector<engine::ObjectRef> buttons;   // PetShopControll.listEggs
    std::vector<engine::ObjectRef> menuPets;  // PetShopControll.listPetsAnmMenu
    std::vector<engine::ObjectRef> book;      // PetShopControll.listPetCollection
    std::vector<engine::ObjectRef> pictures;  // PetShopControll.petStorage
};

MenuPetTemplates makeMenuPetTemplates(engine::World& world, const std::vector<UpgradePet>& catalogue);

}  // namespace scenes
