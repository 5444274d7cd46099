// The scrolling background, the bars, the decorative strip scroller, the score pop-ups, the stage
// banner and the HUD pieces over the play field giving way to the hero, enemies and enemy fire.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/box_collider.h"
#include "platform/camera.h"
#include "platform/canvas_mapping.h"
#include "platform/physics_system.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_rect.h"
#include "platform/ui_widgets.h"
#include "run/bg_loop.h"
#include "run/game_controll.h"
#include "run/give_way_to_hero.h"
#include "run/level_controll.h"
#include "run/stage_banner.h"
#include "run/status_indicator.h"
#include "run/text_score.h"
#include "run/warning_loop.h"
#include "run_fixture.h"

using namespace engine;

// Adds nothing to RunFixture; it names the suite and is the base of GiveWayTest further down.
class HudPiecesTest : public RunFixture {};

TEST_F(HudPiecesTest, TheTilesStayOneTileLengthApartAndALeavingTileReappearsAtTileOnesStart) {
    launch(1);
    frames(1);
    BGloop& bg = *BGloop::instance;
    GameObject& tile0 = *bg.background[0];
    GameObject& tile1 = *bg.background[1];
    // Read once and taken as constant for the whole loop, where one frame's step is speed / 60.
    const float speed = bg.Speed;
    EXPECT_NEAR(speed, 4 + GameControll::instance->EnemySpeed / 3, 1e-5f) << "the first change already speeds it up";
    EXPECT_EQ(tile0.getComponent<SpriteRenderer>()->sprite, tile1.getComponent<SpriteRenderer>()->sprite);
    Camera* cam = Camera::main();
    bool jumped = false;
    // 12 s of frames must be long enough for tile 0 to leave the screen at least once; the check
    // on `jumped` after the loop makes sure of it.
    for (int i = 0; i < 60 * 12; ++i) {
        const float y0 = tile0.position().y;
        frames(1);
        // Off screen at the top, the pair may be one frame's step further apart until the next frame.
        EXPECT_NEAR(distance(tile0.position(), tile1.position()), BGloop::kTileLength, speed / 60 + 1e-3f);
        // The tiles scroll down, so a height above the one before the frame can only mean that the
        // tile has jumped back to the top.
        if (tile0.position().y > y0) {
            jumped = true;
            EXPECT_NEAR(tile0.position().y, bg.bgPOS1.y, 1e-4f);
            EXPECT_EQ(bg.gameObject().child(0), &tile0) << "the tile that came back is the upper one";
        }
        // Whatever the moment, the two tiles cover the screen from bottom to top.
        const float lowTop = std::min(tile0.position().y, tile1.position().y);
        // A tile's position is its top edge, so the lower tile reaches from lowTop down by one
        // tile length. That bottom edge must not rise above the bottom of the screen.
        EXPECT_LE(lowTop - BGloop::kTileLength, cam->worldRect().min.y + 1e-3f);
        EXPECT_GE(std::max(tile0.position().y, tile1.position().y), cam->worldRect().max.y);
    }
    EXPECT_TRUE(jumped);
    bg.PauseGame();
    // Held as a copy and compared exactly, since a paused background must not drift at all.
    const Vec3 held = tile0.position();
    frames(10);
    EXPECT_EQ(tile0.position(), held);
}

TEST_F(HudPiecesTest, ABossBarFillsIn100FramesThenFollowsHealth) {
    launch(1);
    frames(1);
    GameObject* bar = world->findWithTag("BossStatus");
    ASSERT_EQ(bar, nullptr) << "the boss bar is hidden until a boss comes";
    GameControll::instance->healthBoss = 0;
    GameObject* group = nullptr;
    // findWithTag has just returned null for the hidden bar, so this walk over all objects,
    // switched off or not, gets hold of it.
    world->forEachObject([&](GameObject& o) {
        if (o.tag == "BossStatus") group = &o;
    });
    ASSERT_NE(group, nullptr);
    StatusIndicator& s = *group->getComponent<StatusIndicator>();
    // The group is hidden through its parent, so the parent is what gets switched on. The frame
    // that follows lets the bar run once before it is given a value.
    group->parent()->setActive(true);
    frames(1);
    s.setStatus(1000);
    // Filling takes 100 frames, so 50 give 0.5. The tolerance of 0.011 covers one frame's step of
    // 0.01.
    frames(50);
    EXPECT_NEAR(s.fill(), 0.5f, 0.011f);
    frames(50);
    EXPECT_FLOAT_EQ(s.fill(), 1);
    EXPECT_FALSE(s.isPlus);
    // Once isPlus is false the bar shows health directly: 250 / 1000 gives 0.25 at once, with no
    // frame in between.
    s.SetHealth(250, 1000);
    EXPECT_FLOAT_EQ(s.fill(), 0.25f);
}

