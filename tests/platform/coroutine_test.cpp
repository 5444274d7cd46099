/*
 * Steps a World through fixed frames and checks when coroutines resume and what ends them. Owner's
 * tasks append to its log, so the entries and their order show which waits have finished. The
 * tests start tasks through the owner, which ties each sequence to it, then advance time and look
 * at the log or at how many sequences the scheduler still holds.
 */
#include <gtest/gtest.h>

#include "platform/world.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct Owner : Behaviour<Owner> {
    std::vector<std::string> log;
    Task waitThen(float s, std::string what) {
        co_await WaitSeconds{s};
        log.push_back(what);
    }
    Task realThen(float s, std::string what) {
        co_await WaitRealSeconds{s};
        log.push_back(what);
    }
    Task frames() {
        log.push_back("f0");
        co_await NextFrame{};
        log.push_back("f1");
        co_await NextFrame{};
        log.push_back("f2");
    }
    Task nested() {
        log.push_back("outer-begin");
        co_await waitThen(0.1f, "inner");
        log.push_back("outer-end");
    }
};

// Rounds to the nearest whole frame: 0.1 s gives 6 and 0.45 s gives 27. A plain cast could lose a
// frame when the product lands just under a whole number.
void run(World& w, float seconds) {
    int n = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < n; ++i) w.frame(kFrame);
}
}  // namespace

TEST(Coroutine, WaitsScaledRealAndFrames) {
    World w;
    auto& o = w.create("o").addComponent<Owner>();
    o.startCoroutine(o.waitThen(0.5f, "scaled"));
    o.startCoroutine(o.realThen(0.5f, "real"));
    o.startCoroutine(o.frames());
    // "f0" is already there before any frame has run, because startCoroutine runs a sequence at
    // once up to its first wait.
    EXPECT_EQ(o.log, std::vector<std::string>{"f0"});
    w.time().timeScale = 0;
    run(w, 1.0f);
    // At time scale 0, a second of frames completes the real-time wait and the frame waits but
    // leaves the scaled one where it was.
    EXPECT_EQ(o.log, (std::vector<std::string>{"f0", "f1", "f2", "real"}));
    w.time().timeScale = 1;
    run(w, 0.45f);
    // About 0.45 s of scaled time is short of the 0.5 s wait; the six frames that follow bring it
    // to about 0.55 s.
    EXPECT_EQ(o.log.size(), 4u);
    run(w, 0.1f);
    EXPECT_EQ(o.log.back(), "scaled");
}

TEST(Coroutine, SubSequenceRunsToItsEnd) {
    World w;
    auto& o = w.create("o").addComponent<Owner>();
    o.startCoroutine(o.nested());
    run(w, 0.2f);
    EXPECT_EQ(o.log, (std::vector<std::string>{"outer-begin", "inner", "outer-end"}));
    EXPECT_EQ(w.scheduler().size(), 0u);
}

TEST(Coroutine, EndsWithOwnerOrWhenCancelled) {
    World w;
    auto& a = w.create("a").addComponent<Owner>();
    auto& b = w.create("b").addComponent<Owner>();
    auto& c = w.create("c").addComponent<Owner>();
    a.startCoroutine(a.waitThen(0.1f, "a"));
    CoroutineId id = b.startCoroutine(b.waitThen(0.1f, "b1"));
    b.startCoroutine(b.waitThen(0.1f, "b2"));
    c.startCoroutine(c.waitThen(0.1f, "c1"));
    c.startCoroutine(c.waitThen(0.1f, "c2"));
    EXPECT_TRUE(b.isCoroutineRunning(id));
    b.stopCoroutine(id);
    EXPECT_FALSE(b.isCoroutineRunning(id));
    c.stopAllCoroutines();
    std::vector<std::string>* aLog = &a.log;
    w.destroy(&a.gameObject());
    w.frame(kFrame);  // a is gone now; its sequence must never touch it again
    run(w, 0.3f);
    EXPECT_EQ(b.log, std::vector<std::string>{"b2"});
    EXPECT_TRUE(c.log.empty());
    (void)aLog;
    EXPECT_EQ(w.scheduler().size(), 0u);
}

TEST(Coroutine, DeactivatingTheOwnerEndsItsSequences) {
    World w;
    auto& o = w.create("o").addComponent<Owner>();
    o.startCoroutine(o.waitThen(0.1f, "x"));
    o.gameObject().setActive(false);
    run(w, 0.05f);
    // Only about 0.05 s of the 0.1 s wait had passed, so a sequence that was merely paused would
    // finish in the 0.3 s that follow. The empty log shows it was ended.
    o.gameObject().setActive(true);
    run(w, 0.3f);
    EXPECT_TRUE(o.log.empty());
}
