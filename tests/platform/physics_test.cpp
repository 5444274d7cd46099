/*
 * Drives the physics system through whole world frames and checks trigger events, layer filtering,
 * body motion, and ray and box queries. The fixtures each own a World with a PhysicsSystem in it;
 * a test places objects, runs fixed steps and compares the outcome with numbers worked out by hand
 * or by a formula. Trigger tests collect events as strings in a log shared by the objects, and
 * some handlers destroy, pool or create objects while events are being handed out. The broadphase,
 * the layer matrix and the collider bounds are also tested without stepping a world.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <map>
#include <random>

#include "platform/box_collider.h"
#include "platform/physics_system.h"
#include "platform/rigidbody.h"
#include "platform/trigger_broadphase.h"
#include "platform/world.h"

using namespace engine;

namespace {

constexpr float kStep = Time::kFixedDeltaTime;  // one frame of this size runs one physics step

// Records "self<othertag" for every trigger enter its object receives.
struct TriggerLog : Behaviour<TriggerLog> {
    // Not owned, and used without a check, so it must be set before the object's first overlap.
    std::vector<std::string>* log = nullptr;
    void onTriggerEnter(GameObject& other) override { log->push_back(gameObject().name + "<" + other.tag); }
};

// Takes its own object out of play while the step's events are still being delivered.
struct PoolReturnOnHit : Behaviour<PoolReturnOnHit> {
    void onTriggerEnter(GameObject&) override { world().pool().despawn(&gameObject()); }
};

// Removes the other object from inside the handler when its tag matches, either at once or through
// the deferred destroy.
struct DestroyOtherOnHit : Behaviour<DestroyOtherOnHit> {
    std::string targetTag;
    bool immediate = false;
    void onTriggerEnter(GameObject& other) override {
        if (!other.compareTag(targetTag)) return;
        if (immediate)
            world().destroyImmediate(&other);
        else
            world().destroy(&other);
    }
};

// Creates one logging box on top of its own object at the first enter, so that a new collider
// appears in the middle of event delivery.
struct SpawnOnHit : Behaviour<SpawnOnHit> {
    std::vector<std::string>* log = nullptr;
    bool spawned = false;
    void onTriggerEnter(GameObject&) override {
        // Without this flag the new box, which overlaps this object, would set off another spawn
        // in the next step.
        if (spawned) return;
        spawned = true;
        GameObject& o = world().create("spawned");
        o.tag = "Spawned";
        // Same place as the spawner, so the new box is sure to overlap it.
        o.localPosition = gameObject().localPosition;
        o.addComponent<BoxCollider2D>();
        o.addComponent<TriggerLog>().log = log;
    }
};

class PhysicsTriggers : public ::testing::Test {
protected:
    // Declared before physics, whose initialiser calls into it.
    World world;
    PhysicsSystem& physics = world.addSystem<PhysicsSystem>();
    std::vector<std::string> log;

    // Makes a box that logs its enters. The tag differs from the name, so "a<bTag" shows which
    // side was called and which object it was given. isTrigger is left alone: the tests rely on a
    // new collider being a trigger. With no parent, the local position is also the world position.
    GameObject& box(const std::string& name, Vec2 pos, Vec2 size = {1, 1}, int layer = 0) {
        GameObject& o = world.create(name);
        o.tag = name + "Tag";
        o.layer = layer;
        o.localPosition = Vec3(pos);
        o.addComponent<BoxCollider2D>().size = size;
        o.addComponent<TriggerLog>().log = &log;
        return o;
    }
    // Runs one frame and returns only that frame's events. They are sorted, so expected lists are
    // written in alphabetical order and do not depend on the order of delivery.
    std::vector<std::string> step() {
        log.clear();
        world.frame(kStep);
        auto out = log;
        std::sort(out.begin(), out.end());
        return out;
    }
    using Events = std::vector<std::string>;
};

}  // namespace

TEST_F(PhysicsTriggers, EnterFiresOncePerNewOverlapForBothSidesWithTheOthersTag) {
    GameObject& a = box("a", {0, 0});
    GameObject& b = box("b", {5, 0});
    EXPECT_EQ(step(), Events{});
    // The unit box a reaches to x = 0.5 and b now starts at 0, so they share a strip half a unit
    // wide.
    b.localPosition = {0.5f, 0, 0};
    EXPECT_EQ(step(), (Events{"a<bTag", "b<aTag"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(step(), Events{}) << "still overlapping, step " << i;
    b.localPosition = {1.0f, 0, 0};  // edges touch: not an overlap
    EXPECT_EQ(step(), Events{});
    // The pair separated in the step before, so this overlap counts as new and fires again.
    b.localPosition = {0.9f, 0.2f, 0};
    EXPECT_EQ(step(), (Events{"a<bTag", "b<aTag"}));
    // The same round trip with the other object moving: either side can end and restart the
    // overlap.
    a.localPosition = {-3, 0, 0};
    EXPECT_EQ(step(), Events{});
    a.localPosition = {0, 0, 0};
    EXPECT_EQ(step(), (Events{"a<bTag", "b<aTag"}));
}

TEST_F(PhysicsTriggers, DisabledColliderGivesNoEventsAndReEnablingEntersAgain) {
    box("a", {0, 0});
    GameObject& b = box("b", {0.2f, 0});
    auto* collider = b.getComponent<BoxCollider2D>();
    collider->enabled = false;
    // The boxes overlap from the start, but a disabled collider takes no part. The second empty
    // step shows that nothing was merely delayed.
    EXPECT_EQ(step(), Events{});
    EXPECT_EQ(step(), Events{});
    collider->enabled = true;
    EXPECT_EQ(step(), (Events{"a<bTag", "b<aTag"}));
    collider->enabled = false;  // switched off while overlapping
    // Switching the collider off also forgets the overlap; otherwise enabling it again would look
    // like an old pair and stay silent.
    EXPECT_EQ(step(), Events{});
    collider->enabled = true;
    EXPECT_EQ(step(), (Events{"a<bTag", "b<aTag"}));
}

TEST_F(PhysicsTriggers, DisabledComponentIsNotCalledButTheOthersAre) {
    GameObject& a = box("a", {0, 0});
    auto& second = a.addComponent<TriggerLog>();
    second.log = &log;
    // Whichever of the two loggers this finds, one stays enabled, so exactly one entry for a is
    // expected.
    a.getComponent<TriggerLog>()->enabled = false;
    box("b", {0.2f, 0});
    EXPECT_EQ(step(), (Events{"a<bTag", "b<aTag"}));  // one call for a: the enabled logger
}

TEST_F(PhysicsTriggers, LayerMatrixDecidesWhichPairsReport) {
    PhysicsLayers& layers = physics.layers();
    layers.setName(8, "Bullet");
    layers.setName(9, "Enemy");
    // Pairs not switched off here keep the default, which is to collide. That covers 0 with 8, and
    // 31, a layer without a name.
    layers.setCollision(8, 8, false);
    layers.setCollision(9, 9, false);
    layers.setCollision(0, 9, false);
    // Mixed pairs appear in both orders, since the matrix was set in one order only and must
    // answer the same for both.
    struct Case {
        int layerA, layerB;
        bool reports;
    } cases[] = {{8, 9, true}, {9, 8, true}, {8, 8, false}, {9, 9, false}, {0, 9, false}, {9, 0, false},
                 {0, 8, true}, {0, 0, true}, {31, 8, true}};
    for (const Case& c : cases) {
        GameObject& a = box("a", {0, 0}, {1, 1}, c.layerA);
        GameObject& b = box("b", {0.3f, 0.3f}, {1, 1}, c.layerB);
        Events expected = c.reports ? Events{"a<bTag", "b<aTag"} : Events{};
        EXPECT_EQ(step(), expected) << "layers " << c.layerA << " and " << c.layerB;
        // destroy takes effect at the end of a frame, so the step below is needed before the next
        // case puts its boxes in the same place.
        world.destroy(&a);
        world.destroy(&b);
        step();
    }
}

TEST_F(PhysicsTriggers, ObjectLeavingAndComingBackFromThePoolEntersAgain) {
    GameObject& templ = world.create("bullet");
    templ.tag = "Bullet";
    // The template stays inactive so that it gives no events itself; only the copies from the pool
    // do.
    templ.setActive(false);
    templ.addComponent<BoxCollider2D>().size = {0.2f, 0.2f};
    templ.addComponent<TriggerLog>().log = &log;
    templ.addComponent<PoolReturnOnHit>();
    // The two enemies overlap each other, and their own events would otherwise mix with the
    // bullet's.
    physics.layers().setCollision(9, 9, false);
    box("e1", {0, 0}, {1, 1}, 9);
    box("e2", {0.8f, 0}, {1, 1}, 9);  // overlaps e1's right half

    // Enters both enemies at once: the first pair returns the bullet, the second is skipped.
    GameObject& bullet = world.pool().spawn(templ, {0.45f, 0, 0}, 0);
    // The bullet spans x 0.35 to 0.55, e1 ends at 0.5 and e2 starts at 0.3, so it touches both.
    Events first = step();
    EXPECT_FALSE(bullet.activeSelf());
    // One pair, told from both sides. The enemy of that pair still gets its call although the
    // bullet has already gone back to the pool.
    ASSERT_EQ(first.size(), 2u) << ::testing::PrintToString(first);
    // Either enemy may be served first, so the two possible entries are added up and must come to
    // one.
    EXPECT_EQ(std::count(first.begin(), first.end(), "bullet<e1Tag") + std::count(first.begin(), first.end(), "bullet<e2Tag"), 1);
    EXPECT_EQ(std::count(first.begin(), first.end(), "e1<Bullet") + std::count(first.begin(), first.end(), "e2<Bullet"), 1);
    EXPECT_EQ(step(), Events{});

    // Handed out again at the same place: new overlaps, new events.
    GameObject& again = world.pool().spawn(templ, {-0.3f, 0, 0}, 0);
    // The pool hands the same object out again, so an overlap remembered from its earlier use
    // would hide the event expected below.
    EXPECT_EQ(&again, &bullet);
    // At x = -0.3 the bullet spans -0.4 to -0.2, inside e1 and clear of e2.
    EXPECT_EQ(step(), (Events{"bullet<e1Tag", "e1<Bullet"}));
}

TEST_F(PhysicsTriggers, HandlerDestroyingTheOtherIsSafe) {
    // Both ways of destroying must give the same events, although one removes the victim during
    // delivery and the other at the end of the frame.
    for (bool immediate : {false, true}) {
        GameObject& killer = box("killer", {0, 0});
        auto& destroyer = killer.addComponent<DestroyOtherOnHit>();
        destroyer.targetTag = "victimTag";
        destroyer.immediate = immediate;
        // Spans x 0.1 to 1.1, which overlaps the killer but not the third box, whose right edge is
        // at -0.1.
        GameObject& victim = box("victim", {0.6f, 0});
        // Turns false once the object is gone. The plain reference must not be used after the
        // step.
        ObjectRef victimRef = &victim;
        GameObject& third = box("third", {-0.6f, 0});  // overlaps the killer only
        Events ev = step();
        EXPECT_FALSE(victimRef) << "immediate " << immediate;
        // "victim<killerTag" is absent: the killer's handler ran first, and the victim is not
        // called after that.
        Events others{"killer<thirdTag", "killer<victimTag", "third<killerTag"};
        // Gone, or about to go at the end of the frame: either way it takes no more calls.
        EXPECT_EQ(ev, others);
        EXPECT_EQ(step(), Events{});
        // The killer and the third box; the victim's collider has left with it.
        EXPECT_EQ(physics.colliderCount(), 2u);
        world.destroy(&killer);
        world.destroy(&third);
        step();
        EXPECT_EQ(physics.colliderCount(), 0u);
    }
}

TEST_F(PhysicsTriggers, ObjectsSpawnedByAHandlerTriggerFromTheNextStep) {
    GameObject& a = box("a", {0, 0});
    a.addComponent<SpawnOnHit>().log = &log;
    box("b", {0.5f, 0});
    EXPECT_EQ(step(), (Events{"a<bTag", "b<aTag"}));
    // The box created during the first step was not part of that step's search. It now meets both
    // a and b, while the old pair stays silent.
    EXPECT_EQ(step(), (Events{"a<Spawned", "b<Spawned", "spawned<aTag", "spawned<bTag"}));
}

// Starts 200 bullets at one point inside an enemy, a worst case for a sorted search, and checks
// that no pair is lost or reported twice.
TEST_F(PhysicsTriggers, RingVolleyFromOnePointGivesEveryPairOnce) {
    PhysicsLayers& layers = physics.layers();
    layers.setName(8, "Bullet");
    layers.setName(9, "Enemy");
    for (bool bulletsMeetBullets : {false, true}) {
        layers.setCollision(8, 8, bulletsMeetBullets);
        box("enemy", {0, 0}, {0.5f, 0.5f}, 9);
        std::vector<BoxCollider2D*> bullets;
        for (int i = 0; i < 200; ++i) {
            GameObject& b = box("bullet", {0, 0}, {0.1f, 0.2f}, 8);
            auto& rb = b.addComponent<Rigidbody2D>();
            rb.setGravityScale(0);
            // Directions are 1.8 degrees apart. At speed 6 and a step of 0.02 each bullet moves
            // 0.12, still inside the enemy's half width of 0.25, so all 200 meet it.
            rb.setVelocity(rotate({0, 6}, i * 360.0f / 200));
            b.setRotation(i * 360.0f / 200);
            bullets.push_back(b.getComponent<BoxCollider2D>());
        }
        Events ev = step();
        // The search runs after the step has moved the ring out by 0.12: count from there.
        size_t bulletPairs = 0;
        // Counts the overlapping bullet pairs by comparing every two bounds once; each true adds
        // one.
        for (size_t i = 0; i < bullets.size(); ++i)
            for (size_t j = i + 1; j < bullets.size(); ++j) bulletPairs += bullets[i]->bounds().overlaps(bullets[j]->bounds());
        size_t expected = 200 + (bulletsMeetBullets ? bulletPairs : 0);
        // Each pair is logged from both sides, hence twice the number of pairs.
        EXPECT_EQ(ev.size(), 2 * expected) << "bullets meet bullets: " << bulletsMeetBullets;
        EXPECT_EQ(std::count(ev.begin(), ev.end(), "enemy<bulletTag"), 200);
        EXPECT_EQ(std::count(ev.begin(), ev.end(), "bullet<enemyTag"), 200);
        if (bulletsMeetBullets) {
            // Makes sure the crowded case really is crowded; with few pairs the comparison above
            // would prove little.
            EXPECT_GT(bulletPairs, 5000u);  // neighbours still overlap a lot
        }
        // Flying apart they only leave overlaps; nothing new enters.
        for (int i = 0; i < 20; ++i) EXPECT_EQ(step(), Events{});
        // Only marks the objects, so the walk over them is not disturbed; the step that follows
        // removes them before the second round.
        world.forEachObject([&](GameObject& o) { world.destroy(&o); });
        step();
    }
}

// Compares the broadphase with a plain test of every pair, on layouts chosen to be awkward: many
// boxes at one spot, many sharing an x range, and some large ones reaching over many others.
TEST(PhysicsBroadphase, MatchesBruteForceOnClustersStreamsAndBigBoxes) {
    PhysicsLayers layers;
    layers.setCollision(1, 1, false);
    layers.setCollision(2, 3, false);
    // The fixed seed makes a failing round come up again on the next run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int round = 0; round < 20; ++round) {
        std::vector<BroadphaseProxy> proxies;
        // Ids run 5, 8, 11 and so on, so a search that returned positions in the list instead of
        // ids would fail. About four boxes in five are triggers.
        auto add = [&](Vec2 c, Vec2 half, int layer) {
            proxies.push_back({{c - half, c + half}, static_cast<uint32_t>(proxies.size() * 3 + 5),
                               static_cast<uint8_t>(layer), unit(rng) < 0.8f});
        };
        // Grows from 50 boxes in the first round to 810 in the last.
        int n = 50 + round * 40;
        for (int i = 0; i < n; ++i) {
            int kind = i % 4;
            Vec2 c;
            if (kind == 0) c = {unit(rng) * 0.3f, unit(rng) * 0.3f};           // a tight cluster
            else if (kind == 1) c = {1.5f, -5 + unit(rng) * 10};                 // a vertical stream
            else c = {-3 + unit(rng) * 6, -5 + unit(rng) * 10};                  // scattered
            // Every 37th box is 5 by 3; the others are at most 0.7 by 0.5.
            Vec2 half = i % 37 == 0 ? Vec2{2.5f, 1.5f} : Vec2{0.05f + unit(rng) * 0.3f, 0.05f + unit(rng) * 0.2f};
            add(c, half, static_cast<int>(rng() % 4));
        }
        std::vector<uint64_t> expected;
        for (size_t i = 0; i < proxies.size(); ++i)
            for (size_t j = i + 1; j < proxies.size(); ++j) {
                const auto &a = proxies[i], &b = proxies[j];
                // The rule the search must match: at least one trigger, layers that collide, and
                // bounds that overlap.
                if ((a.trigger || b.trigger) && layers.collides(a.layer, b.layer) && a.bounds.overlaps(b.bounds))
                    expected.push_back(packPair(a.id, b.id));
            }
        // Only the expected list is sorted. findPairs must deliver ascending pairs without
        // duplicates by itself, as its output is compared as it stands.
        std::sort(expected.begin(), expected.end());
        TriggerBroadphase broadphase;
        std::vector<uint64_t> found;
        broadphase.findPairs(proxies, layers, found);
        ASSERT_EQ(found, expected) << "round " << round;
        // Guards against a round in which two empty lists agree.
        ASSERT_FALSE(expected.empty());
    }
}

TEST(PhysicsBroadphase, EmptyAndSingleInputsGiveNoPairs) {
    PhysicsLayers layers;
    TriggerBroadphase broadphase;
    // Starts with a leftover value to show that findPairs clears its output, even when there is
    // nothing to search.
    std::vector<uint64_t> found{42};
    broadphase.findPairs({}, layers, found);
    EXPECT_TRUE(found.empty());
    broadphase.findPairs({{{{0, 0}, {1, 1}}, 1, 0, true}}, layers, found);
    EXPECT_TRUE(found.empty());
    // Two solid boxes overlap but neither is a trigger.
    broadphase.findPairs({{{{0, 0}, {1, 1}}, 1, 0, false}, {{{0.5f, 0.5f}, {2, 2}}, 2, 0, false}}, layers, found);
    EXPECT_TRUE(found.empty());
}

TEST(PhysicsLayerMatrix, NamesMasksAndSymmetricMatrix) {
    PhysicsLayers layers;
    EXPECT_EQ(layers.nameToLayer("Default"), 0);
    layers.setName(8, "Bullet");
    layers.setName(12, "Enemy");
    EXPECT_EQ(layers.nameToLayer("Bullet"), 8);
    EXPECT_EQ(layers.nameToLayer("Nope"), -1);
    EXPECT_EQ(layers.nameToLayer(""), -1);
    // The unknown name adds no bit: the result is 256 + 4096 = 4352.
    EXPECT_EQ(layers.layerMask({"Bullet", "Enemy", "Nope"}), (1u << 8) | (1u << 12));
    EXPECT_EQ(layers.name(8), "Bullet");
    // An index past the last layer gives an empty name instead of an error.
    EXPECT_EQ(layers.name(40), "");
    for (int a = 0; a < PhysicsLayers::kCount; ++a)
        for (int b = 0; b < PhysicsLayers::kCount; ++b) ASSERT_TRUE(layers.collides(a, b));
    // Set as (12, 8) and asked both ways: one call changes both halves of the matrix.
    layers.setCollision(12, 8, false);
    EXPECT_FALSE(layers.collides(8, 12));
    EXPECT_FALSE(layers.collides(12, 8));
    EXPECT_TRUE(layers.collides(8, 8));
    // All bits set but number 12, so the mask of layer 8 agrees with the single answers above.
    EXPECT_EQ(layers.collisionMask(8), ~(1u << 12));
    // Undone with the arguments swapped, which must reach the same pair.
    layers.setCollision(8, 12, true);
    EXPECT_TRUE(layers.collides(12, 8));
    // Layers outside 0 to 31 collide with nothing.
    EXPECT_FALSE(layers.collides(-1, 0));
    EXPECT_FALSE(layers.collides(0, 32));
}

TEST(PhysicsBounds, FollowRotationLossyScaleAndOffset) {
    World world;
    // Each box hangs under a parent at (10, 5), so expected values are around that point. With
    // parent scale (2, 3) and own scale (1, 0.5) the total is (2, 1.5): the offset of 1 moves the
    // centre to x = 12, and the unit box covers 11 to 13 by 4.25 to 5.75.
    struct Case {
        const char* what;
        Vec2 size, offset;
        float rotation;
        Vec3 parentScale;
        Vec3 scale;
        // World-space and aligned to the axes: a unit square turned by 45 degrees grows to its
        // half diagonal, 0.70711, each way. A negative scale moves the offset to the other side,
        // but min stays below max.
        Rect expected;
    } cases[] = {
        {"plain", {2, 1}, {0, 0}, 0, {1, 1, 1}, {1, 1, 1}, {{9, 4.5f}, {11, 5.5f}}},
        {"quarter turn", {2, 1}, {0, 0}, 90, {1, 1, 1}, {1, 1, 1}, {{9.5f, 4}, {10.5f, 6}}},
        {"eighth turn", {1, 1}, {0, 0}, 45, {1, 1, 1}, {1, 1, 1}, {{10 - 0.70711f, 5 - 0.70711f}, {10 + 0.70711f, 5 + 0.70711f}}},
        {"offset turns with the object", {1, 1}, {2, 0}, 90, {1, 1, 1}, {1, 1, 1}, {{9.5f, 6.5f}, {10.5f, 7.5f}}},
        {"parent and own scale", {1, 1}, {1, 0}, 0, {2, 3, 1}, {1, 0.5f, 1}, {{11, 4.25f}, {13, 5.75f}}},
        {"negative scale mirrors the offset", {1, 2}, {1, 0}, 0, {1, 1, 1}, {-1, 1, 1}, {{8.5f, 4}, {9.5f, 6}}},
    };
    for (const Case& c : cases) {
        GameObject& parent = world.create("parent");
        parent.localScale = c.parentScale;
        parent.localPosition = {10, 5, 0};
        // Its own position is left unset, so it sits exactly on the parent and only scale,
        // rotation and offset matter.
        GameObject& o = world.create("box", &parent);
        o.localScale = c.scale;
        o.setRotation(c.rotation);
        auto& col = o.addComponent<BoxCollider2D>();
        col.size = c.size;
        col.offset = c.offset;
        Rect r = col.bounds();
        EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-4) << c.what;
        EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-4) << c.what;
        EXPECT_NEAR(r.max.x, c.expected.max.x, 1e-4) << c.what;
        EXPECT_NEAR(r.max.y, c.expected.max.y, 1e-4) << c.what;
        world.destroyImmediate(&parent);
    }
}

namespace {

class PhysicsBodies : public ::testing::Test {
protected:
    World world;
    PhysicsSystem& physics = world.addSystem<PhysicsSystem>();

    // Places the object in world space, whatever its parent, and adds no collider. Such a body is
    // moved by the system itself and is not in Box2D until it gets a solid box.
    Rigidbody2D& body(Vec2 pos, BodyType type = BodyType::Dynamic, GameObject* parent = nullptr) {
        GameObject& o = world.create("body", parent);
        o.setPosition(Vec3(pos));
        auto& rb = o.addComponent<Rigidbody2D>();
        rb.setBodyType(type);
        return rb;
    }
    void run(float seconds) {
        // Rounded, not truncated: a quotient that comes out just under a whole number would
        // otherwise lose a step.
        int steps = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < steps; ++i) world.frame(kStep);
    }
};

// Overwrites the position in every fixedUpdate, standing for game code that fights the body over
// the transform.
struct SetsPositionEachStep : Behaviour<SetsPositionEachStep> {
    Vec3 where;
    void fixedUpdate() override { gameObject().setPosition(where); }
};

}  // namespace

TEST_F(PhysicsBodies, VelocityMovesTheObjectByVelocityTimesTime) {
    for (BodyType type : {BodyType::Dynamic, BodyType::Kinematic}) {
        Rigidbody2D& rb = body({1, 2}, type);
        rb.setGravityScale(0);
        rb.setVelocity({3, -1});
        rb.setAngularVelocity(90);
        run(1.0f);
        GameObject& o = rb.gameObject();
        // One second at (3, -1) from (1, 2) ends at (4, 1), and 90 degrees a second gives a
        // quarter turn. Both body types must agree.
        EXPECT_NEAR(o.position().x, 4, 1e-3);
        EXPECT_NEAR(o.position().y, 1, 1e-3);
        EXPECT_NEAR(o.rotation(), 90, 1e-2);
        EXPECT_NEAR(rb.velocity().x, 3, 1e-5);
        EXPECT_NEAR(rb.angularVelocity(), 90, 1e-3);
        world.destroyImmediate(&o);
    }
}

TEST_F(PhysicsBodies, StaticBodyStaysWhereTheTransformPutsIt) {
    Rigidbody2D& rb = body({1, 2}, BodyType::Static);
    // A static body ignores its velocity, so the position below is compared exactly.
    rb.setVelocity({5, 5});
    run(0.5f);
    EXPECT_EQ(rb.gameObject().position(), Vec3(1, 2, 0));
}

TEST_F(PhysicsBodies, GravityScaleScalesTheFall) {
    for (float scale : {0.0f, 1.0f, 2.5f}) {
        Rigidbody2D& rb = body({0, 0});
        rb.setGravityScale(scale);
        const int steps = 50;
        run(steps * kStep);
        // Box2D integrates velocity first, then position, once per step.
        float g = -9.81f * scale;
        EXPECT_NEAR(rb.velocity().y, g * steps * kStep, 1e-3) << "scale " << scale;
        // The velocity after step k is k * g * kStep, so the distances add up to 1 + 2 + ... + 50
        // = 1275 times g * kStep * kStep. At scale 1 that is about -5.00, where the continuous
        // formula would give -4.905.
        EXPECT_NEAR(rb.gameObject().position().y, g * kStep * kStep * steps * (steps + 1) / 2, 1e-3) << "scale " << scale;
        world.destroyImmediate(&rb.gameObject());
    }
}

TEST_F(PhysicsBodies, ForceActsOverOneStepAndImpulseAtOnce) {
    struct Case {
        ForceMode mode;
        float expectedVelocity;
    } cases[] = {{ForceMode::Force, 10.0f / 2.0f * kStep}, {ForceMode::Impulse, 10.0f / 2.0f}};
    for (const Case& c : cases) {
        Rigidbody2D& rb = body({0, 0});
        rb.setGravityScale(0);
        rb.setMass(2);
        rb.addForce({10, 0}, c.mode);
        run(kStep);
        EXPECT_NEAR(rb.velocity().x, c.expectedVelocity, 1e-5);
        run(5 * kStep);  // nothing keeps pushing
        EXPECT_NEAR(rb.velocity().x, c.expectedVelocity, 1e-5);
        // The first step already moves at the new speed, so six steps count: 0.012 for the force
        // and 0.6 for the impulse.
        EXPECT_NEAR(rb.gameObject().position().x, c.expectedVelocity * 6 * kStep, 1e-4);
        world.destroyImmediate(&rb.gameObject());
    }
}

TEST_F(PhysicsBodies, ForceAddedBeforeTheBodyExistsIsKept) {
    GameObject& o = world.create("late");
    // An inactive object has no body yet, so the impulse has to wait on the component until the
    // object is switched on.
    o.setActive(false);
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.setGravityScale(0);
    rb.addForce({0, 3}, ForceMode::Impulse);
    o.setActive(true);
    run(kStep);
    EXPECT_NEAR(rb.velocity().y, 3, 1e-5);
}

TEST_F(PhysicsBodies, MovePositionArrivesInTheNextStepAndKeepsTheVelocity) {
    for (BodyType type : {BodyType::Dynamic, BodyType::Kinematic}) {
        Rigidbody2D& rb = body({0, 0}, type);
        rb.setGravityScale(0);
        rb.setVelocity({0, 1});
        rb.movePosition({3, 4});
        EXPECT_EQ(rb.gameObject().position(), Vec3(0, 0, 0));  // not before the step
        run(kStep);
        EXPECT_NEAR(rb.gameObject().position().x, 3, 1e-5);
        // Exactly 4, not 4.02: in the step that carries out the move, the velocity adds nothing.
        // It takes over again in the next step.
        EXPECT_NEAR(rb.gameObject().position().y, 4, 1e-5);
        EXPECT_NEAR(rb.velocity().y, 1, 1e-5);
        run(kStep);
        EXPECT_NEAR(rb.gameObject().position().y, 4 + kStep, 1e-4);
        world.destroyImmediate(&rb.gameObject());
    }
}

TEST_F(PhysicsBodies, TransformWrittenByGameCodeWinsOverTheBody) {
    Rigidbody2D& rb = body({0, 0});
    rb.setGravityScale(0);
    rb.setVelocity({1, 0});
    run(0.5f);
    // Written from outside between two steps. The body must start from here and not put the object
    // back where it was itself.
    rb.gameObject().setPosition({-10, 3, 7});
    run(0.5f);
    // Half a second at speed 1, counted from the new place at -10.
    EXPECT_NEAR(rb.gameObject().position().x, -9.5f, 1e-3);
    EXPECT_NEAR(rb.gameObject().position().y, 3, 1e-5);
    EXPECT_EQ(rb.gameObject().position().z, 7);  // the draw-order hint is left alone

    auto& pinned = rb.gameObject().addComponent<SetsPositionEachStep>();
    pinned.where = {2, 2, 0};
    run(0.5f);
    // The object is written each fixedUpdate and then moves one step from there.
    EXPECT_NEAR(rb.gameObject().position().x, 2 + kStep, 1e-4);
}

TEST_F(PhysicsBodies, KinematicChildMovesInWorldSpaceAndFollowsItsParent) {
    GameObject& parent = world.create("parent");
    parent.localPosition = {10, 5, 0};
    parent.localRotation = 90;
    parent.localScale = {2, 2, 1};
    GameObject& child = world.create("child", &parent);
    child.localPosition = {1, 0, 0};  // world (10, 7)
    auto& rb = child.addComponent<Rigidbody2D>();
    rb.setBodyType(BodyType::Kinematic);
    // World units along the world's x axis: the parent's quarter turn and doubled scale do not
    // bend or stretch the motion.
    rb.setVelocity({1, 0});
    run(1.0f);
    EXPECT_NEAR(child.position().x, 11, 1e-3);
    EXPECT_NEAR(child.position().y, 7, 1e-3);
    // World (11, 7) in the parent's turned, doubled frame.
    EXPECT_NEAR(child.localPosition.x, 1, 1e-3);
    // From the parent, (11, 7) is (1, 2) away. Turned back by 90 degrees that is (2, -1), and
    // halved it is (1, -0.5).
    EXPECT_NEAR(child.localPosition.y, -0.5f, 1e-3);
    // Moves the parent down by 5. The child goes along from y = 7 to 2 and keeps its own motion,
    // from x = 11 to 11.5.
    parent.localPosition = {10, 0, 0};
    run(0.5f);
    EXPECT_NEAR(child.position().x, 11.5f, 1e-3);
    EXPECT_NEAR(child.position().y, 2, 1e-3);
}

TEST_F(PhysicsBodies, BodyLeavesWithItsObjectAndComesBackWithIt) {
    Rigidbody2D& rb = body({0, 0});
    rb.setGravityScale(0);
    rb.setVelocity({2, 0});
    EXPECT_EQ(physics.bodyCount(), 1u);
    ASSERT_TRUE(rb.hasBody());
    rb.gameObject().setActive(false);
    // The body goes as soon as the object is switched off, without waiting for a step, but the
    // component keeps the velocity.
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_FALSE(rb.hasBody());
    EXPECT_NEAR(rb.velocity().x, 2, 1e-6);
    run(0.5f);
    EXPECT_EQ(rb.gameObject().position().x, 0);
    rb.gameObject().setPosition({5, 0, 0});
    rb.gameObject().setActive(true);
    EXPECT_EQ(physics.bodyCount(), 1u);
    run(0.5f);
    // Starts from 5, the place set while inactive, and adds half a second at the old speed of 2.
    EXPECT_NEAR(rb.gameObject().position().x, 6, 1e-3);
    world.destroy(&rb.gameObject());
    // The deferred destroy needs this frame to finish before the body is counted again.
    run(kStep);
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(physics.box2d().GetBodyCount(), 0);
}

// Only a body that a solid box needs goes into Box2D; one that only overlaps is moved by the
// system, and a solid box added later takes the body into Box2D with the motion it had.
TEST_F(PhysicsBodies, OnlyABodyWithASolidBoxLivesInBox2D) {
    struct Case {
        const char* name;
        bool collider;
        bool solid;
        // How many bodies Box2D itself should hold; the motion expected below is the same in all
        // cases.
        int box2dBodies;
    } cases[] = {{"no collider", false, false, 0}, {"a trigger", true, false, 0}, {"a solid box", true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody2D& rb = body({0, 0});
        rb.setGravityScale(0);
        rb.setVelocity({2, 1});
        if (c.collider) rb.gameObject().addComponent<BoxCollider2D>().isTrigger = !c.solid;
        run(0.5f);
        EXPECT_TRUE(rb.hasBody());
        EXPECT_EQ(physics.box2d().GetBodyCount(), c.box2dBodies);
        // hasBody is true either way, but body() is null while the system moves the object without
        // Box2D. Callers must check it.
        EXPECT_EQ(rb.body() != nullptr, c.box2dBodies == 1);
        EXPECT_NEAR(rb.gameObject().position().x, 1, 1e-4);
        EXPECT_NEAR(rb.gameObject().position().y, 0.5f, 1e-4);
        world.destroyImmediate(&rb.gameObject());
        run(kStep);
    }
    // Free first, then a solid box: the same motion carries on in Box2D.
    Rigidbody2D& rb = body({0, 0});
    rb.setGravityScale(0);
    rb.setVelocity({2, 1});
    run(0.5f);
    EXPECT_EQ(physics.box2d().GetBodyCount(), 0);
    rb.gameObject().addComponent<BoxCollider2D>().isTrigger = false;
    run(0.5f);
    EXPECT_EQ(physics.box2d().GetBodyCount(), 1);
    EXPECT_NEAR(rb.velocity().x, 2, 1e-5);
    // Half a second on each side of the change: 1 + 1 = 2, so neither position nor velocity is
    // lost when Box2D takes over.
    EXPECT_NEAR(rb.gameObject().position().x, 2, 1e-4);
    EXPECT_NEAR(rb.gameObject().position().y, 1, 1e-4);
}

TEST_F(PhysicsBodies, SolidBoxesPushWhenTheirLayersCollide) {
    struct Case {
        bool layersCollide;
        bool restsOnFloor;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        // Set in each round, because both rounds share one world and its matrix.
        physics.layers().setCollision(3, 4, c.layersCollide);
        GameObject& floor = world.create("floor");
        floor.layer = 4;
        auto& floorBox = floor.addComponent<BoxCollider2D>();
        floorBox.isTrigger = false;
        floorBox.size = {10, 1};  // top at y = 0.5
        Rigidbody2D& rb = body({0, 3});
        rb.gameObject().layer = 3;
        rb.gameObject().addComponent<BoxCollider2D>().isTrigger = false;
        run(2.0f);
        float y = rb.gameObject().position().y;
        if (c.restsOnFloor) {
            // The unit box rests with its centre half a unit above the floor's top at 0.5. The
            // margin leaves room for the small gap or overlap of a resting contact.
            EXPECT_NEAR(y, 1.0f, 0.02f);
        } else {
            // Nothing stops the fall: two seconds from y = 3 go far below -5.
            EXPECT_LT(y, -5.0f);
        }
        world.destroyImmediate(&floor);
        world.destroyImmediate(&rb.gameObject());
        run(kStep);
        EXPECT_EQ(physics.box2d().GetBodyCount(), 0);
    }
}

TEST_F(PhysicsBodies, MassComesFromTheSettingNotFromTheFixtures) {
    Rigidbody2D& rb = body({0, 0});
    rb.setGravityScale(0);
    auto& box = rb.gameObject().addComponent<BoxCollider2D>();
    box.isTrigger = false;
    box.size = {4, 4};  // Box2D alone would make this 16
    rb.setMass(0.5f);
    run(kStep);  // the fixture is built here
    rb.addForce({1, 0}, ForceMode::Impulse);
    // 1 / 0.5 = 2. A mass taken from the fixture would give 1 / 16. The impulse shows at once,
    // with no further step.
    EXPECT_NEAR(rb.velocity().x, 2, 1e-5);
}

namespace {

// Queries boxes that have never been through a frame, so the answers must come from the current
// transforms and not from the last step.
class PhysicsRaycast : public ::testing::Test {
protected:
    World world;
    PhysicsSystem& physics = world.addSystem<PhysicsSystem>();
    GameObject& box(const std::string& name, Vec2 pos, int layer, float rotation = 0) {
        GameObject& o = world.create(name);
        o.localPosition = Vec3(pos);
        o.localRotation = rotation;
        o.layer = layer;
        o.addComponent<BoxCollider2D>();
        return o;
    }
};

}  // namespace

TEST_F(PhysicsRaycast, NearestOnTheMaskWithinTheLength) {
    // Created out of order of distance, so a correct order in the results cannot come from the
    // order of creation.
    GameObject& far = box("far", {9, 0}, 1);
    GameObject& mid = box("mid", {6, 0}, 2);
    GameObject& near = box("near", {3, 0}, 1);
    box("aside", {3, 5}, 1);
    struct Case {
        const char* what;
        // The end of the ray is included: the near face is at 2.5, which a length of 2.5 reaches
        // and 2.4 does not.
        float length;
        uint32_t mask;
        GameObject* expected;
        float distance;
    } cases[] = {
        {"everything", 100, PhysicsLayers::kAllLayers, &near, 2.5f},
        {"only layer 2", 100, 1u << 2, &mid, 5.5f},
        {"exactly long enough", 2.5f, PhysicsLayers::kAllLayers, &near, 2.5f},
        {"too short", 2.4f, PhysicsLayers::kAllLayers, nullptr, 0},
        {"off-mask layers", 100, 1u << 7, nullptr, 0},
    };
    for (const Case& c : cases) {
        // The direction has length 2, yet distances are in world units: it only sets the heading.
        auto hit = physics.raycast({0, 0}, {2, 0}, c.length, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit) << c.what;
            continue;
        }
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit->object, c.expected) << c.what;
        EXPECT_NEAR(hit->distance, c.distance, 1e-5) << c.what;
        EXPECT_NEAR(hit->point.x, c.distance, 1e-5) << c.what;
        EXPECT_NEAR(hit->normal.x, -1, 1e-5) << c.what;
    }
    auto all = physics.raycastAll({0, 0}, {1, 0}, 100);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].object, &near);
    EXPECT_EQ(all[1].object, &mid);
    EXPECT_EQ(all[2].object, &far);

    // A disabled collider lets the ray through to the next box, and so does an inactive object
    // further down.
    near.getComponent<BoxCollider2D>()->enabled = false;
    EXPECT_EQ(physics.raycast({0, 0}, {1, 0}, 100)->object, &mid);
    near.setActive(false);
    EXPECT_EQ(physics.raycastAll({0, 0}, {1, 0}, 100).size(), 2u);
}

TEST_F(PhysicsRaycast, TurnedBoxesStartsInsideAndZeroDirection) {
    box("diamond", {0, 5}, 0, 45);
    auto hit = physics.raycast({0, 0}, {0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5 - 0.70711f, 1e-4);  // the lower corner of the turned square
    // The ray runs a quarter unit above the lowest corner, so it meets a slanted face and not a
    // corner, where the normal would be ambiguous.
    hit = physics.raycast({-3, 5 - 0.70711f + 0.25f}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->normal.x, -0.70711f, 1e-4);  // the lower-left face
    EXPECT_NEAR(hit->normal.y, -0.70711f, 1e-4);

    auto inside = physics.raycast({0, 5}, {1, 0}, 10);
    ASSERT_TRUE(inside);
    // A ray that starts inside a box hits it at once, at distance 0.
    EXPECT_EQ(inside->distance, 0);
    // A zero direction has no heading and gives no hit.
    EXPECT_FALSE(physics.raycast({0, 0}, {0, 0}, 10));
}

TEST_F(PhysicsRaycast, OverlapBoxFindsObjectsOnTheMask) {
    GameObject& a = box("a", {0, 0}, 1);
    box("b", {3, 0}, 2);
    GameObject& c = box("c", {0.5f, 0.5f}, 1);
    // Both a and c reach into the area and are on layer 1. The box b starts at x = 2.5, outside
    // it, so asking for layer 2 finds nothing.
    auto found = physics.overlapBox({{-1, -1}, {1, 1}}, 1u << 1);
    EXPECT_EQ(found, (std::vector<GameObject*>{&a, &c}));
    EXPECT_TRUE(physics.overlapBox({{-1, -1}, {1, 1}}, 1u << 2).empty());
}