TEST_F(HudPiecesTest, AStripScrollerKeepsItsStripsOneStripApart) {
    launch(1);
    frames(1);
    GameObject& root = world->create("Strips");
    GameObject& upper = world->create("Strip1", &root);
    GameObject& lower = world->create("Strip0", &root);
    // The strips start one and two strip lengths above -5, so they are already one length apart,
    // with the lower one as background[0].
    lower.localPosition = {0, -5 + WarningLoop::kStripLength, 0};
    upper.localPosition = {0, -5 + 2 * WarningLoop::kStripLength, 0};
    auto& loop = root.addComponent<WarningLoop>();
    loop.background[0] = &lower;
    loop.background[1] = &upper;
    bool jumped = false;
    for (int i = 0; i < 60 * 6; ++i) {
        const float y0 = lower.position().y;
        frames(1);
        EXPECT_NEAR(distance(lower.position(), upper.position()), WarningLoop::kStripLength, loop.Speed / 60 + 1e-3f);
        // Strips move down, so any rise is a jump to the top. The |= keeps the result once it has
        // been seen.
        jumped |= lower.position().y > y0;
    }
    EXPECT_TRUE(jumped);
}

// --- score pop-ups, the stage banner and the hyper button giving way ---------------------------

namespace {
std::vector<TextScore*> popUps(World& w) { return w.findComponents<TextScore>(); }
std::string popText(TextScore* t) { return t->gameObject().getComponent<UiText>()->text; }
}  // namespace

TEST_F(HudPiecesTest, QuickKillsAtOneSpotShowOnePopUpWithTheirSumAndFarOrLateOnesTheirOwn) {
    launch(1);
    frames(1);
    GameControll& gc = *GameControll::instance;
    // The first two spots are about 0.36 apart, so 1 and 2 merge into "+ 3". The third is more
    // than 5 away and stays separate.
    gc.InitTextScore({0, 2, 0}, 1);
    gc.InitTextScore({0.3f, 2.2f, 0}, 2);
    gc.InitTextScore({-2, -3, 0}, 5);  // far away: a pop-up of its own
    frames(1);
    ASSERT_EQ(popUps(*world).size(), 2u);
    std::vector<std::string> shown;
    for (TextScore* t : popUps(*world)) shown.push_back(popText(t));
    // Sorted because the order in which the world lists the pop-ups does not matter here.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"+ 3", "+ 5"}));

    // Another kill there while the sum is young: the sum grows and is fully visible again.
    seconds(0.3f);
    gc.InitTextScore({0.1f, 2, 0}, 4);
    frames(1);
    ASSERT_EQ(popUps(*world).size(), 2u);
    TextScore* sum = nullptr;
    // With two pop-ups left, the sum is the one that doesn't read "+ 5". Finding it this way lets
    // the text check below report a wrong sum.
    for (TextScore* t : popUps(*world))
        if (popText(t) != "+ 5") sum = t;
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(popText(sum), "+ 7");
    // Without a fresh start the pop-up would be down to about 0.85 after 0.3 s of its 120-frame
    // fade. Above 0.97 means it is at most about three frames old again.
    EXPECT_GT(sum->gameObject().getComponent<UiText>()->color.a, 0.97f);

    // Past the merge window a kill at the same spot gets its own pop-up.
    seconds(0.6f);
    gc.InitTextScore({0.1f, 2, 0}, 1);
    frames(1);
    EXPECT_EQ(popUps(*world).size(), 3u);
}

