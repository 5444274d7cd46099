// Where the menu lesson's hand points: at the new pet in the nest, with its fingertip on the
// pet's cell and the pet itself left in sight.
#include <optional>

#include "collection/pet_shop_controll.h"
#include "menus/menu_fixture.h"
#include "platform/ui_canvas.h"

using namespace engine;

namespace {

using LessonHand = MenuFixture;

std::optional<Rect> drawnRect(World& world, const GameObject* object) {
    std::optional<Rect> found;
    for (UiCanvas* canvas : world.findComponents<UiCanvas>())
        canvas->traverse([&](const UiNode& node) {
            if (node.object == object && node.object->activeInHierarchy()) found = node.frame.rect();
        });
    return found;
}

bool holds(const Rect& r, Vec2 p) { return p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y; }

}  // namespace

// The lesson's egg, bought and hatched through its own buttons; back at the nest the hand
// points at the new pet. Its fingertip (the picture points up, a little left of its middle)
// lies on the pet's cell, and the middle of the cell, where the pet is drawn, is not under it.
TEST_F(LessonHand, TheHandAtTheNewPetPointsWithoutHidingIt) {
    keys = {{"Tutorial", 1}};
    launch();
    toMainMenu();
    for (const char* button : {"ButtonPetShopLeft", "ButtonOpenShopEgg", "ButtonDetailCommonEgg", "BuyCommonEggs"}) {
        ASSERT_TRUE(click(button)) << button;
        seconds(1.0f);
    }
    seconds(3.5f);  // the hatching
    for (const char* button : {"ExitOpenEggs", "ButtonCloseDetailCommonEgg", "ButtonCloseShopEgg"}) {
        ASSERT_TRUE(click(button)) << button;
        seconds(0.8f);
    }
    GameObject* pet = PetShopControll::instance ? PetShopControll::instance->cloneEgg.get() : nullptr;
    ASSERT_NE(pet, nullptr) << "no new pet in the nest";
    GameObject* hand = nullptr;
    for (GameObject* child : pet->children())
        if (child->name == "TutorialHand" && child->activeInHierarchy()) hand = child;
    ASSERT_NE(hand, nullptr) << "the hand is not at the new pet";
    const auto cell = drawnRect(*world, pet), handBox = drawnRect(*world, hand);
    ASSERT_TRUE(cell && handBox);
    const Vec2 size = handBox->max - handBox->min;
    const Vec2 fingertip{handBox->center().x - 0.08f * size.x, handBox->min.y + 0.15f * size.y};
    EXPECT_TRUE(holds(*cell, fingertip)) << "the fingertip is off the pet's cell";
    EXPECT_FALSE(holds(*handBox, cell->center())) << "the hand covers the pet";
}
