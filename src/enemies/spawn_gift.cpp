/*
 * Draws an entry number with drawEntry(), then Spawn() turns it into a short-lived copy scattered
 * around the enemy.
 */
#include "enemies/spawn_gift.h"

#include "platform/world.h"
#include "run/game_controll.h"

using namespace engine;

int SpawnGift::drawEntry() {
    Random& rnd = world().random();
    const int count = static_cast<int>(listGift.size());
    if (notRand) {
        if (option == 0) return count > 0 ? rnd.range(0, count) : -1;
        if (option == 1) return 1;
        if (option == 2) return 0;
        if (option >= 3 && option <= 7) return option - 1;
        return -1;
    }
    if (rnd.range(0, 4) != 0) return -1;
    if (rnd.range(0, 5) == 0) return 6;
    // The upper bound is exclusive: seven entries give 0 to 4, which leaves out 5 and 6. The list
    // needs at least three entries for this range to hold anything.
    const int index = rnd.range(0, count - 2);
    if (index != 1) return index;
    GameControll* gc = GameControll::instance;
    const bool gunGiftAllowed = !gc || gc->GiftSkillCount <= 0;
    if (gunGiftAllowed && rnd.range(0, 2) == 0) return 1;
    return -1;
}

GameObject* SpawnGift::Spawn() {
    const int entry = drawEntry();
    // A fixed option may name an entry beyond a short list; that counts as no drop.
    if (entry < 0 || entry >= static_cast<int>(listGift.size())) return nullptr;
    GameObject* templ = listGift[static_cast<size_t>(entry)].get();
    if (!templ) return nullptr;
    GameObject& gift = world().instantiate(*templ, GeneratedPosition(), 0);
    world().destroy(&gift, kLifetime);
    return &gift;
}

Vec3 SpawnGift::GeneratedPosition() {
    Vec3 p = gameObject().position();
    Random& rnd = world().random();
    const float dx = rnd.range(-0.5f, 0.5f);
    const float dy = rnd.range(-1.5f, 2.5f);
    return {p.x + dx, p.y + dy, p.z};
}