TEST_F(HudPiecesTest, TheStageBannerShowsStageOneAfterTheFlyInAndTheNextStageAfterAChange) {
    launch(1);
    frames(1);
    auto banners = world->findComponents<StageBanner>();
    ASSERT_EQ(banners.size(), 1u);
    UiText& text = *banners[0]->gameObject().getComponent<UiText>();
    EXPECT_FLOAT_EQ(text.color.a, 0) << "nothing while the hero flies in";
    // Lands about 0.2 s into the hold, so holdSeconds has to be longer than that for the full
    // alpha expected below.
    seconds(banners[0]->firstDelay + banners[0]->popSeconds + 0.2f);
    EXPECT_EQ(text.text, "STAGE 1");
    EXPECT_FLOAT_EQ(text.color.a, 1);
    // The 0.2 s already spent in the hold carries over, so this ends about 0.2 s after the fade.
    seconds(banners[0]->holdSeconds + banners[0]->fadeSeconds);
    EXPECT_FLOAT_EQ(text.color.a, 0) << "gone after its hold and fade";

    LevelControll::instance->Change();
    // Two frames switch the text and start the pop-in. Alpha is still on its way up, so it is only
    // checked to be above 0.
    frames(2);
    EXPECT_EQ(text.text, "STAGE 2");
    EXPECT_GT(text.color.a, 0);
}

TEST_F(HudPiecesTest, TheTutorialRunShowsNoStageBanner) {
    launch(0);
    seconds(4);
    // The banner object is there in the tutorial run too; it just stays transparent.
    auto banners = world->findComponents<StageBanner>();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_FLOAT_EQ(banners[0]->gameObject().getComponent<UiText>()->color.a, 0);
}

namespace {
// Every HUD piece over the play field: the hyper button in its corner and the top row.
const char* const kGivingWay[] = {"ButtonHyberSkill", "ScorePlate", "MoneyPlate", "Hearts", "GunLevel", "TimeStatus", "btPause"};
}  // namespace

// Each case clears the sky, turns a piece's canvas position into a world point, puts something
// there and follows the piece's alpha through fade, hold and return. Hold, faded alpha and return
// speed are read from the piece, so retuning them needs no edit here.
class GiveWayTest : public HudPiecesTest {
protected:
    // Returns null when no piece has that name, so callers assert on it before use.
    GiveWayToHero* piece(const std::string& name) {
        for (GiveWayToHero* g : world->findComponents<GiveWayToHero>())
            if (g->gameObject().name == name) return g;
        return nullptr;
    }
    // Goes from canvas units to pixels for the current screen size, then through the camera to a
    // world point. What is placed there lies under the piece at any screen size.
    engine::Vec3 worldAtCanvas(Vec2 canvas) {
        const Screen& s = world->screen();
        Vec2 pixel = CanvasMapping::forScreen(s.width, s.height).toScreen(canvas);
        return Camera::main()->screenToWorld(CanvasMapping::screenFromInput(pixel, s.height));
    }
    // No more waves, and none of the first one left: only what a case puts under a piece.
    void clearTheSky() {
        // The director is stopped before anything is removed, or it could spawn more enemies while
        // the test waits.
        LevelControll::instance->StartGame = false;
        auto& layers = world->system<PhysicsSystem>()->layers();
        const int enemy = layers.nameToLayer("Enemy"), fire = layers.nameToLayer("EnemyBullet");
        // Objects are collected first and destroyed after the walk, so the world isn't changed
        // while it is being walked.
        std::vector<GameObject*> gone;
        world->forEachObject([&](GameObject& o) {
            if (o.activeInHierarchy() && (o.layer == enemy || o.layer == fire)) gone.push_back(&o);
        });
        for (GameObject* o : gone) world->destroy(o);
        // Gives pieces that had faded because of the removed objects time to finish their hold and
        // return, so a case starts at alpha 1.
        seconds(1.5f);
    }
    // Real seconds from the faded alpha back to whole once the hold is over.
    static float easeBack(const GiveWayToHero& g) { return (1 - g.fadedAlpha) / g.returnPerSecond; }
};

