// A fresh install's first flight, played the way a new player plays it: one finger on the
// glass, following the enemies late and slowly, going for a gift once it is seen, tapping the
// hyper button a second after the hint points at it. Nothing but that finger and that tap
// drives the run; the lesson must make the player take off by dragging, catch a gun level and
// fire the hyper, in about a minute, and end back in the menu.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "menus/menu_fixture.h"
#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/ui_rect.h"
#include "player/air_controll.h"
#include "player/player_controll.h"
#include "platform/ui_widgets.h"
#include "run/game_controll.h"
#include "run/level_controll.h"

using namespace engine;

namespace {

// How a person flies: decisions every `reaction` seconds, the finger no faster than `reach`
// world units a second, and gifts only chased when `chasesGifts`.
struct Pilot {
    float reaction = 0.3f;
    float reach = 4.0f;
    bool chasesGifts = true;
};

// The player's finger, fed into the input at the start of each frame like a touch screen.
class Finger : public System {
public:
    Pilot pilot;
    bool flying = false;  // the finger is on the glass
    Vec2 at;              // pixels, bottom-left origin
    Vec2 aim;             // world point the hero should reach
    double nextLook = 0;

    void beginFrame(World& world) override {
        if (!flying) return;
        Input& input = world.input();
        Camera* cam = Camera::main();
        GameObject* hero = AirControll::instance ? &AirControll::instance->gameObject() : nullptr;
        if (!cam || !hero) return;
        const double now = world.time().realTime;
        if (now >= nextLook) {
            nextLook = now + pilot.reaction;
            aim = choose(world, hero->position().xy());
        }
        const float pixelsPerUnit = static_cast<float>(world.screen().height) / 10;
        const Vec2 need = aim - hero->position().xy();
        const float step = pilot.reach * world.time().unscaledDelta;
        const Vec2 move = need.length() > step ? need.normalized() * step : need;
        const Vec2 screen{static_cast<float>(world.screen().width), static_cast<float>(world.screen().height)};
        if (input.touchCount() > 0 && (at.x < screen.x * 0.05f || at.x > screen.x * 0.95f || at.y < screen.y * 0.03f || at.y > screen.y * 0.6f)) {
            // At the edge of the glass a person lifts the finger and puts it down again.
            input.touchUp(0, at);
            at = {screen.x * 0.5f, screen.y * 0.15f};
        } else if (input.touchCount() == 0) {
            input.touchDown(0, at);
        } else {
            at = at + move * pixelsPerUnit;
            // A finger that wants to rest still shakes a pixel, as fingers do.
            if (move.lengthSquared() < 1e-6f) at.x += (world.time().frameCount % 2 ? 1.0f : -1.0f);
            input.touchMove(0, at);
        }
    }

    // Under the big one the lesson names (the gift carriers), else under the lowest enemy; into a
    // gift once one is falling.
    Vec2 choose(World& world, Vec2 hero) const {
        Vec2 target{hero.x, -3};
        float best = 1e9f;
        for (GameObject* e : world.findAllWithTag("Enemy")) {
            const Vec3 p = e->position();
            const bool carrier = e->name.find("Courier") != std::string::npos;
            const float score = p.y - (carrier ? 100.0f : 0.0f);
            if (p.y < 4.8f && score < best) {
                best = score;
                target.x = p.x;
            }
        }
        if (pilot.chasesGifts)
            for (const char* tag : {"GiftSkill", "GiftSkillTwo"})
                if (GameObject* g = world.findWithTag(tag); g && g->position().y < 4.8f)
                    target = {g->position().x, std::clamp(g->position().y - 0.6f, -4.0f, -1.5f)};
        target.x = std::clamp(target.x, -2.4f, 2.4f);
        return target;
    }
};

class FirstFlight : public MenuFixture {
protected:
    struct Seen {
        bool tookOffByDrag = false;
        int gunLevel = 0;
        bool hyperHint = false;
        bool hyperFired = false;  // the tap spent the charge
        bool hyperBlast = false;  // and the blast went off
        double lessonSeconds = 0;  // from take-off to the menu
        bool backInMenu = false;
        std::set<std::string> hints, captions;  // the tutorial level's wave hints; lines read on screen
    };

