/*
 * Checks the world's object pool through spawn, despawn and stats. Each test builds its own World.
 * Two of them spawn copies of an inactive template, give the copy back and expect the next spawn
 * to return the same object. The third hands the pool an object made by create, which ends up
 * destroyed instead.
 */
#include <gtest/gtest.h>

#include "platform/world.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
struct Life : Behaviour<Life> {
    int starts = 0, enables = 0;
    void start() override { ++starts; }
    void onEnable() override { ++enables; }
};
}  // namespace

TEST(ObjectPool, ReturnedCopyStillExistsInactiveAndIsHandedOutAgain) {
    World w;
    auto& templ = w.create("bullet");
    templ.setActive(false);
    templ.addComponent<Life>();
    GameObject& a = w.pool().spawn(templ, {1, 2, 0}, 45);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_NEAR(a.rotation(), 45, 1e-5);
    w.frame(kFrame);
    ObjectRef ra = &a;
    w.pool().despawn(&a);
    EXPECT_TRUE(ra);  // still exists
    EXPECT_FALSE(a.activeSelf());
    GameObject& b = w.pool().spawn(templ, {0, 0, 0}, 0);
    EXPECT_EQ(&b, &a);
    w.frame(kFrame);
    auto* life = b.getComponent<Life>();
    EXPECT_EQ(life->starts, 1);  // start ran on the first life only
    // Each spawn switches the copy on again, so two lives give two enables.
    EXPECT_EQ(life->enables, 2);
    auto s = w.pool().stats();
    EXPECT_EQ(s.created, 1u);
    EXPECT_EQ(s.reused, 1u);
    EXPECT_EQ(s.live, 1u);
}

TEST(ObjectPool, TimedReturnDoesNotTakeBackALaterLife) {
    World w;
    auto& templ = w.create("fx");
    templ.setActive(false);
    GameObject& a = w.pool().spawn(templ, {}, 0);
    w.pool().despawn(&a, 1.0f);
    w.pool().despawn(&a);  // returned early by someone else
    GameObject& b = w.pool().spawn(templ, {}, 0);
    ASSERT_EQ(&a, &b);
    // 70 frames of 1/60 s are about 1.17 s, long enough for the first life's 1 s timer to run out
    // during the second.
    for (int i = 0; i < 70; ++i) w.frame(kFrame);
    EXPECT_TRUE(b.activeSelf());  // the old 1 s timer belonged to the first life
    w.pool().despawn(&b, 0.5f);
    for (int i = 0; i < 35; ++i) w.frame(kFrame);
    EXPECT_FALSE(b.activeSelf());
}

TEST(ObjectPool, DespawnOfAnObjectNotFromThePoolDestroysIt) {
    World w;
    auto& o = w.create("x");
    ObjectRef r = &o;
    w.pool().despawn(&o);
    w.frame(kFrame);
    EXPECT_FALSE(r);
}
