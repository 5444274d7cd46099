/*
 * Runs a World frame by frame and checks what components, references and lookups see of it. The
 * tests create objects, attach behaviours that record or count their hook calls, step the world
 * with frame() and compare the result with an exact expectation. Activation, destruction and scene
 * changes are looked at on both sides of a frame, because some take effect at once and others wait
 * for the frame to run. Each test builds its own World, so no objects carry over; the static
 * pointer of the single-instance behaviour does outlive a world and is reset by hand.
 */
#include <gtest/gtest.h>

#include "platform/world.h"

using namespace engine;

namespace {

struct Recorder : Behaviour<Recorder> {
    // Every hook dereferences this, so it has to be set before the first one runs. That is why the
    // test adds the component to an inactive object, whose awake waits for activation.
    std::vector<std::string>* events = nullptr;
    void awake() override { events->push_back(gameObject().name + ":awake"); }
    void onEnable() override { events->push_back(gameObject().name + ":enable"); }
    void start() override { events->push_back(gameObject().name + ":start"); }
    void update() override { events->push_back(gameObject().name + ":update"); }
    void onDisable() override { events->push_back(gameObject().name + ":disable"); }
    void onDestroy() override { events->push_back(gameObject().name + ":destroy"); }
};

struct Linker : Behaviour<Linker> {
    ObjectRef inner;
    ObjectRef outer;
    Ref<Linker> self;
};

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

TEST(World, LifecycleRunsInOrderAndStartPrecedesFirstUpdate) {
    World w;
    std::vector<std::string> ev;
    auto& a = w.create("a");
    a.setActive(false);
    a.addComponent<Recorder>().events = &ev;
    EXPECT_TRUE(ev.empty());  // an inactive object's components wait for activation
    a.setActive(true);
    w.frame(kFrame);
    w.frame(kFrame);
    // Start comes once, in the first frame and ahead of its update; the second frame adds only an
    // update.
    EXPECT_EQ(ev, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update", "a:update"}));
    ev.clear();
    a.setActive(false);
    w.frame(kFrame);
    a.setActive(true);
    // The object stays in place until the coming frame ends: it still reads as active on the next
    // line and gets one more update before disable and destroy.
    w.destroy(&a);
    EXPECT_TRUE(a.activeSelf());
    w.frame(kFrame);
    // The second activation brings enable but no new awake or start, and the frame spent inactive
    // leaves no event between disable and enable.
    EXPECT_EQ(ev, (std::vector<std::string>{"a:disable", "a:enable", "a:update", "a:disable", "a:destroy"}));
}

TEST(World, ReferenceToDestroyedObjectOrComponentReadsAsNone) {
    World w;
    auto& a = w.create("a");
    auto& link = a.addComponent<Linker>();
    ObjectRef ra = &a;
    Ref<Linker> rl = &link;
    EXPECT_EQ(ra.get(), &a);
    EXPECT_EQ(rl.get(), &link);
    w.destroy(&a);
    EXPECT_TRUE(ra);  // end of frame, not yet
    w.frame(kFrame);
    EXPECT_FALSE(ra);
    // The component goes with its object, so a reference to it empties in the same frame.
    EXPECT_FALSE(rl);
    // The slot is reused by a new object; the old reference still reads as none.
    auto& b = w.create("b");
    EXPECT_FALSE(ra);
    EXPECT_EQ(ObjectRef(&b).get(), &b);
}

TEST(World, DestroyedComponentAloneReadsAsNone) {
    World w;
    auto& a = w.create("a");
    auto& link = a.addComponent<Linker>();
    Ref<Linker> rl = &link;
    w.destroy(&link);
    // No frame runs in between: a reference to a component destroyed by itself reads as none
    // straight away, unlike one to a destroyed object.
    EXPECT_FALSE(rl);
    EXPECT_TRUE(ObjectRef(&a));
}

TEST(World, TemplateCopyRemapsReferencesInsideTheTree) {
    World w;
    auto& outside = w.create("outside");
    auto& templ = w.create("templ");
    auto& child = w.create("child", &templ);
    child.localPosition = {0, 1, 0};
    auto& link = templ.addComponent<Linker>();
    link.inner = &child;
    link.outer = &outside;
    // A reference of a component to itself must end up pointing at the copied component, not at
    // the one in the template.
    link.self = &link;
    templ.setActive(false);

    // The template was switched off above, yet its copy comes out active, while the template
    // itself stays off.
    auto& copy = w.instantiate(templ, {2, 3, 0}, 90);
    auto* cl = copy.getComponent<Linker>();
    ASSERT_NE(cl, nullptr);
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_FALSE(templ.activeSelf());
    EXPECT_EQ(cl->inner.get(), copy.child(0));
    EXPECT_NE(cl->inner.get(), &child);
    EXPECT_EQ(cl->outer.get(), &outside);  // outside the tree: unchanged
    EXPECT_EQ(cl->self.get(), cl);
    // The child keeps its local offset, turned with the rotated copy.
    Vec3 p = copy.child(0)->position();
    // The local offset (0, 1) turned by 90 degrees is (-1, 0); added to the copy's place (2, 3) it
    // gives (1, 3).
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
}

TEST(World, ParentingWithAndWithoutKeepingWorldPlacement) {
    World w;
    auto& parent = w.create("p");
    parent.localPosition = {1, 1, 0};
    parent.localScale = {2, 2, 1};
    auto& a = w.create("a");
    a.localPosition = {3, 1, 0};
    // Keeping the world placement means solving for a new local one: world x 3 under a parent at 1
    // with scale 2 gives (3 - 1) / 2 = 1.
    a.setParent(&parent, true);
    EXPECT_NEAR(a.position().x, 3, 1e-5);
    EXPECT_NEAR(a.localPosition.x, 1, 1e-5);
    auto& b = w.create("b");
    b.localPosition = {1, 0, 0};
    // Here the local position is kept and the world one moves: 1 + 2 * 1 = 3.
    b.setParent(&parent, false);
    EXPECT_NEAR(b.position().x, 3, 1e-5);
    // The local (1, 0) is scaled to (2, 0), turned to (0, 2) and moved by (1, 1), which puts b at
    // (1, 3). Its up direction turns from (0, 1) to (-1, 0).
    parent.localRotation = 90;
    EXPECT_NEAR(b.up().x, -1, 1e-5);
    EXPECT_NEAR(b.position().y, 3, 1e-5);
    // The direction is given in world space, so the parent's 90 degrees must be cancelled out for
    // up() to read (1, 0).
    b.setUp({1, 0});
    EXPECT_NEAR(b.up().x, 1, 1e-5);
}

TEST(World, LookupsSkipInactiveAndDestroyedObjects) {
    World w;
    auto& a = w.create("Hero");
    a.tag = "Player";
    auto& b = w.create("Hero");
    b.tag = "Player";
    a.setActive(false);
    EXPECT_EQ(w.find("Hero"), &b);
    EXPECT_EQ(w.findWithTag("Player"), &b);
    EXPECT_EQ(w.findAllWithTag("Player").size(), 1u);
    // With b gone at once and a still inactive, no object with the tag is left to find.
    w.destroyImmediate(&b);
    EXPECT_EQ(w.findWithTag("Player"), nullptr);
}

TEST(World, DelayedDestroyUsesScaledTime) {
    World w;
    auto& a = w.create("a");
    ObjectRef r = &a;
    w.destroy(&a, 0.5f);
    // 29 frames of 1/60 s make about 0.483 s, just short of the 0.5 s delay.
    for (int i = 0; i < 29; ++i) w.frame(kFrame);
    EXPECT_TRUE(r);
    // At scale 0 the 100 frames add nothing to the delay, so the object must still be there.
    w.time().timeScale = 0;
    for (int i = 0; i < 100; ++i) w.frame(kFrame);
    EXPECT_TRUE(r);
    w.time().timeScale = 1;
    // Frames 30 and 31 take the scaled time to about 0.517 s; the second one leaves room for
    // rounding in the sum of 30 steps.
    w.frame(kFrame);
    w.frame(kFrame);
    EXPECT_FALSE(r);
}

TEST(World, PhysicsStepsFollowScaledTime) {
    World w;
    struct Counter : Behaviour<Counter> {
        // Set right after the component is added, which is early enough because fixedUpdate first
        // runs inside a frame.
        int* steps;
        void fixedUpdate() override { ++*steps; }
    };
    int steps = 0;
    w.create("c").addComponent<Counter>().steps = &steps;
    for (int i = 0; i < 60; ++i) w.frame(kFrame);
    // 60 frames make one second, and 50 steps in it mean a step of 0.02 s. The tolerance of 1
    // covers a step that rounding moves over the edge. At half scale the same frames give 25.
    EXPECT_NEAR(steps, 50, 1);
    steps = 0;
    w.time().timeScale = 0.5f;
    for (int i = 0; i < 60; ++i) w.frame(kFrame);
    EXPECT_NEAR(steps, 25, 1);
    steps = 0;
    w.time().timeScale = 0;
    for (int i = 0; i < 60; ++i) w.frame(kFrame);
    EXPECT_EQ(steps, 0);
    // Real time ignores the scale: three runs of 60 frames add up to 3 s.
    EXPECT_NEAR(w.time().realTime, 3.0, 1e-3);
}

TEST(World, ScenesReplaceObjectsButPersistentOnesSurvive) {
    World w;
    int built = 0;
    w.registerScene("Menu", [&](World& world) {
        ++built;
        world.create("menuThing");
    });
    w.registerScene("GamePlay", [&](World& world) { world.create("runThing"); });
    w.loadSceneNow("Menu");
    auto& keeper = w.create("keeper");
    auto& child = w.create("keeperChild", &keeper);
    // Marking the parent is enough; its child survives the scene change with it.
    w.dontDestroyOnLoad(&keeper);
    ObjectRef menuThing = w.find("menuThing");
    // The switch waits for the next frame, so the old scene's name still reads until then.
    w.loadScene("GamePlay");
    EXPECT_EQ(w.sceneName(), "Menu");
    w.frame(kFrame);
    EXPECT_EQ(w.sceneName(), "GamePlay");
    EXPECT_FALSE(menuThing);
    EXPECT_EQ(w.find("keeper"), &keeper);
    EXPECT_EQ(w.find("keeperChild"), &child);
    EXPECT_NE(w.find("runThing"), nullptr);
    // An unknown scene leaves the current one standing and only adds a line to the log.
    w.loadScene("Nowhere");
    w.frame(kFrame);
    EXPECT_EQ(w.sceneName(), "GamePlay");
    EXPECT_TRUE(w.log().contains("Scene not found: Nowhere"));
}

namespace {
struct Single : Behaviour<Single> {
    static inline Single* instance = nullptr;
    void awake() override {
        if (instance && instance != this) {
            // The object is destroyed while its own awake is running, so the method returns at
            // once and touches no member afterwards.
            world().destroyImmediate(&gameObject());
            return;
        }
        instance = this;
        world().dontDestroyOnLoad(&gameObject());
    }
};
}  // namespace

TEST(World, LaterSingleInstanceCopyDestroysItselfInAwake) {
    World w;
    // The static pointer outlives any World, so it is cleared here and again at the end; a
    // leftover value would make the first copy destroy itself.
    Single::instance = nullptr;
    w.registerScene("Menu", [](World& world) { world.create("GameData").addComponent<Single>(); });
    w.loadSceneNow("Menu");
    Single* first = Single::instance;
    // The first object persists through this load, so the new copy finds instance set to another
    // object and removes itself.
    w.loadSceneNow("Menu");
    w.frame(kFrame);
    EXPECT_EQ(Single::instance, first);
    int count = 0;
    w.forEachObject([&](GameObject& o) { count += o.name == "GameData"; });
    EXPECT_EQ(count, 1);
    Single::instance = nullptr;
}

namespace {

// Counts its own updates and fixed and late ones.
struct Ticker : Behaviour<Ticker> {
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
    void update() override { ++updates; }
    void fixedUpdate() override { ++fixedUpdates; }
    void lateUpdate() override { ++lateUpdates; }
};

struct Quiet : Behaviour<Quiet> {};  // has none of the per-step hooks

}  // namespace

// Once no active object has a per-step hook its passes are skipped; each way a component with
// the hook can come back into play must bring the passes back from the next frame on.
TEST(World, PassesSkippedWhileNothingHasTheHookComeBackForEachWayOneReturns) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, which lets them convert to plain function pointers; all
        // they need comes in as arguments.
        bool (*bringBack)(World&, GameObject& holder, Ticker*& ticker);  // false: not yet running
    } cases[] = {
        {"attached to an active object",
         [](World&, GameObject& holder, Ticker*& t) {
             t = &holder.addComponent<Ticker>();
             return true;
         }},
        {"its object activated again",
         [](World&, GameObject& holder, Ticker*& t) {
             t = holder.getComponent<Ticker>();
             holder.setActive(true);
             return true;
         }},
        {"its parent activated again",
         [](World&, GameObject& holder, Ticker*& t) {
             t = holder.children().front()->getComponent<Ticker>();
             holder.setActive(true);
             return true;
         }},
        {"a template copied",
         [](World& w, GameObject& holder, Ticker*& t) {
             t = w.instantiate(*holder.children().front()).getComponent<Ticker>();
             return true;
         }},
        {"switched back on",
         [](World&, GameObject& holder, Ticker*& t) {
             t = holder.getComponent<Ticker>();
             t->enabled = true;
             return true;
         }},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        World w;
        GameObject& holder = w.create("holder");
        holder.addComponent<Quiet>();
        for (int k = 0; k < 20; ++k) w.create("quiet").addComponent<Quiet>();
        // The branches go by position in the table above, so reordering the cases means changing
        // these numbers too. Case 0 needs no setup, since its ticker is attached only later.
        if (i == 1) {
            holder.addComponent<Ticker>();
            holder.setActive(false);
        } else if (i == 2) {
            w.create("child", &holder).addComponent<Ticker>();
            holder.setActive(false);
        } else if (i == 3) {
            GameObject& templ = w.create("template", &holder);
            templ.addComponent<Ticker>();
            templ.setActive(false);
        } else if (i == 4) {
            // The object stays active here; only the component is off.
            holder.addComponent<Ticker>().enabled = false;
        }
        // A frame of 1/50 s equals the physics step of 0.02 s, which is what lets the fixed count
        // be compared exactly below.
        for (int f = 0; f < 30; ++f) w.frame(1.0f / 50);  // idle: one physics step a frame
        Ticker* ticker = nullptr;
        ASSERT_TRUE(cases[i].bringBack(w, holder, ticker));
        ASSERT_NE(ticker, nullptr);
        // Bringing the component back must not run an update by itself; the three frames that
        // follow must then give exactly three of each hook.
        EXPECT_EQ(ticker->updates, 0);
        for (int f = 0; f < 3; ++f) w.frame(1.0f / 50);
        EXPECT_EQ(ticker->updates, 3);
        EXPECT_EQ(ticker->fixedUpdates, 3);
        EXPECT_EQ(ticker->lateUpdates, 3);
    }
}
