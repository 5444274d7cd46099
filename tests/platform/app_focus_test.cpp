/*
 * Checks how a World passes a change of application focus to its components and to the sound. A
 * call that changes nothing is dropped; a real change reaches the active, enabled components at
 * once, and the AudioSystem mutes its master output until focus returns. Listeners write what they
 * hear into vectors that belong to the test, so the exact sequence can be compared. The last test
 * sends the same changes from a parsed input script while frames are stepped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/input_script.h"
#include "platform/audio_system.h"
#include "platform/world.h"

using namespace engine;

namespace {

// Notes every focus change it hears; can deactivate another object when it hears one.
struct FocusListener : Behaviour<FocusListener> {
    // Borrowed from the test; null means nothing is noted.
    std::vector<bool>* heard = nullptr;
    GameObject* switchOffOnLoss = nullptr;
    void onApplicationFocus(bool hasFocus) override {
        if (heard) heard->push_back(hasFocus);
        if (!hasFocus && switchOffOnLoss) switchOffOnLoss->setActive(false);
    }
};

class AppFocus : public ::testing::Test {
protected:
    // The world owns the listener, and the log must outlive every focus change that can reach it.
    FocusListener& listener(const char* name, std::vector<bool>& log) {
        auto& l = world.create(name).addComponent<FocusListener>();
        l.heard = &log;
        return l;
    }
    World world;
};

}  // namespace

TEST_F(AppFocus, ChangesReachActiveEnabledComponentsOnce) {
    std::vector<bool> a, inactive, disabled;
    listener("a", a);
    // Two separate ways to be left out: a whole object that is inactive, and a single component
    // that is disabled.
    listener("inactive", inactive).gameObject().setActive(false);
    listener("disabled", disabled).enabled = false;
    EXPECT_TRUE(world.applicationFocused());
    world.setApplicationFocus(true);  // no change: nobody hears it
    world.setApplicationFocus(false);
    world.setApplicationFocus(false);
    EXPECT_FALSE(world.applicationFocused());
    world.setApplicationFocus(true);
    // Four calls, two real changes: the world starts focused, and the second loss repeats the
    // first.
    EXPECT_EQ(a, (std::vector<bool>{false, true}));
    EXPECT_TRUE(inactive.empty());
    EXPECT_TRUE(disabled.empty());
}

TEST_F(AppFocus, AHandlerThatSwitchesOffAnotherObjectSkipsIt) {
    std::vector<bool> first, second;
    auto& a = listener("first", first);
    auto& b = listener("second", second);
    // The first listener is created earlier and hears first. The second is active when the change
    // begins, so activity must be checked at each delivery and not once beforehand.
    a.switchOffOnLoss = &b.gameObject();
    world.setApplicationFocus(false);
    EXPECT_EQ(first, (std::vector<bool>{false}));
    EXPECT_TRUE(second.empty());
    EXPECT_FALSE(b.gameObject().activeSelf());
}

TEST_F(AppFocus, LosingFocusMutesTheSoundAndRegainingItUnmutes) {
    auto& audio = world.addSystem<AudioSystem>();
    world.frame(1.0f / 60);
    EXPECT_FALSE(audio.masterMute());
    world.setApplicationFocus(false);
    // No frame has run since the loss, so the mute must come with the call itself.
    EXPECT_TRUE(audio.masterMute());
    world.frame(1.0f / 60);
    EXPECT_TRUE(audio.masterMute());  // stays quiet while away
    world.setApplicationFocus(true);
    EXPECT_FALSE(audio.masterMute());
}

TEST_F(AppFocus, ScriptedFocusEventsReachComponentsAndTheSound) {
    auto parsed = app::parseInputScript("0.1 focus lost\n0.3 focus gained\n", "s");
    ASSERT_EQ(parsed.error, "");
    world.addSystem<app::InputScriptPlayer>(parsed.commands, nullptr);
    auto& audio = world.addSystem<AudioSystem>();
    std::vector<bool> heard;
    listener("l", heard);
    bool mutedAtSomePoint = false;
    // 30 frames make 0.5 s, enough to pass both events. The mute is over by then, which is why it
    // is sampled on each frame.
    for (int i = 0; i < 30; ++i) {
        world.frame(1.0f / 60);
        mutedAtSomePoint |= audio.masterMute();
        if (i == 12) {  // 0.21 s: between the two
            EXPECT_FALSE(world.applicationFocused());
        }
    }
    EXPECT_TRUE(mutedAtSomePoint);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_FALSE(audio.masterMute());
    EXPECT_TRUE(world.applicationFocused());
}
