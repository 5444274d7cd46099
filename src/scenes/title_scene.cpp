#include "scenes/title_scene.h"

#include "platform/camera.h"
#include "platform/sprite_renderer.h"
#include "platform/tween.h"
#include "platform/ui_canvas.h"
#include "platform/ui_rect.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"
#include "scenes/gameplay_scene.h"
#include "scenes/ui_kit.h"
#include "services/analytics_manager.h"
#include "sound/audio_manager.h"

using namespace engine;

namespace scenes {

namespace {

constexpr float kLoadDelay = 1.4f;  // the loading screen shows this long before the run loads

// Scrolls its sprite's picture downwards for ever.
class SkyScroll : public Behaviour<SkyScroll> {
public:
    float speed = 0.05f;  // pictures a second
    void update() override {
        if (auto* s = gameObject().getComponent<SpriteRenderer>()) s->uvOffset.y += speed * world().time().frameDelta;
    }
};

// The Play button's way into a run: the click, the loading screen, then the run.
class TitleMenu : public Behaviour<TitleMenu> {
public:
    ObjectRef loading;
    void ButtonPlay() {
        if (started_) return;
        started_ = true;
        sfx::play("click");
        if (AudioManager::instance) {
            ++AudioManager::instance->gameCount;
            if (AnalyticsManager::instance) AnalyticsManager::instance->sendGameStart(AudioManager::instance->gameCount);
        }
        if (auto* o = loading.get()) o->setActive(true);
        startCoroutine(loadRun());
    }

private:
    Task loadRun() {
        co_await WaitRealSeconds{kLoadDelay};
        world().loadScene("GamePlay");
    }
    bool started_ = false;
};

}  // namespace

void buildTitleScene(World& world) {
    makePersistentObjects(world);
    GameObject& cam = world.create("Main Camera");
    cam.tag = "MainCamera";
    cam.localPosition = {0, 0, -10};
    cam.addComponent<Camera>().background = Color::hex("#0b0f24");

    GameObject& sky = world.create("Sky");
    auto& skySprite = sky.addComponent<SpriteRenderer>();
    skySprite.sprite = "bg_3";
    skySprite.size = {5.625f, 10};
    skySprite.layer = -10;
    sky.addComponent<SkyScroll>();

    GameObject& hero = world.create("TitleHero");
    hero.localPosition = {0, -1.2f, 0};
    auto& heroSprite = hero.addComponent<SpriteRenderer>();
    heroSprite.sprite = "hero_1";
    heroSprite.size = {1.9f, 1.9f};
    heroSprite.layer = 5;
    if (auto* tweens = world.system<TweenSystem>())
        tweens->moveTo(hero, {0, -0.9f, 0}, 1.6f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);

    GameObject& canvas = world.create("Canvas");
    canvas.addComponent<UiCanvas>().sortingLayer = 100;
    GameObject& screen = ui::node(world, "UIE - MainMenu", canvas, UiRect::stretch());
    auto& logo = ui::node(world, "Title", screen, UiRect::centeredAt({540, 420}, {940, 352})).addComponent<UiImage>();
    logo.sprite = "ui_title";
    logo.raycastTarget = false;
    ui::text(world, "Tagline", screen, UiRect::centeredAt({540, 660}, {900, 80}), "DRAG TO FLY. THEY SHOOT BACK.", 46).color =
        Color::hex("#bfe8ff");
    GameObject& play = ui::node(world, "ButtonPlay", screen, UiRect::centeredAt({540, 1520}, {560, 250}));
    play.addComponent<UiImage>().sprite = "ui_button_green";
    auto& menu = screen.addComponent<TitleMenu>();
    Ref<TitleMenu> menuRef = &menu;
    play.addComponent<UiButton>().addListener([menuRef] {
        if (menuRef) menuRef->ButtonPlay();
    });
    play.getComponent<UiButton>()->defaultFocus = true;
    ui::text(world, "ButtonPlayLabel", play, UiRect::stretch(0, 0, 0, 22), "PLAY", 110);

    GameObject& loading = ui::node(world, "UIE - LOADING", canvas, UiRect::stretch());
    auto& black = loading.addComponent<UiImage>();
    black.color = Color::hex("#07081af0");
    ui::text(world, "LoadingText", loading, UiRect::centeredAt({540, 960}, {800, 140}), "LOADING...", 90);
    loading.setActive(false);
    menu.loading = &loading;
}

}  // namespace scenes