TEST_F(GiveWayTest, EachPieceTurnsSeeThroughWhileTheHeroIsUnderItAndEasesBackAfterItsHold) {
    launch(1);
    seconds(3);
    clearTheSky();
    GameObject* hero = world->findWithTag("Player");
    ASSERT_NE(hero, nullptr);
    for (const char* name : kGivingWay) {
        SCOPED_TRACE(name);
        GiveWayToHero* give = piece(name);
        ASSERT_NE(give, nullptr);
        EXPECT_FLOAT_EQ(give->alpha(), 1);
        const Vec2 centre = UiRect::frameOf(give->gameObject()).rect().center();
        // The hero is put back before every frame, so that nothing else that moves it can carry it
        // out from under the piece. 30 frames are half a second, enough for the fade to finish.
        for (int i = 0; i < 30; ++i) {
            hero->setPosition(worldAtCanvas(centre));
            frames(1);
        }
        EXPECT_NEAR(give->alpha(), give->fadedAlpha, 1e-4f);
        // Rounds the seconds to whole frames, so 0.05 s becomes 3 frames. The spot it uses must
        // stay clear of every piece in the list.
        auto away = [&](float s) {
            for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) {
                hero->setPosition(worldAtCanvas({540, 1000}));
                frames(1);
            }
        };
        // Ends about 3 frames before the hold is over, so the piece must still be fully faded.
        away(give->holdSeconds - 0.05f);
        EXPECT_NEAR(give->alpha(), give->fadedAlpha, 1e-4f) << "held just after the hero left";
        // Uses up the rest of the hold and half of the return, which puts alpha about midway
        // between faded and whole. A jump in one step would fail the upper limit.
        away(0.05f + easeBack(*give) * 0.5f);
        EXPECT_GT(give->alpha(), give->fadedAlpha + 0.1f) << "easing back";
        EXPECT_LT(give->alpha(), 0.95f) << "not in one step";
        away(easeBack(*give) * 0.5f + 0.05f);
        EXPECT_FLOAT_EQ(give->alpha(), 1);
    }
}

TEST_F(GiveWayTest, EachPieceTurnsSeeThroughWhileEnemyFireIsUnderItButNotForTheHerosOwnShots) {
    launch(1);
    seconds(3);
    clearTheSky();
    auto& physics = *world->system<PhysicsSystem>();
    struct Case {
        const char* what;
        const char* layer;
        bool fades;
    };
    // The hero's own shot is the counter-example: same place and same collider, with only the
    // layer being different.
    const Case cases[] = {{"an enemy shot", "EnemyBullet", true}, {"an enemy", "Enemy", true}, {"the hero's own shot", "PlayerBullet", false}};
    for (const char* name : kGivingWay) {
        GiveWayToHero* give = piece(name);
        ASSERT_NE(give, nullptr) << name;
        const engine::Vec3 under = worldAtCanvas(UiRect::frameOf(give->gameObject()).rect().center());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + ", " + c.what);
            // A bare object with just a layer and a collider stays where it is put, so the layer
            // alone decides whether the piece fades.
            GameObject& thing = world->create("Passing");
            thing.layer = physics.layers().nameToLayer(c.layer);
            ASSERT_GE(thing.layer, 0);
            thing.addComponent<BoxCollider2D>().size = {0.3f, 0.3f};
            thing.localPosition = under;
            seconds(0.5f);
            if (c.fades)
                EXPECT_NEAR(give->alpha(), give->fadedAlpha, 1e-4f);
            else
                EXPECT_FLOAT_EQ(give->alpha(), 1);
            world->destroy(&thing);
            // Waits out the whole hold and return before the next case. Otherwise the hero's own
            // shot, which comes after two cases that fade, would be checked against their leftover
            // alpha.
            seconds(give->holdSeconds + easeBack(*give) + 0.05f);
            EXPECT_FLOAT_EQ(give->alpha(), 1) << "gone";
        }
    }
}

TEST_F(GiveWayTest, AStreamOfShotsWithGapsKeepsThePieceFadedWithoutBlinking) {
    launch(1);
    seconds(3);
    clearTheSky();
    GiveWayToHero* give = piece("ScorePlate");
    ASSERT_NE(give, nullptr);
    auto& physics = *world->system<PhysicsSystem>();
    const engine::Vec3 under = worldAtCanvas(UiRect::frameOf(give->gameObject()).rect().center());
    // Shots pass for 4 frames, then a gap a little shorter than the hold, eight times over.
    const int gap = static_cast<int>(give->holdSeconds * 60) - 4;
    // Collects the highest alpha seen in the gaps. A hold that restarts with each shot keeps it at
    // the faded value; one that ran from the first shot would let it rise.
    float highest = 0;
    for (int shot = 0; shot < 8; ++shot) {
        GameObject& thing = world->create("Shot");
        thing.layer = physics.layers().nameToLayer("EnemyBullet");
        thing.addComponent<BoxCollider2D>().size = {0.2f, 0.4f};
        thing.localPosition = under;
        frames(4);
        world->destroy(&thing);
        for (int i = 0; i < gap; ++i) {
            frames(1);
            // The first round is left out because the piece may still be fading down from 1 then.
            if (shot > 0) highest = std::max(highest, give->alpha());
        }
    }
    EXPECT_NEAR(highest, give->fadedAlpha, 1e-4f) << "no blink back between the shots";
}
