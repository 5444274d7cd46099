// PetShopControll's pet shop screen: the storage grid, the equipped slots, the menu pets, the
// pet list and the counters.
#include "collection/pet_shop_controll.h"

void PetShopControll::start() {}

void PetShopControll::update() {}