    Seen fly(const Pilot& pilot, uint64_t seed) {
        launch(false, seed);
        Finger& finger = world->addSystem<Finger>();
        finger.pilot = pilot;
        toMainMenu();
        EXPECT_TRUE(click("ButtonPlay"));
        Seen seen;
        if (!waitFor(5, [this] { return world->sceneName() == "GamePlay" && GameControll::instance; })) return seen;
        for (const Wave& w : LevelControll::instance->LevelINFORs.front().waves)
            if (!w.hint.empty()) seen.hints.insert(w.hint);
        const ObjectRef caption = object("txtLesson");
        seconds(1.5f);  // the hero flies in and waits for the first drag

        // The finger comes down low on the screen and slides: that alone takes off.
        finger.at = {world->screen().width * 0.5f, world->screen().height * 0.15f};
        finger.aim = AirControll::instance->gameObject().position().xy() + Vec2{0.8f, 0};
        finger.nextLook = world->time().realTime + 0.5;
        finger.flying = true;
        const double tookOff = world->time().time;
        seen.tookOffByDrag = waitFor(1, [] { return AirControll::instance->Intro; });

        double hintAt = -1;
        int chargesBefore = 0;
        bool done = waitFor(150, [&] {
            GameControll* gc = GameControll::instance;
            if (!gc) return true;  // the menu is loading
            seen.gunLevel = std::max(seen.gunLevel, gc->levelSkill);
            if (auto* text = caption ? caption.get()->getComponent<UiText>() : nullptr; text && text->color.a > 0.9f)
                seen.captions.insert(text->text);
            if (gc->clonetutoHyper && hintAt < 0) {
                seen.hyperHint = true;
                hintAt = world->time().realTime;
            }
            if (hintAt > 0 && world->time().realTime > hintAt + 1 && gc->clonetutoHyper) {
                chargesBefore = PlayerControll::instance->countuseSkill;
                finger.flying = false;
                world->input().touchUp(0, finger.at);
                if (click("ButtonHyberSkill")) seen.hyperFired = chargesBefore > 0 && PlayerControll::instance->countuseSkill == chargesBefore - 1;
                finger.flying = true;
            }
            if (seen.hyperFired && !seen.hyperBlast)
                if (Sound* blast = AudioManager::instance->find("HyperSkill"))
                    seen.hyperBlast = blast->source && blast->source.get()->isPlaying();
            seen.lessonSeconds = world->time().time - tookOff;
            return false;
        });
        finger.flying = false;
        seen.backInMenu = done && waitFor(5, [this] { return world->sceneName() == "Menu"; });
        return seen;
    }

    bool waitFor(float limit, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
};

class NewPlayer : public FirstFlight, public testing::WithParamInterface<uint64_t> {};

TEST_P(NewPlayer, DragsCatchesAGunLevelAndFiresTheHyperInAboutAMinute) {
    const Seen seen = fly(Pilot{}, GetParam());
    EXPECT_TRUE(seen.tookOffByDrag) << "the first drag takes off, no tap needed";
    EXPECT_GE(seen.gunLevel, 1) << "a gun level caught";
    EXPECT_TRUE(seen.hyperHint) << "the hyper lesson came";
    EXPECT_TRUE(seen.hyperFired) << "and the tap spent the charge";
    EXPECT_TRUE(seen.hyperBlast) << "and the blast went off";
    EXPECT_FALSE(seen.hints.empty());
    EXPECT_EQ(seen.captions, seen.hints) << "every step of the lesson was said, fully shown";
    EXPECT_TRUE(seen.backInMenu);
    EXPECT_EQ(store().getInt("Tutorial"), 1) << "the lesson is done once";
    EXPECT_GT(seen.lessonSeconds, 40);
    EXPECT_LT(seen.lessonSeconds, 100);
}

INSTANTIATE_TEST_SUITE_P(Seeds, NewPlayer, testing::Values(1u, 2u, 3u, 5u));

// Gifts fall from where the couriers die, over the gun that killed them: a player who never
// chases one still catches them, and nothing holds the lesson up.
TEST_F(FirstFlight, APlayerWhoOnlyAimsStillCatchesTheGiftsAndGetsThrough) {
    Pilot lazy;
    lazy.chasesGifts = false;
    lazy.reaction = 0.6f;
    lazy.reach = 2.5f;
    const Seen seen = fly(lazy, 4);
    EXPECT_TRUE(seen.tookOffByDrag);
    EXPECT_GE(seen.gunLevel, 1);
    EXPECT_TRUE(seen.hyperBlast);
    EXPECT_TRUE(seen.backInMenu);
    EXPECT_LT(seen.lessonSeconds, 120);
    EXPECT_EQ(store().getInt("Tutorial"), 1);
}

}  // namespace
