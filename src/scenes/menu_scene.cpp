#include "scenes/menu_scene.h"

#include <cmath>
#include <string>

#include "collection/buy_eggs.h"
#include "collection/pet_detail.h"
#include "collection/pet_shop_controll.h"
#include "heroes/button_equip.h"
#include "heroes/buy_characters.h"
#include "heroes/scroll_view.h"
#include "heroes/up_grade.h"
#include "menus/light_rotate.h"
#include "menus/lucky_spin.h"
#include "menus/shop_controll.h"
#include "menus/ui_controll.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/content_root.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_canvas.h"
#include "platform/ui_rect.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "progress/pet_catalogue.h"
#include "progress/storage_controller.h"
#include "scenes/event_subscriptions.h"
#include "scenes/persistent_objects.h"
#include "scenes/save_notice.h"
#include "scenes/menu_pet_templates.h"
#include "scenes/menu_ui_components.h"
#include "scenes/screens.h"

using namespace engine;

namespace scenes {

namespace {

// Heroes count from 1, so the loops below run from 1 to 9 inclusive and need the pictures hero_1
// to hero_9.
constexpr int kHeroes = 9;
constexpr int kPetKinds = 46;  // 0 = none

// Scrolls its sprite's picture downwards for ever.
class SkyScroll : public Behaviour<SkyScroll> {
public:
    // At 0.05 a whole picture goes by in 20 seconds.
    float speed = 0.05f;  // pictures a second
    void update() override {
        if (auto* s = gameObject().getComponent<SpriteRenderer>()) s->uvOffset.y += speed * world().time().frameDelta;
    }
};

// Keeps its object on another one's position (the rays behind the hero follow its glide).
class FollowObject : public Behaviour<FollowObject> {
public:
    ObjectRef target;
    Vec3 offset;
    void lateUpdate() override {
        // With no target, whether unset or gone, the object simply stays where it is.
        if (GameObject* t = target.get()) gameObject().setPosition(t->position() + offset);
    }
};

// The object is switched off before the caller adds any component to it, and nothing in this
// scene's building switches it on again.
GameObject& templ(World& world, const std::string& name) {
    GameObject& o = world.create(name);
    o.setActive(false);
    return o;
}

// A gentle hover: the hero and the pets breathe on the menu.
void hover(GameObject& o, float amount, float period) {
    auto& anim = o.addComponent<Animator>();
    AnimationState idle{"Idle", {}, true, {}};
    // The first and last keys are equal, so a repeat starts without a jump. The heroes' 0.18 and
    // 2.4 give a rise to 0.18 at time 1.2 and a return to 0 at 2.4.
    idle.clip.position = {{0, {0, 0}}, {period / 2, {0, amount}}, {period, {0, 0}}};
    anim.addState(idle);
}

GameObject& point(World& world, const std::string& name, Vec3 at) {
    GameObject& o = world.create(name);
    o.localPosition = at;
    return o;
}

// The world behind the menu: sky, the hero's and pets' places and the rays behind the hero.
struct MenuWorld {
    // Borrowed pointers to objects the world made. makeMenuWorld sets all seven, and
    // buildMenuScene passes them on to the controllers.
    GameObject* heroPos;
    GameObject* heroMovingPos;
    GameObject* leftPetPos;
    GameObject* rightPetPos;
    GameObject* leftPetMovingPos;
    GameObject* rightPetMovingPos;
    GameObject* heroRays;
};

MenuWorld makeMenuWorld(World& world) {
    GameObject& cam = world.create("Main Camera");
    cam.tag = "MainCamera";
    cam.localPosition = {0, 0, -10};
    cam.addComponent<Camera>().background = Color::hex("#0b0f24");

    GameObject& sky = world.create("Sky");
    auto& skySprite = sky.addComponent<SpriteRenderer>();
    skySprite.sprite = "bg_3";
    skySprite.size = {5.625f, 10};
    // Layers keep the backdrop in order: the sky on -10, the rays on -5, the hero and the pets on
    // 5.
    skySprite.layer = -10;
    sky.addComponent<SkyScroll>();

    MenuWorld m{};
    // The hero and pets wait below the screen and glide up once the clouds have parted.
    m.heroPos = &point(world, "CharacterChoosingAnimationPos", {0, -7, 0});
    // Each moving place shares its x with its waiting place, so the way up is straight: 6.45 units
    // for the hero (-7 to -0.55) and 6.4 for the pets (-7.4 to -1.0).
    m.heroMovingPos = &point(world, "characterchooisngAnmMovingPos", {0, -0.55f, 0});
    m.leftPetPos = &point(world, "leftPetAnmPos", {-1.55f, -7.4f, 0});
    m.rightPetPos = &point(world, "rightPetAnmPos", {1.55f, -7.4f, 0});
    m.leftPetMovingPos = &point(world, "leftPetAnmMovingPos", {-1.55f, -1.0f, 0});
    m.rightPetMovingPos = &point(world, "rightPetAnmMovingPos", {1.55f, -1.0f, 0});

    GameObject& rays = point(world, "characterShopEffects", {0, -0.55f, 1});
    auto& raySprite = rays.addComponent<SpriteRenderer>();
    raySprite.sprite = "ui_light_rays";
    raySprite.size = {4.6f, 4.6f};
    raySprite.color = Color::hex("#8fd8ff66");
    // Additive blending adds the rays' light to the sky instead of covering it.
    raySprite.blend = BlendMode::Additive;
    raySprite.layer = -5;
    rays.addComponent<LightRotate>();
    auto& follow = rays.addComponent<FollowObject>();
    follow.target = m.heroPos;
    // This is added to the hero place's own position, which replaces the position given to the
    // rays above: they wait at (0, -7, 1) and reach (0, -0.55, 1) when the place has moved to y
    // -0.55.
    follow.offset = {0, 0, 1};
    m.heroRays = &rays;
    return m;
}

// The hero on display, one template per hero.
std::vector<ObjectRef> heroDisplays(World& world) {
    // Filled from index 0, so hero h sits at index h - 1. The pet lists differ: there the index is
    // the kind itself and 0 stays empty. heroPictures below fills its list the same way as this
    // one.
    std::vector<ObjectRef> out;
    for (int h = 1; h <= kHeroes; ++h) {
        GameObject& t = templ(world, "MenuHero" + std::to_string(h));
        auto& s = t.addComponent<SpriteRenderer>();
        s.sprite = "hero_" + std::to_string(h);
        s.size = {2.3f, 2.3f};
        s.layer = 5;
        hover(t, 0.18f, 2.4f);
        out.emplace_back(&t);
    }
    return out;
}

// The hero pictures of the character shop.
std::vector<ObjectRef> heroPictures(World& world) {
    std::vector<ObjectRef> out;
    for (int h = 1; h <= kHeroes; ++h) {
        GameObject& t = templ(world, "HeroPicture" + std::to_string(h));
        t.addComponent<UiRect>(UiRect::stretch());
        auto& img = t.addComponent<UiImage>();
        img.sprite = "hero_" + std::to_string(h);
        // The picture fills its parent, so it must not catch the presses meant for what lies under
        // it.
        img.raycastTarget = false;
        out.emplace_back(&t);
    }
    return out;
}

// The bullet picture of each upgrade count (0..19) of a slot: the level's bullets in a fan
// that widens as the gun grows.
std::vector<ObjectRef> upgradeBullets(World& world, int slot) {
    std::vector<ObjectRef> out;
    for (int level = 0; level < 20; ++level) {
        GameObject& t = templ(world, "UpgradeBullets" + std::to_string(slot) + "_" + std::to_string(level));
        t.addComponent<UiRect>(UiRect::stretch());
        const int shots = 1 + level / 5;  // 1 to 4 bullets
        for (int i = 0; i < shots; ++i) {
            GameObject& b = world.create("Bullet" + std::to_string(i), &t);
            const float spread = static_cast<float>(i) - static_cast<float>(shots - 1) / 2;
            // Fractions of the anchor's box, so the page's small slot and the effect's big one
            // show the same picture.
            auto& rect = b.addComponent<UiRect>();
            const float cx = 0.5f + spread * 0.2f, cy = 0.5f + std::abs(spread) * 0.07f;
            rect.anchorMin = {cx - 0.16f, cy - 0.4f};
            rect.anchorMax = {cx + 0.16f, cy + 0.4f};
            rect.sizeDelta = {0, 0};
            b.localRotation = spread * 9;
            auto& img = b.addComponent<UiImage>();
            img.sprite = "bullet_hero_" + std::to_string(level);
            img.preserveAspect = true;
            img.raycastTarget = false;
        }
        out.emplace_back(&t);
    }
    return out;
}

// The character shop's buttons carry their own components: each buy button its price, each
// choose button its hero, each upgrade slot its hero's gun. The lock overlays are one set,
// found by name, for every buy button.
void addHeroComponents(const std::vector<UiScreen>& screens, UiBinder& binder) {
    auto find = [&screens](const std::string& name) -> GameObject* {
        for (const UiScreen& s : screens)
            if (GameObject* o = s.find(name)) return o;
        return nullptr;
    };
    for (const UiScreen& s : screens)
        for (GameObject* root : s.roots) {
            std::vector<BuyCharacters*> buyers;
            root->getComponentsInChildren(buyers, true);
            for (BuyCharacters* b : buyers) {
                b->takeOverlays(find);
                binder.add(*b, "BuyCharacters");
            }
            std::vector<ButtonEquip*> equips;
            root->getComponentsInChildren(equips, true);
            for (ButtonEquip* e : equips) binder.add(*e, "ButtonEquip");
            std::vector<UpGrade*> upgrades;
            root->getComponentsInChildren(upgrades, true);
            for (UpGrade* u : upgrades) binder.add(*u, "UpGrade");
            std::vector<ScrollView*> pagers;
            root->getComponentsInChildren(pagers, true);
            for (ScrollView* p : pagers) binder.add(*p, "ScrollView");
        }
}

// The pet catalogue, read once: it is the same for every menu of the process.
const std::vector<UpgradePet>& petCatalogue(World& world) {
    // Being static, the entries keep their address until the process ends, which lets
    // StorageController and PetDetail hold plain pointers to them.
    static const PetCatalogueResult catalogue = loadPetCatalogue(contentPath("data/pets.json"));
    // The problems are kept with the result but written only once, to the log of the first world
    // that asks, so reopening the menu doesn't repeat them.
    static bool told = false;
    if (!told) {
        for (const std::string& p : catalogue.problems) world.log().write(p);
        told = true;
    }
    return catalogue.entries;
}

}  // namespace

std::vector<std::string> menuScreenFiles() { return readScreenManifest().scenes["Menu"]; }

std::vector<std::string> loadMenuScreens(World& world, GameObject& canvas, UiBinder& binder) {
    UiScreenLoader loader = screenLoader(world);
    registerMenuUiComponents(loader);
    // Each egg box carries its own BuyEggs, which its buy button calls.
    auto addEggBoxes = [](const std::vector<UiScreen>& screens, UiBinder& b) {
        for (const UiScreen& s : screens)
            for (GameObject* root : s.roots) {
                std::vector<BuyEggs*> boxes;
                root->getComponentsInChildren(boxes, true);
                for (BuyEggs* box : boxes) b.add(*box, "BuyEggs");
            }
        addHeroComponents(screens, b);
    };
    // The wheel's controller is made by its screen file.
    auto addLuckySpin = [](const std::vector<UiScreen>& screens, UiBinder& b) {
        for (const UiScreen& s : screens)
            for (GameObject* root : s.roots)
                if (auto* spin = root->getComponent<LuckySpin>()) b.add(*spin, "LuckySpin");
    };
    auto addScreenControllers = [&](const std::vector<UiScreen>& screens, UiBinder& b) {
        addEggBoxes(screens, b);
        addLuckySpin(screens, b);
    };
    return loadScreens(loader, canvas, sceneScreenFiles(world, "Menu"), binder, nullptr, addScreenControllers);
}

void buildMenuScene(World& world) {
    makePersistentObjects(world);
    MenuWorld m = makeMenuWorld(world);

    // The collection's keeper reads the stored pets as it wakes, so the catalogue comes first.
    GameObject& storage = world.create("StorageController");
    storage.setActive(false);
    auto& keeper = storage.addComponent<StorageController>();
    keeper.listPetDetail = &petCatalogue(world);
    storage.setActive(true);

    auto& uic = world.create("UIControll").addComponent<UIControll>();
    auto& shop = world.create("ShopControll").addComponent<ShopControll>();
    auto& pets = world.create("PetShopControll").addComponent<PetShopControll>();
    subscribePetScreens(world, pets);
    auto& detail = world.create("PetDetail").addComponent<PetDetail>();
    detail.listPetDetail = &petCatalogue(world);

    shop.characterChoosingAnmList = heroDisplays(world);
    shop.listCharacterImgs = heroPictures(world);
    shop.c1BulletsList = upgradeBullets(world, 1);
    shop.c2BulletsList = upgradeBullets(world, 2);
    shop.c3BulletsList = upgradeBullets(world, 3);
    shop.c4BulletsList = upgradeBullets(world, 4);
    shop.c5BulletsList = upgradeBullets(world, 5);
    shop.CharacterChoosingAnimationPos = m.heroPos;
    shop.characterchooisngAnmMovingPos = m.heroMovingPos;
    shop.leftPetAnmMovingPos = m.leftPetMovingPos;
    shop.rightPetAnmMovingPos = m.rightPetMovingPos;
    uic.characterShopEffects = m.heroRays;
    pets.leftPetAnmPos = m.leftPetPos;
    pets.rightPetAnmPos = m.rightPetPos;
    MenuPetTemplates petTemplates = makeMenuPetTemplates(world, petCatalogue(world));
    pets.listEggs = std::move(petTemplates.buttons);
    pets.listPetsAnmMenu = std::move(petTemplates.menuPets);
    pets.listPetCollection = std::move(petTemplates.book);
    pets.petStorage = std::move(petTemplates.pictures);

    GameObject& canvas = world.create("Canvas");
    canvas.addComponent<UiCanvas>().sortingLayer = 100;
    UiBinder binder;
    binder.add(uic, "UIControll").add(shop, "ShopControll").add(pets, "PetShopControll").add(detail, "PetDetail");
    loadMenuScreens(world, canvas, binder);
    showSaveNotice(world, canvas);
    reportUnbound(world, binder, "ShopControll");
    reportUnbound(world, binder, "PetShopControll");
    reportUnbound(world, binder, "PetDetail");
    reportUnbound(world, binder, "LuckySpin");
}

}  // namespace scenes
