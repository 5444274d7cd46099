// A free body must move exactly as Box2D moves a body with no fixtures: the golden replays and
// every seeded run depend on the two giving the same floats. Each case drives a b2Body in a
// b2World and a FreeBody through the same seeded calls and compares them after every step.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <random>

#include "platform/free_body.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

struct Twin {
    b2World world;
    b2Body* box2d;
    FreeBody free;
    Twin(b2Vec2 gravity, const b2BodyDef& def) : world(gravity), box2d(world.CreateBody(&def)), free(def) {}

    void setMass(float mass) {
        // As Rigidbody2D::applyMass does: the mass from the setting, no inertia without fixtures.
        if (box2d->GetType() != b2_dynamicBody) return;
        b2MassData md{};
        box2d->ResetMassData();
        box2d->GetMassData(&md);
        md.mass = mass;
        box2d->SetMassData(&md);
        free.GetMassData(&md);
        md.mass = mass;
        free.SetMassData(&md);
    }
    void step() {
        world.Step(kStep, 8, 3);
        free.step(kStep, world.GetGravity());
    }
};

// Where the two part, or "" while they agree.
std::string difference(const Twin& t) {
    const b2Body& b = *t.box2d;
    const FreeBody& f = t.free;
    auto same = [](b2Vec2 x, b2Vec2 y) { return x.x == y.x && x.y == y.y; };
    if (!same(b.GetPosition(), f.GetPosition())) return "position";
    if (b.GetAngle() != f.GetAngle()) return "angle";
    if (!same(b.GetLinearVelocity(), f.GetLinearVelocity())) return "velocity";
    if (b.GetAngularVelocity() != f.GetAngularVelocity()) return "angular velocity";
    if (b.IsAwake() != f.IsAwake()) return "awake";
    return "";
}

float pick(std::mt19937& rng, std::initializer_list<float> scales) {
    std::uniform_int_distribution<size_t> which(0, scales.size() - 1);
    std::uniform_real_distribution<float> unit(-1, 1);
    return *(scales.begin() + which(rng)) * unit(rng);
}

// What a game does to a body between steps, drawn at random: velocities from still through
// slower than the sleep tolerance to faster than a step may carry, forces, impulses, jumps,
// type and gravity changes, switching simulation off and on.
void poke(Twin& t, std::mt19937& rng) {
    std::uniform_int_distribution<int> op(0, 19);
    auto vec = [&](std::initializer_list<float> scales) { return b2Vec2(pick(rng, scales), pick(rng, scales)); };
    switch (op(rng)) {
        case 0: {
            b2Vec2 v = vec({0.0f, 0.004f, 3.0f, 400.0f});
            t.box2d->SetLinearVelocity(v);
            t.free.SetLinearVelocity(v);
            break;
        }
        case 1: {
            float w = pick(rng, {0.0f, 0.01f, 5.0f, 200.0f});
            t.box2d->SetAngularVelocity(w);
            t.free.SetAngularVelocity(w);
            break;
        }
        case 2: {
            b2Vec2 f = vec({0.0f, 50.0f, 3000.0f});
            bool wake = rng() % 2;
            t.box2d->ApplyForceToCenter(f, wake);
            t.free.ApplyForceToCenter(f, wake);
            break;
        }
        case 3: {
            b2Vec2 i = vec({0.001f, 2.0f, 60.0f});
            bool wake = rng() % 2;
            t.box2d->ApplyLinearImpulseToCenter(i, wake);
            t.free.ApplyLinearImpulseToCenter(i, wake);
            break;
        }
        case 4: {
            b2Vec2 p = vec({0.0f, 10.0f});
            float a = pick(rng, {0.0f, 7.0f});
            t.box2d->SetTransform(p, a);
            t.free.SetTransform(p, a);
            break;
        }
        case 5: {
            float s = pick(rng, {0.0f, 1.0f, 3.0f});
            t.box2d->SetGravityScale(s);
            t.box2d->SetAwake(true);
            t.free.SetGravityScale(s);
            t.free.SetAwake(true);
            break;
        }
        case 6: {
            b2BodyType type = static_cast<b2BodyType>(rng() % 3);
            t.box2d->SetType(type);
            t.free.SetType(type);
            t.setMass(0.25f + static_cast<float>(rng() % 8));
            break;
        }
        case 7: {
            bool on = rng() % 4 != 0;
            t.box2d->SetEnabled(on);
            t.free.SetEnabled(on);
            break;
        }
        case 8: t.setMass(0.1f + static_cast<float>(rng() % 50) * 0.37f); break;
        default: break;  // most steps nothing happens, so bodies get to fall asleep
    }
}

TEST(FreeBody, MovesAsBox2DMovesABodyWithNoFixtures) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        b2BodyDef def;
        def.type = static_cast<b2BodyType>(rng() % 3);
        def.position.Set(pick(rng, {5.0f}), pick(rng, {5.0f}));
        def.angle = pick(rng, {3.0f});
        def.linearVelocity.Set(pick(rng, {0.0f, 12.0f}), pick(rng, {0.0f, 12.0f}));
        def.angularVelocity = pick(rng, {0.0f, 2.0f});
        def.gravityScale = pick(rng, {0.0f, 1.0f});
        def.enabled = rng() % 5 != 0;
        Twin t(b2Vec2(pick(rng, {0.0f, 1.0f}), -9.81f), def);
        t.setMass(1 + static_cast<float>(rng() % 4));
        for (int step = 0; step < 400; ++step) {
            poke(t, rng);
            t.step();
            ASSERT_EQ(difference(t), "") << "step " << step;
        }
    }
}

// The plain cases the game leans on, each long enough to show drift or a missed sleep.
TEST(FreeBody, TheGamesOwnMotionsMatchBox2D) {
    struct Case {
        const char* name;
        b2BodyType type;
        b2Vec2 velocity;
        float gravityScale;
        b2Vec2 force;  // every step
        bool asleep;   // expected at the end
    } cases[] = {
        {"bullet streaming up", b2_dynamicBody, {0, 12}, 0, {0, 0}, false},
        {"falling coin", b2_dynamicBody, {0.3f, 2}, 0.35f, {0, 0}, false},
        {"pushed every step", b2_dynamicBody, {0, 0}, 0, {4, 7}, false},
        {"kinematic sweep", b2_kinematicBody, {1.5f, -0.5f}, 1, {0, 0}, false},
        {"too fast for a step", b2_dynamicBody, {180, -150}, 0, {0, 0}, false},
        {"drifting below the tolerance", b2_dynamicBody, {0.005f, 0.003f}, 0, {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b2BodyDef def;
        def.type = c.type;
        def.linearVelocity = c.velocity;
        def.gravityScale = c.gravityScale;
        Twin t(b2Vec2(0, -9.81f), def);
        t.setMass(1);
        for (int step = 0; step < 600; ++step) {
            if (c.force.x != 0 || c.force.y != 0) {
                t.box2d->ApplyForceToCenter(c.force, true);
                t.free.ApplyForceToCenter(c.force, true);
            }
            t.step();
            ASSERT_EQ(difference(t), "") << "step " << step;
        }
        EXPECT_EQ(!t.free.IsAwake(), c.asleep);
    }
}

}  // namespace
