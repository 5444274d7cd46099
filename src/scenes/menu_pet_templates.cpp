#include "scenes/menu_pet_templates.h"

#include <string>

#include "collection/button_shop.h"
#include "collection/button_shop_evolve.h"
#include "menus/logo_anm.h"
#include "platform/animator.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_rect.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"

using namespace engine;

namespace scenes {

namespace {

constexpr int kKinds = 46;

// The grade colours of the pet screens' frames (see assets/README.md).
Color gradeFrame(const std::string& rare) {
    if (rare == "COMMON") return Color::hex("#d8dde6");
    if (rare == "BRONZE") return Color::hex("#cd7f32");
    if (rare == "SILVER") return Color::hex("#a8c4e0");
    if (rare == "GOLDEN") return Color::hex("#ffc83a");
    if (rare == "PLATINUM") return Color::hex("#b48cff");
    if (rare == "DIAMOND") return Color::hex("#3ff0ff");
    return colors::white;
}

GameObject& templ(World& world, const std::string& name) {
    GameObject& o = world.create(name);
    o.setActive(false);
    return o;
}

// Shows its pet's level on a pet button ("Lv 7"), from the record it stands for.
class PetLevelBadge : public Behaviour<PetLevelBadge> {
public:
    void update() override {
        GameObject* button = gameObject().parent();
        ButtonShop* shop = button ? button->getComponent<ButtonShop>() : nullptr;
        auto* text = gameObject().getComponent<UiText>();
        // A sale or a merge rebuilds the grid at once, so a button whose pet is gone is already
        // on its way out: its record must not be read for the rest of that frame.
        if (!shop || !shop->petData || !text || button->destroyPending()) return;
        const std::string shown = "Lv " + std::to_string(shop->petData->level);
        if (text->text != shown) text->text = shown;
    }
};

struct PictureDef {
    std::string name;
    std::string sprite;
    Vec2 inset;  // from the parent's left and right (x), top and bottom (y)
};

UiImage& picture(World& world, GameObject& parent, const PictureDef& def) {
    GameObject& o = world.create(def.name, &parent);
    o.addComponent<UiRect>(UiRect::stretch(def.inset.x, def.inset.y, def.inset.x, def.inset.y));
    auto& img = o.addComponent<UiImage>();
    img.sprite = def.sprite;
    img.raycastTarget = false;
    return img;
}

}  // namespace

MenuPetTemplates makeMenuPetTemplates(World& world, const std::vector<UpgradePet>& catalogue) {
    MenuPetTemplates t;
    t.buttons.resize(kKinds);
    t.menuPets.resize(kKinds);
    t.book.resize(kKinds);
    t.pictures.resize(kKinds);
    for (int k = 1; k < kKinds; ++k) {
        const std::string n = std::to_string(k);
        const std::string rare = static_cast<size_t>(k) < catalogue.size() ? catalogue[static_cast<size_t>(k)].rare : "";

        // The pet button: a card, the pet, a grade ring and the level. In an equipped slot
        // the card and the ring go clear and the level hides, as the slot frames the pet.
        GameObject& b = templ(world, "PetButton" + n);
        b.addComponent<UiRect>(UiRect::centeredAt({85, 85}, {170, 170}));
        b.addComponent<UiImage>().sprite = "ui_slot";
        picture(world, b, {.name = "PetButtonPicture", .sprite = "pet_" + n, .inset = {16, 12}});
        // The grade glows over the card rather than darkening the pet.
        auto& ring = picture(world, b, {.name = "PetButtonRing", .sprite = "ui_slot_selected", .inset = {0, 0}});
        ring.color = gradeFrame(rare).withAlpha(0.35f);
        ring.blend = BlendMode::Additive;
        GameObject& badge = world.create("PetButtonLevel", &b);
        badge.addComponent<UiRect>(UiRect::stretch(0, 120, 0, -6));
        auto& level = badge.addComponent<UiText>();
        level.fontSize = 34;
        level.color = Color::hex("#9ff4ff");
        level.outline = Color::hex("#1b1433");
        badge.addComponent<PetLevelBadge>();
        b.addComponent<UiButton>();
        b.addComponent<ButtonShop>().indexChoose = k;
        t.buttons[static_cast<size_t>(k)] = &b;

        // The pet beside the hero on the main menu.
        GameObject& m = templ(world, "MenuPet" + n);
        auto& s = m.addComponent<SpriteRenderer>();
        s.sprite = "pet_" + n;
        s.size = {1.25f, 1.25f};
        s.layer = 5;
        auto& anim = m.addComponent<Animator>();
        AnimationState idle{"Idle", {}, true, {}};
        const float period = 1.8f + 0.07f * static_cast<float>(k % 5);
        idle.clip.position = {{0, {0, 0}}, {period / 2, {0, 0.14f}}, {period, {0, 0}}};
        anim.addState(idle);
        t.menuPets[static_cast<size_t>(k)] = &m;

        // The pet book's picture: a dark silhouette until the kind has been owned.
        GameObject& p = templ(world, "BookPet" + n);
        p.addComponent<UiRect>(UiRect::centeredAt({80, 80}, {160, 160}));
        auto& silhouette = p.addComponent<UiImage>();
        silhouette.sprite = "pet_" + n;
        silhouette.color = Color::hex("#2a2450ff");
        silhouette.raycastTarget = false;
        t.book[static_cast<size_t>(k)] = &p;

        // The picture that hatches, evolves, and stands as an evolve partner (a button that
        // pulses while it can be chosen).
        GameObject& h = templ(world, "PetPicture" + n);
        h.addComponent<UiRect>(UiRect::centeredAt({85, 85}, {160, 160}));
        h.addComponent<UiImage>().sprite = "pet_" + n;
        h.addComponent<UiButton>();
        auto& pulse = h.addComponent<LogoAnm>();
        pulse.maxScale = {1.08f, 1.08f, 1};
        pulse.repeatable = true;
        pulse.duration = 1.2f;
        pulse.enabled = false;
        h.addComponent<ButtonShopEvolve>();
        t.pictures[static_cast<size_t>(k)] = &h;
    }
    return t;
}

}  // namespace scenes
