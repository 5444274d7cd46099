/*
 * Checks what the drawing components hand to a DrawList and how their state moves with world time:
 * sprites, lines, particles, trails, animators and part-based skeletons. A typical test builds a
 * World, adds a component to an object, sets its public fields, steps whole frames and then reads
 * either the component's state or the quads and lines that draw() appended. Expected values are
 * worked out by hand from the transform, the settings and the number of 1/64 s frames. A DrawList
 * keeps what earlier draws added, so tests that draw into it again clear it first, unless it is
 * still empty.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animator.h"
#include "platform/line_renderer.h"
#include "platform/particle_system.h"
#include "platform/skeleton.h"
#include "platform/sprite_renderer.h"
#include "platform/trail_renderer.h"
#include "platform/world.h"

using namespace engine;

namespace {

// A power-of-two frame keeps summed times exact, so "after 1 s" means exactly 1 s.
constexpr float kFrame = 1.0f / 64.0f;

// Steps the world n times by the fixed frame, so n / 64 seconds pass at a timeScale of 1. With
// timeScale at 0 the frames still run, which is how the pause tests tell scaled time from frame
// count.
void frames(World& w, int n) {
    for (int i = 0; i < n; ++i) w.frame(kFrame);
}

// Compares each axis separately, because rotated positions come out of sine and cosine and are
// rarely exact. The checks are EXPECTs, so a mismatch is reported and the calling test carries on.
void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Returns the unsigned angle in degrees, 0 to 180, from the cross and dot products, so neither
// vector needs unit length. For (0, 2) against (1, 0) the cross is -2 and the dot 0, giving 90. A
// zero vector gives 0, so a particle standing still would pass an angle limit.
float angleBetween(Vec2 a, Vec2 b) {
    float d = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
    return std::fabs(d) * kRad2Deg;
}

}  // namespace

// --- SpriteRenderer ----------------------------------------------------------------------

TEST(RenderComponentsSprite, QuadFollowsRotatedScaledParent) {
    World w;
    auto& parent = w.create("ship");
    parent.localPosition = {2, 3, 0};
    parent.localRotation = 90;
    parent.localScale = {2, 2, 1};
    auto& child = w.create("turret", &parent);
    child.localPosition = {1, 0, 0};
    child.localRotation = 15;
    auto& sr = child.addComponent<SpriteRenderer>();
    sr.sprite = "turret";
    sr.size = {1, 0.5f};

    DrawList list;
    sr.draw(list);
    ASSERT_EQ(list.world.quads.size(), 1u);
    const DrawQuad& q = list.world.quads[0];
    EXPECT_EQ(q.sprite, "turret");
    // The child's offset (1, 0) is scaled by the parent to (2, 0), turned 90 degrees to (0, 2) and
    // added to (2, 3), which gives (2, 5). The size doubles with the parent's scale and the
    // rotations add up, 90 + 15.
    expectNear(q.center, {2, 5});
    expectNear(q.size, {2, 1});
    EXPECT_NEAR(q.rotation, 105, 1e-4);

    // Moving the parent moves the next frame's quad: nothing is cached.
    parent.localPosition = {0, 0, 0};
    parent.localRotation = 0;
    list.clear();
    sr.draw(list);
    ASSERT_EQ(list.world.quads.size(), 1u);
    expectNear(list.world.quads[0].center, {2, 0});
}

// A mirror shows up as a negative size on that axis, and two mirrors on one axis cancel. The
// quad's centre lies (0.5 - pivot) times the signed size away from the object. With a left pivot
// and width 2 that is +1, and flipped it is -1, so the sprite swings over to the other side of its
// pivot.
TEST(RenderComponentsSprite, MirrorsAboutThePivot) {
    struct Case {
        const char* what;
        bool flipX, flipY;
        Vec3 scale;
        Vec2 pivot;
        Vec2 size, center;
    };
    // A 2 x 1 sprite at the origin.
    const Case cases[] = {
        {"plain", false, false, {1, 1, 1}, {0.5f, 0.5f}, {2, 1}, {0, 0}},
        {"flipX", true, false, {1, 1, 1}, {0.5f, 0.5f}, {-2, 1}, {0, 0}},
        {"flipY", false, true, {1, 1, 1}, {0.5f, 0.5f}, {2, -1}, {0, 0}},
        {"negative scale", false, false, {-1, 1, 1}, {0.5f, 0.5f}, {-2, 1}, {0, 0}},
        {"flip undoes negative scale", true, false, {-1, 1, 1}, {0.5f, 0.5f}, {2, 1}, {0, 0}},
        {"left pivot", false, false, {1, 1, 1}, {0, 0.5f}, {2, 1}, {1, 0}},
        {"left pivot flipped", true, false, {1, 1, 1}, {0, 0.5f}, {-2, 1}, {-1, 0}},
        {"bottom pivot flipY", false, true, {1, 1, 1}, {0.5f, 0}, {2, -1}, {0, -0.5f}},
    };
    for (const Case& c : cases) {
        // Names the table row in a failure message, since all the rows share the same two checks.
        SCOPED_TRACE(c.what);
        World w;
        auto& o = w.create("s");
        o.localScale = c.scale;
        auto& sr = o.addComponent<SpriteRenderer>();
        sr.size = {2, 1};
        sr.flipX = c.flipX;
        sr.flipY = c.flipY;
        sr.pivot = c.pivot;
        DrawQuad q = sr.quad();
        expectNear(q.size, c.size);
        expectNear(q.center, c.center);
    }
}

TEST(RenderComponentsSprite, SpinYSquashesHorizontallyThroughParents) {
    World w;
    auto& parent = w.create("coin holder");
    parent.spinY = 30;
    auto& coin = w.create("coin", &parent);
    coin.spinY = 30;
    auto& sr = coin.addComponent<SpriteRenderer>();
    sr.size = {2, 2};
    // The spins of parent and child add up before the cosine is taken: 30 + 30 = 60 halves the
    // width from 2 to 1. Multiplying two separate cosines would give 1.5 instead. In the next step
    // 30 + 150 = 180 has a cosine of -1, hence the negative width.
    expectNear(sr.quad().size, {1, 2});  // cos 60 = 0.5
    coin.spinY = 150;                    // past edge-on: the back shows mirrored
    expectNear(sr.quad().size, {-2, 2});
}

TEST(RenderComponentsSprite, MaterialAndOrderFieldsPassThrough) {
    World w;
    auto& o = w.create("enemy");
    auto& sr = o.addComponent<SpriteRenderer>();
    sr.color = {1, 0.5f, 0.25f, 0.75f};
    sr.flash = 0.6f;
    sr.uvOffset = {0.25f, 1.5f};
    sr.uvScale = {1, 2};
    sr.blend = BlendMode::Additive;
    sr.layer = 3;
    sr.order = -2;
    sr.fill = 0.4f;
    sr.fillMethod = DrawQuad::FillMethod::Radial;

    DrawList list;
    sr.draw(list);
    ASSERT_EQ(list.world.quads.size(), 1u);
    const DrawQuad& q = list.world.quads[0];
    EXPECT_EQ(q.color, sr.color);
    EXPECT_FLOAT_EQ(q.flash, 0.6f);
    EXPECT_EQ(q.uv.min, (Vec2{0.25f, 1.5f}));
    // The far corner is offset plus scale: 0.25 + 1 and 1.5 + 2. Values beyond 1 are passed on as
    // they are, neither clamped nor wrapped.
    EXPECT_EQ(q.uv.max, (Vec2{1.25f, 3.5f}));
    EXPECT_EQ(q.blend, BlendMode::Additive);
    EXPECT_EQ(q.layer, 3);
    EXPECT_EQ(q.order, -2);
    EXPECT_FLOAT_EQ(q.fill, 0.4f);
    EXPECT_EQ(q.fillMethod, DrawQuad::FillMethod::Radial);
    // The layer and order must also reach the entry in items, not just the quad itself.
    ASSERT_EQ(list.world.items.size(), 1u);
    EXPECT_EQ(list.world.items[0].layer, 3);
    EXPECT_EQ(list.world.items[0].order, -2);
    EXPECT_TRUE(list.ui.items.empty());
}

// Switches off one condition at a time and restores it before the next. The final draw with
// everything restored yields one quad, which shows that the empty results came from the switches
// and not from an otherwise undrawable sprite.
TEST(RenderComponentsSprite, HiddenDisabledOrTransparentDrawsNothing) {
    World w;
    auto& o = w.create("blink");
    auto& sr = o.addComponent<SpriteRenderer>();
    DrawList list;
    sr.visible = false;
    sr.draw(list);
    EXPECT_TRUE(list.world.items.empty());
    sr.visible = true;
    sr.enabled = false;
    sr.draw(list);
    EXPECT_TRUE(list.world.items.empty());
    sr.enabled = true;
    sr.color = colors::white.withAlpha(0);
    sr.draw(list);
    EXPECT_TRUE(list.world.items.empty());
    sr.color = colors::white;
    sr.draw(list);
    EXPECT_EQ(list.world.quads.size(), 1u);
}

// --- LineRenderer ------------------------------------------------------------------------

TEST(RenderComponentsLine, LocalPointsFollowTheObjectWorldPointsDoNot) {
    World w;
    auto& o = w.create("laser");
    o.localPosition = {1, 1, 0};
    o.localRotation = 90;
    o.localScale = {2, 2, 1};
    auto& line = o.addComponent<LineRenderer>();
    // The object is moved, turned and scaled, yet the first draw must return these points
    // unchanged, because useWorldSpace is still at its default of true.
    line.setPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    line.widthStart = 0.3f;
    line.widthEnd = 0.1f;
    line.colorStart = {1, 0, 0, 1};
    line.colorEnd = {0, 0, 1, 0};
    line.layer = 2;

    DrawList list;
    line.draw(list);
    ASSERT_EQ(list.world.lines.size(), 1u);
    const DrawLine& world = list.world.lines[0];
    ASSERT_EQ(world.points.size(), 3u);
    expectNear(world.points[1], {1, 0});
    expectNear(world.points[2], {1, 1});
    EXPECT_FLOAT_EQ(world.widthStart, 0.3f);
    EXPECT_FLOAT_EQ(world.widthEnd, 0.1f);
    EXPECT_EQ(world.colorStart, line.colorStart);
    EXPECT_EQ(world.colorEnd, line.colorEnd);
    EXPECT_EQ(world.blend, BlendMode::Additive);  // the default for beams
    EXPECT_EQ(world.layer, 2);

    line.useWorldSpace = false;
    // The reference named world points into this list, so its checks have to be finished before
    // the list is cleared and filled again.
    list.clear();
    line.draw(list);
    ASSERT_EQ(list.world.lines.size(), 1u);
    const DrawLine& local = list.world.lines[0];
    ASSERT_EQ(local.points.size(), 3u);
    expectNear(local.points[0], {1, 1});
    // In local space (1, 0) is scaled to (2, 0), turned to (0, 2) and moved by (1, 1) to (1, 3).
    // The last point goes the same way: (2, 2), then (-2, 2), then (-1, 3).
    expectNear(local.points[1], {1, 3});
    expectNear(local.points[2], {-1, 3});
}

TEST(RenderComponentsLine, PositionSettersAndTooFewPoints) {
    World w;
    auto& line = w.create("tether").addComponent<LineRenderer>();
    DrawList list;
    line.draw(list);
    EXPECT_TRUE(list.world.items.empty());

    // Growing the count creates points at the origin, which is why point 0 reads (0, 0) below
    // although it was never set. A line needs at least two points: with none or one, draw() adds
    // nothing.
    line.setPositionCount(2);
    line.setPosition(1, {0, 4, 0});
    line.setPosition(5, {9, 9, 0});  // out of range: ignored
    line.setPosition(-1, {9, 9, 0});
    EXPECT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.getPosition(1), (Vec3{0, 4, 0}));
    line.draw(list);
    ASSERT_EQ(list.world.lines.size(), 1u);
    EXPECT_EQ(list.world.lines[0].points, (std::vector<Vec2>{{0, 0}, {0, 4}}));

    line.setPositionCount(1);
    list.clear();
    line.draw(list);
    EXPECT_TRUE(list.world.items.empty());
}

// --- ParticleSystem ----------------------------------------------------------------------

namespace {

// Makes an emitter whose only source is one burst at time 0, with a fixed lifetime so that the
// moment of expiry can be calculated. Callers may still change fields on the returned reference,
// since nothing is emitted until a frame runs. It does not loop and lasts 5 s, which outlives the
// runs that rely on the single burst.
ParticleSystem& burstEmitter(World& w, int count, float lifetime) {
    auto& ps = w.create("sparks").addComponent<ParticleSystem>();
    ps.looping = false;
    ps.duration = 5;
    ps.rateOverTime = 0;
    ps.bursts = {{0, count}};
    ps.startLifetime = lifetime;
    return ps;
}

// Everything about the live particles, after a fixed script of frames with random ranges.
struct ParticleRun {
    std::vector<Particle> particles;
    std::vector<float> gameRandom;
};

// Plays 40 frames (0.625 s) in a fresh world and returns copies, as the world is gone once the
// function returns. Without particles the result holds an empty particle list and just the random
// values.
ParticleRun runSparks(uint64_t seed, bool withParticles) {
    World w;
    w.random().reseed(seed);
    if (withParticles) {
        w.create("filler");  // the emitter's slot index is part of its seed
        auto& ps = w.create("sparks").addComponent<ParticleSystem>();
        ps.rateOverTime = 30;
        ps.bursts = {{0, 12}};
        ps.startLifetime = {0.5f, 2};
        ps.startSpeed = {1, 6};
        ps.startSize = {0.1f, 0.4f};
        ps.startRotation = {0, 360};
        ps.angularVelocity = {-90, 90};
        ps.shape = EmitterShape::Circle;
        ps.radius = 0.5f;
    }
    frames(w, 40);
    ParticleRun run;
    if (auto* ps = w.findComponent<ParticleSystem>()) run.particles = ps->particles();
    // Drawn after the frames on purpose: had the emitter taken even one number from the world's
    // stream, these five values would be shifted compared with a run without it.
    for (int i = 0; i < 5; ++i) run.gameRandom.push_back(w.random().value());
    return run;
}

// Compares floats exactly and in order, with no tolerance, because equal seeds must reproduce
// equal values and a pause must change none. Particles that are the same but stored in another
// order count as different.
bool sameParticles(const std::vector<Particle>& a, const std::vector<Particle>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const Particle &p = a[i], &q = b[i];
        if (!(p.position == q.position) || !(p.velocity == q.velocity) || p.age != q.age ||
            p.lifetime != q.lifetime || p.size != q.size || p.rotation != q.rotation ||
            p.angularVelocity != q.angularVelocity)
            return false;
    }
    return true;
}

}  // namespace

TEST(RenderComponentsParticles, BurstOfTenWithOneSecondLifeIsGoneAfterOneSecond) {
    World w;
    auto& ps = burstEmitter(w, 10, 1.0f);
    // After 63 frames the burst is 63/64 s old and still complete. The next frame brings the age
    // to exactly 1 s, and a particle whose age equals its lifetime is already gone.
    frames(w, 63);
    EXPECT_EQ(ps.particleCount(), 10u);
    DrawList list;
    ps.draw(list);
    EXPECT_EQ(list.world.quads.size(), 10u);
    frames(w, 1);  // exactly 1 s
    EXPECT_EQ(ps.particleCount(), 0u);
    list.clear();
    ps.draw(list);
    EXPECT_TRUE(list.world.items.empty());
}

TEST(RenderComponentsParticles, PauseFreezesParticlesAndEmission) {
    World w;
    auto& ps = burstEmitter(w, 5, 1.0f);
    ps.rateOverTime = 40;
    frames(w, 8);
    // Has to be a copy: a reference would follow the live particles, and the comparison after the
    // pause would then always succeed.
    const std::vector<Particle> before = ps.particles();
    ASSERT_FALSE(before.empty());
    w.time().timeScale = 0;
    frames(w, 100);
    EXPECT_TRUE(sameParticles(ps.particles(), before));
    w.time().timeScale = 1;
    frames(w, 1);
    // Particle 0 is still the same one, since its 1 s lifetime is far from over after nine
    // unpaused frames.
    EXPECT_GT(ps.particles()[0].age, before[0].age);
}

TEST(RenderComponentsParticles, EmitterStartedWhilePausedEmitsNothing) {
    World w;
    // The pause is set before the emitter exists, so even the burst at time 0 has to wait until
    // scaled time moves. The emitter counts as playing all the same.
    w.time().timeScale = 0;
    auto& ps = burstEmitter(w, 10, 1.0f);
    ps.rateOverTime = 100;
    frames(w, 30);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0u);
}

TEST(RenderComponentsParticles, SameSeedSameParticlesAndGameRandomUntouched) {
    ParticleRun a = runSparks(7, true);
    ParticleRun b = runSparks(7, true);
    // More than the 12 of the burst, so the comparison also covers particles that came from the
    // steady rate. The run with seed 8 then makes sure that the world's seed really has an
    // influence.
    ASSERT_GT(a.particles.size(), 12u);
    EXPECT_TRUE(sameParticles(a.particles, b.particles));
    EXPECT_FALSE(sameParticles(a.particles, runSparks(8, true).particles));
    // The game's stream reads the same whether or not sparks flew.
    EXPECT_EQ(a.gameRandom, runSparks(7, false).gameRandom);
}

// Two emitters with equal settings in one world must not mirror each other. The speed range gives
// each particle a random value by which the streams can be told apart.
TEST(RenderComponentsParticles, TwoEmittersDrawDifferentStreams) {
    World w;
    auto& a = burstEmitter(w, 8, 1.0f);
    auto& b = burstEmitter(w, 8, 1.0f);
    a.startSpeed = b.startSpeed = {1, 5};
    frames(w, 1);
    EXPECT_FALSE(sameParticles(a.particles(), b.particles()));
}

TEST(RenderComponentsParticles, BurstsRepeatEachCycleAndRateEmitsPerSecond) {
    World w;
    // The burst time counts from the start of each cycle, so with a 0.5 s duration the burst at 0
    // fires every 0.5 s. The 10 s lifetime keeps every particle alive, which makes the live count
    // equal to the number emitted so far.
    auto& bursts = burstEmitter(w, 3, 10.0f);
    bursts.looping = true;
    bursts.duration = 0.5f;
    auto& rate = burstEmitter(w, 0, 10.0f);
    rate.bursts.clear();
    rate.rateOverTime = 20;
    frames(w, 64);
    EXPECT_EQ(bursts.particleCount(), 6u);  // at 0 and 0.5 s; the one at 1 s is next frame
    EXPECT_EQ(rate.particleCount(), 20u);
    frames(w, 1);
    EXPECT_EQ(bursts.particleCount(), 9u);
}

TEST(RenderComponentsParticles, StopEndsEmissionAndLiveParticlesFinish) {
    World w;
    auto& ps = burstEmitter(w, 4, 0.5f);
    ps.looping = true;
    ps.rateOverTime = 10;
    frames(w, 16);
    // Stopping ends emission only: isPlaying() turns false at once, while isAlive() stays true
    // until the last particle has expired. The 33 frames that follow outlast the 0.5 s lifetime,
    // which is 32 frames.
    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isAlive());
    const size_t live = ps.particleCount();
    ASSERT_GT(live, 4u);
    frames(w, 1);
    EXPECT_LE(ps.particleCount(), live);  // nothing new
    frames(w, 32);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isAlive());

    ps.play();
    frames(w, 4);
    EXPECT_GT(ps.particleCount(), 0u);
    // With true as its argument, stop also removes the live particles immediately, without waiting
    // for a frame.
    ps.stop(true);
    EXPECT_EQ(ps.particleCount(), 0u);
}

TEST(RenderComponentsParticles, NonLoopingStopsAfterItsDuration) {
    World w;
    auto& ps = burstEmitter(w, 0, 0.25f);
    ps.duration = 0.5f;
    ps.rateOverTime = 64;
    // The 0.5 s duration is 32 frames, so the emitter still plays after 31 and stops with the
    // next. Particles live 0.25 s, so those from the last frames are still there once it has
    // stopped.
    frames(w, 31);
    EXPECT_TRUE(ps.isPlaying());
    frames(w, 1);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_GT(ps.particleCount(), 0u);
}

TEST(RenderComponentsParticles, MaxParticlesCapsEmission) {
    World w;
    // The cap cuts the burst of 100 down to 20, and a direct emit(5) adds nothing while those 20
    // are alive.
    auto& ps = burstEmitter(w, 100, 1.0f);
    ps.maxParticles = 20;
    frames(w, 1);
    EXPECT_EQ(ps.particleCount(), 20u);
    ps.emit(5);
    EXPECT_EQ(ps.particleCount(), 20u);
}

TEST(RenderComponentsParticles, WorldSpaceParticlesStayLocalOnesRideAlong) {
    for (bool worldSpace : {true, false}) {
        SCOPED_TRACE(worldSpace ? "world space" : "local space");
        World w;
        auto& o = w.create("exhaust");
        auto& ps = o.addComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.simulateInWorldSpace = worldSpace;
        ps.startSpeed = 0;
        ps.startLifetime = 10;
        // emit() works on an emitter that is not playing. The single particle starts at the
        // object's origin with no speed, so any later change of its position can come only from
        // the object being moved.
        ps.emit(1);
        frames(w, 2);
        o.localPosition = {5, 0, 0};
        o.localRotation = 90;
        frames(w, 2);
        ASSERT_EQ(ps.particleCount(), 1u);
        // A local particle at (0, 0) is carried to (5, 0), and turning the object does not shift
        // it because it sits on the pivot. In world space it stays where it was born.
        expectNear(ps.worldPosition(ps.particles()[0]), worldSpace ? Vec2{0, 0} : Vec2{5, 0});
        DrawList list;
        ps.draw(list);
        ASSERT_EQ(list.world.quads.size(), 1u);
        expectNear(list.world.quads[0].center, worldSpace ? Vec2{0, 0} : Vec2{5, 0});
    }
}

TEST(RenderComponentsParticles, GravityAndDragShapeTheFlight) {
    World w;
    auto& ps = burstEmitter(w, 1, 10.0f);
    ps.startSpeed = 0;
    ps.gravity = {0, -10};
    frames(w, 32);  // 0.5 s
    ASSERT_EQ(ps.particleCount(), 1u);
    // Gravity of -10 over 0.5 s gives a speed of -5 and a fall of 0.5 * 10 * 0.25 = 1.25. The
    // position gets the wider tolerance because it is summed in frame steps.
    EXPECT_NEAR(ps.particles()[0].velocity.y, -5, 1e-3);
    EXPECT_NEAR(ps.particles()[0].position.y, -1.25f, 0.1f);

    World w2;
    auto& dragged = burstEmitter(w2, 1, 10.0f);
    dragged.startSpeed = 4;
    dragged.drag = 2;
    frames(w2, 64);
    ASSERT_EQ(dragged.particleCount(), 1u);
    // Drag has to decay exponentially, whatever the frame length: 4 * exp(-2) is about 0.541 after
    // 1 s. Multiplying by (1 - drag * dt) each frame would end near 0.524, outside the tolerance.
    EXPECT_NEAR(dragged.particles()[0].velocity.length(), 4 * std::exp(-2.0f), 1e-3);
}

TEST(RenderComponentsParticles, EmissionShapesFollowTheObject) {
    World w;
    auto& o = w.create("nozzle");
    o.localPosition = {3, 1, 0};
    o.localRotation = -90;  // up points along +x
    auto& ps = o.addComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.startSpeed = 2;
    ps.radius = 0.5f;
    ps.coneAngle = 10;
    ps.boxSize = {2, 0.5f};
    const Vec2 origin{3, 1}, up{1, 0};

    // emit() fills the list at once and no frame runs in this test, so the positions and
    // velocities checked are those at birth. Each shape starts after a clear(), otherwise
    // particles of the previous shape would be measured against the wrong limits. The limits carry
    // a little slack for rounding.
    ps.shape = EmitterShape::Cone;
    ps.emit(50);
    for (const Particle& p : ps.particles()) {
        EXPECT_LE(angleBetween(p.velocity, up), 10.001f);
        EXPECT_LE(distance(p.position, origin), 0.5001f);
    }
    ps.clear();
    ps.shape = EmitterShape::Circle;
    ps.emit(50);
    for (const Particle& p : ps.particles()) {
        Vec2 out = p.position - origin;
        EXPECT_LE(out.length(), 0.5001f);
        // Close to the centre the outward direction is too short to be compared reliably, so those
        // particles are checked for distance alone.
        if (out.length() > 1e-3f) {
            EXPECT_LT(angleBetween(p.velocity, out), 0.01f);
        }
    }
    ps.clear();
    ps.shape = EmitterShape::Box;
    ps.emit(50);
    for (const Particle& p : ps.particles()) {
        // The box turns with the object: 2 wide along its right (world -y), 0.5 along up.
        EXPECT_LE(std::fabs(p.position.y - origin.y), 1.0001f);
        EXPECT_LE(std::fabs(p.position.x - origin.x), 0.2501f);
        EXPECT_LT(angleBetween(p.velocity, up), 0.01f);
    }
}

TEST(RenderComponentsParticles, ColourAndSizeOverLifetimeReachTheQuads) {
    World w;
    auto& ps = burstEmitter(w, 1, 1.0f);
    ps.startSize = 0.4f;
    ps.sizeStart = 1;
    ps.sizeEnd = 0;
    ps.colorStart = {1, 1, 0, 1};
    ps.colorEnd = {1, 0, 0, 0};
    ps.sprite = "spark";
    frames(w, 32);  // half its life
    DrawList list;
    ps.draw(list);
    ASSERT_EQ(list.world.quads.size(), 1u);
    const DrawQuad& q = list.world.quads[0];
    EXPECT_EQ(q.sprite, "spark");
    EXPECT_EQ(q.blend, BlendMode::Additive);
    // Halfway through its life the size factor lies midway between 1 and 0, so 0.4 * 0.5 = 0.2.
    // Green and alpha both go from 1 to 0 and stand at 0.5.
    expectNear(q.size, {0.2f, 0.2f});
    EXPECT_NEAR(q.color.g, 0.5f, 1e-5);
    EXPECT_NEAR(q.color.a, 0.5f, 1e-5);
}

TEST(RenderComponentsParticles, PooledCopyStartsAfreshEachLife) {
    World w;
    auto& templ = w.create("explosion");
    templ.setActive(false);
    auto& proto = templ.addComponent<ParticleSystem>();
    proto.looping = false;
    proto.rateOverTime = 0;
    proto.bursts = {{0, 6}};
    proto.startLifetime = 5;

    GameObject& a = w.pool().spawn(templ, {1, 0, 0}, 0);
    frames(w, 2);
    auto* ps = a.getComponent<ParticleSystem>();
    EXPECT_EQ(ps->particleCount(), 6u);
    EXPECT_EQ(proto.particleCount(), 0u);  // the template never simulates
    w.pool().despawn(&a);
    // Giving the copy back empties it right away, with no frame in between. The pointer stays
    // usable because a returned object continues to exist and is the one handed out again.
    EXPECT_EQ(ps->particleCount(), 0u);
    GameObject& b = w.pool().spawn(templ, {-1, 0, 0}, 0);
    ASSERT_EQ(&b, &a);
    frames(w, 1);
    EXPECT_EQ(ps->particleCount(), 6u);
    // The first life was at x = 1 and the second is at x = -1, so a negative x shows that all six
    // particles were emitted afresh at the new place.
    for (const Particle& p : ps->particles()) EXPECT_LT(p.position.x, 0);
}

TEST(RenderComponentsParticles, PlayOnAwakeTurnedOffRightAfterAddingHolds) {
    World w;
    auto& ps = w.create("idle").addComponent<ParticleSystem>();
    // The flag is changed after addComponent has returned, so it must be read later than that, or
    // the emitter would already be playing.
    ps.playOnAwake = false;
    frames(w, 10);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0u);
}

// --- TrailRenderer -----------------------------------------------------------------------

namespace {
struct Mover : Behaviour<Mover> {
    Vec3 velocity{6.4f, 0, 0};  // 0.1 units per 1/64 s frame
    // Multiplies by the frame's delta, so a timeScale of 0 stops the movement as well.
    void update() override { gameObject().translate(velocity * world().time().frameDelta); }
};
}  // namespace

TEST(RenderComponentsTrail, DropsPointsOlderThanItsTime) {
    World w;
    auto& o = w.create("bullet");
    o.addComponent<Mover>();
    auto& trail = o.addComponent<TrailRenderer>();
    trail.time = 0.25f;
    trail.minVertexDistance = 0.05f;
    trail.widthStart = 0.3f;
    trail.widthEnd = 0;
    trail.colorStart = {1, 1, 1, 1};
    trail.colorEnd = {1, 1, 1, 0};
    frames(w, 40);
    // Points born in the last 0.25 s: 16 frames' worth.
    ASSERT_EQ(trail.pointCount(), 16u);
    const float headX = o.position().x;
    // Each frame moves 0.1, more than the minimum vertex distance of 0.05, so every frame records
    // a point. The oldest of 16 points is 15 steps behind the head, 1.5 units.
    EXPECT_NEAR(trail.point(0).x, headX - 1.5f, 1e-3);
    EXPECT_NEAR(trail.point(15).x, headX, 1e-3);

    DrawList list;
    trail.draw(list);
    ASSERT_EQ(list.world.lines.size(), 1u);
    const DrawLine& line = list.world.lines[0];
    EXPECT_EQ(line.points.size(), 16u);  // the head was just recorded
    EXPECT_LT(line.points.front().x, line.points.back().x);  // oldest first
    // The drawn line runs from tail to head, so the trail's start values, which belong to the
    // object's end, become the line's end values and the other way round.
    EXPECT_FLOAT_EQ(line.widthStart, 0);  // thin tail ...
    EXPECT_FLOAT_EQ(line.widthEnd, 0.3f);  // ... thick at the object
    EXPECT_FLOAT_EQ(line.colorStart.a, 0);
    EXPECT_FLOAT_EQ(line.colorEnd.a, 1);
}

TEST(RenderComponentsTrail, StopsEmittingAndTheTailShrinksAway) {
    World w;
    auto& o = w.create("dash");
    o.addComponent<Mover>();
    auto& trail = o.addComponent<TrailRenderer>();
    trail.time = 0.25f;
    trail.minVertexDistance = 0;
    frames(w, 20);
    trail.emitting = false;
    w.time().timeScale = 0;
    frames(w, 10);
    EXPECT_EQ(trail.pointCount(), 16u);  // paused: nothing expires
    w.time().timeScale = 1;
    // The pause used up none of the 0.25 s, so 8 running frames expire 8 of the 16 points and 8
    // more expire the rest. The object is moving again, yet no new points appear because emitting
    // is off.
    frames(w, 8);
    EXPECT_EQ(trail.pointCount(), 8u);
    frames(w, 8);
    EXPECT_EQ(trail.pointCount(), 0u);
    DrawList list;
    trail.draw(list);
    EXPECT_TRUE(list.world.items.empty());
}

TEST(RenderComponentsTrail, StandingStillRecordsOnePointAndDrawsNothing) {
    World w;
    auto& o = w.create("parked");
    auto& trail = o.addComponent<TrailRenderer>();
    trail.time = 10;
    frames(w, 30);
    // The first point is always recorded, and later frames add none because the object has not
    // moved far enough from it. A single point with the head on the same spot makes no line.
    EXPECT_EQ(trail.pointCount(), 1u);
    DrawList list;
    trail.draw(list);
    EXPECT_TRUE(list.world.items.empty());
    // Moving less than minVertexDistance draws to the head without recording.
    o.localPosition = {0.05f, 0, 0};
    trail.draw(list);
    ASSERT_EQ(list.world.lines.size(), 1u);
    // One recorded point plus the current head, which draw() adds without storing it: the count is
    // still 1 after another frame.
    EXPECT_EQ(list.world.lines[0].points.size(), 2u);
    frames(w, 1);
    EXPECT_EQ(trail.pointCount(), 1u);
    trail.clear();
    EXPECT_EQ(trail.pointCount(), 0u);
}

TEST(RenderComponentsTrail, ReenabledCopyForgetsItsOldPath) {
    World w;
    auto& o = w.create("bolt");
    o.addComponent<Mover>();
    auto& trail = o.addComponent<TrailRenderer>();
    frames(w, 10);
    ASSERT_GT(trail.pointCount(), 1u);
    o.setActive(false);
    o.localPosition = {-20, 0, 0};
    o.setActive(true);
    // Checked before any frame runs, so switching the object on is what clears the path. Otherwise
    // the next line would stretch from the old place to x = -20.
    EXPECT_EQ(trail.pointCount(), 0u);
}

// --- Animator ----------------------------------------------------------------------------

namespace {

// The camera's shake: jitter while the "Shake" bool is on.
Animator& shakingCamera(GameObject& camera) {
    auto& anim = camera.addComponent<Animator>();
    // The first state added is the one the animator starts in, as no play() call is made. Each
    // transition gives the target state, the kind of condition and the parameter it reads.
    AnimationState idle{"Idle"};
    idle.transitions.push_back({"Shake", TransitionWhen::BoolTrue, "Shake"});
    anim.addState(idle);
    AnimationState shake{"Shake"};
    // Keys pair a time with an offset from the rest position, not with an absolute place. The last
    // key returns to zero after 0.15 s, so a repeated shake joins up without a jump.
    shake.clip.position = {{0, {0, 0}}, {0.05f, {0.2f, -0.1f}}, {0.1f, {-0.2f, 0.1f}}, {0.15f, {0, 0}}};
    shake.transitions.push_back({"Idle", TransitionWhen::BoolFalse, "Shake"});
    anim.addState(shake);
    return anim;
}

}  // namespace

TEST(RenderComponentsAnimator, ShakeJittersWhileTrueAndReturnsToRest) {
    World w;
    auto& camera = w.create("Main Camera");
    camera.localPosition = {0, 0, -10};
    auto& anim = shakingCamera(camera);
    w.frame(kFrame);
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_EQ(camera.localPosition, (Vec3{0, 0, -10}));

    anim.setBool("Shake", true);
    EXPECT_TRUE(anim.getBool("Shake"));
    float furthest = 0;
    // 20 frames are about 0.31 s, roughly two passes through the 0.15 s clip, while the game's
    // steps add up to 20 * 0.01 = 0.2 in y. The animator must take back just its own offset, or
    // the rest position checked below would drift.
    for (int i = 0; i < 20; ++i) {
        w.frame(kFrame);
        camera.localPosition.y += 0.01f;  // game code keeps moving the camera meanwhile
        furthest = std::max(furthest, std::fabs(camera.localPosition.x));
    }
    EXPECT_EQ(anim.currentState(), "Shake");
    EXPECT_GT(furthest, 0.05f);

    anim.setBool("Shake", false);
    w.frame(kFrame);
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_NEAR(camera.localPosition.x, 0, 1e-5);
    EXPECT_NEAR(camera.localPosition.y, 0.2f, 1e-4);  // the game's own movement is kept
    EXPECT_FLOAT_EQ(camera.localPosition.z, -10);
}

TEST(RenderComponentsAnimator, FireTriggerPlaysSpriteFramesThenRestores) {
    World w;
    auto& gun = w.create("gun");
    auto& sr = gun.addComponent<SpriteRenderer>();
    sr.sprite = "gun_idle";
    auto& anim = gun.addComponent<Animator>();
    AnimationState idle{"Idle"};
    idle.transitions.push_back({"Fire", TransitionWhen::Trigger, "Fire"});
    anim.addState(idle);
    AnimationState fire{"Fire"};
    // Without looping the clip can come to an end, which is what the ClipFinished transition waits
    // for. That condition needs no parameter, so its name is left empty.
    fire.loop = false;
    fire.clip.frames = {"gun_fire_0", "gun_fire_1", "gun_fire_2"};
    fire.clip.fps = 10;
    fire.transitions.push_back({"Idle", TransitionWhen::ClipFinished, ""});
    anim.addState(fire);

    anim.advance(0.01f);
    EXPECT_EQ(sr.sprite, "gun_idle");
    anim.setTrigger("Fire");
    anim.advance(0.01f);
    EXPECT_EQ(anim.currentState(), "Fire");
    EXPECT_EQ(sr.sprite, "gun_fire_0");
    // Calling advance() drives the animator directly, without world frames. At 10 fps each sprite
    // lasts 0.1 s, so about 0.12 s into the state falls on the second sprite and another 0.1 s on
    // the third.
    anim.advance(0.12f);
    EXPECT_EQ(sr.sprite, "gun_fire_1");
    anim.advance(0.1f);
    EXPECT_EQ(sr.sprite, "gun_fire_2");
    anim.advance(0.1f);  // past 0.3 s: the clip is done
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_EQ(sr.sprite, "gun_idle");
    anim.advance(0.1f);
    EXPECT_EQ(anim.currentState(), "Idle");  // the trigger was used up
}

TEST(RenderComponentsAnimator, DisabledOrPausedIsFrozenSpeedScales) {
    World w;
    auto& camera = w.create("cam");
    auto& anim = shakingCamera(camera);
    anim.setBool("Shake", true);
    frames(w, 2);
    ASSERT_EQ(anim.currentState(), "Shake");
    const float t = anim.stateTime();
    const Vec3 pose = camera.localPosition;

    anim.enabled = false;
    // The parameter is stored while the animator is disabled, but no transition is evaluated. It
    // is set back to true further down before time runs again, so the state stays Shake and its
    // clock can be compared.
    anim.setBool("Shake", false);
    frames(w, 10);
    EXPECT_EQ(anim.currentState(), "Shake");
    EXPECT_FLOAT_EQ(anim.stateTime(), t);
    EXPECT_EQ(camera.localPosition, pose);

    anim.enabled = true;
    anim.setBool("Shake", true);
    w.time().timeScale = 0;
    frames(w, 10);
    EXPECT_FLOAT_EQ(anim.stateTime(), t);

    w.time().timeScale = 1;
    anim.speed = 2;
    frames(w, 4);
    // At speed 2, four frames count as eight on the state's clock, continuing from the value held
    // through both the disabled and the paused stretch.
    EXPECT_FLOAT_EQ(anim.stateTime(), t + 8 * kFrame);
}

TEST(RenderComponentsAnimator, ScaleAndTintMultiplyTheRestAndLetGameCodeChangeIt) {
    World w;
    auto& pickup = w.create("pickup");
    pickup.localScale = {2, 2, 1};
    auto& sr = pickup.addComponent<SpriteRenderer>();
    sr.color = {1, 1, 1, 0.5f};
    auto& anim = pickup.addComponent<Animator>();
    AnimationState rest{"Rest"};
    rest.transitions.push_back({"Glow", TransitionWhen::BoolTrue, "Glow"});
    anim.addState(rest);
    AnimationState glow{"Glow"};
    glow.clip.scale = {{0, {1.5f, 1.5f}}};
    glow.clip.tint = {{0, {1, 0, 0, 1}}};
    glow.transitions.push_back({"Rest", TransitionWhen::BoolFalse, "Glow"});
    anim.addState(glow);

    anim.setBool("Glow", true);
    frames(w, 1);
    // Scale and tint are factors on the rest values: 2 * 1.5 = 3, and the sprite's alpha of 0.5 is
    // kept because the tint's alpha is 1.
    EXPECT_EQ(pickup.localScale, (Vec3{3, 3, 1}));
    EXPECT_EQ(sr.color, (Color{1, 0, 0, 0.5f}));

    pickup.localScale = {4, 4, 1};  // game code grows the pickup mid-glow
    sr.color = {0, 1, 1, 1};
    frames(w, 1);
    // A value written by game code during the clip becomes the new rest value and is multiplied
    // afresh: 4 * 1.5 = 6, and (0, 1, 1) times red gives black. Leaving the state therefore
    // returns to 4 and the new colour, not to the values from before the glow.
    EXPECT_EQ(pickup.localScale, (Vec3{6, 6, 1}));
    EXPECT_EQ(sr.color, (Color{0, 0, 0, 1}));

    anim.setBool("Glow", false);
    frames(w, 1);
    EXPECT_EQ(pickup.localScale, (Vec3{4, 4, 1}));
    EXPECT_EQ(sr.color, (Color{0, 1, 1, 1}));
}

TEST(RenderComponentsAnimator, RotationTrackInterpolatesAndUnknownStateIsLogged) {
    World w;
    w.log().setEcho(false);
    auto& o = w.create("recoil");
    o.localRotation = 30;
    auto& anim = o.addComponent<Animator>();
    AnimationState sway{"Sway"};
    sway.clip.rotation = {{0, 0}, {1, 10}};
    sway.loop = false;
    anim.addState(sway);
    anim.advance(0.25f);
    // The track is added to the rest rotation: a quarter of the way from 0 to 10 is 2.5, on top of
    // 30. After the last key the full 10 remains, as the clip does not loop.
    EXPECT_NEAR(o.localRotation, 32.5f, 1e-4);
    anim.advance(5);  // held at the last key
    EXPECT_NEAR(o.localRotation, 40, 1e-4);

    // An unknown name is logged and leaves the current state alone, whereas playing the current
    // state again restarts its clock at 0.
    anim.play("Nope");
    EXPECT_EQ(anim.currentState(), "Sway");
    EXPECT_TRUE(w.log().contains("Animator on recoil: no state Nope"));
    anim.play("Sway");
    EXPECT_FLOAT_EQ(anim.stateTime(), 0);
}

// --- SkeletonAnimation -------------------------------------------------------------------

namespace {

// Builds a three-part figure for the tests below. Quads come out in the order of the parts list,
// so index 0 is the body, 1 the wing and 2 the glow, even though the glow has the lowest order
// value.
SkeletonAnimation& pet(GameObject& o) {
    auto& sk = o.addComponent<SkeletonAnimation>();
    SkeletonPart body{"body", "pet_body", {0, 0}, {1, 1}, 0, 0};
    SkeletonPart wing{"wing", "pet_wing", {0.5f, 0.2f}, {0.6f, 0.3f}, 10, 1};
    wing.motions.push_back({"idle", 0.1f, 2, 20, 2, 0, 1, 0.25f});
    SkeletonPart glow{"glow", "pet_glow", {-0.3f, 0}, {1.5f, 1.5f}, 0, -1, {1, 1, 0.5f, 0.5f}, BlendMode::Additive};
    glow.motions.push_back({"idle", 0, 1, 0, 1, 0.2f, 1, 0});
    body.motions.push_back({"idle", 0.5f, 1, 0, 1, 0, 1, 0});
    // The list takes copies, so the motions have to be added to the parts before this line.
    sk.parts = {body, wing, glow};
    sk.setAnimation("idle");
    return sk;
}

}  // namespace

TEST(RenderComponentsSkeleton, TintAlphaZeroDrawsNothingElseItMultiplies) {
    World w;
    auto& sk = pet(w.create("pet"));
    DrawList list;
    sk.tint = {1, 1, 1, 0};
    sk.draw(list);
    EXPECT_TRUE(list.world.items.empty());
    sk.tint = {0.5f, 1, 1, 0.5f};
    sk.draw(list);
    ASSERT_EQ(list.world.quads.size(), 3u);
    // The glow's own colour (1, 1, 0.5, 0.5) is multiplied channel by channel with the tint (0.5,
    // 1, 1, 0.5).
    EXPECT_EQ(list.world.quads[2].color, (Color{0.5f, 1, 0.5f, 0.25f}));
    EXPECT_EQ(list.world.quads[2].blend, BlendMode::Additive);
    EXPECT_EQ(list.world.quads[1].order, 1);
}

TEST(RenderComponentsSkeleton, FlipXMirrorsEveryPart) {
    World w;
    auto& o = w.create("hero");
    o.localPosition = {1, 2, 0};
    o.localScale = {2, 2, 1};
    auto& sk = pet(o);
    frames(w, 7);  // mid-motion, so the swing and bob are not zero
    DrawList plain, flipped;
    // Both draws happen without a frame in between, so they show the same pose and differ by the
    // flip alone.
    sk.draw(plain);
    sk.flipX = true;
    sk.draw(flipped);
    ASSERT_EQ(plain.world.quads.size(), 3u);
    ASSERT_EQ(flipped.world.quads.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const DrawQuad &a = plain.world.quads[i], &b = flipped.world.quads[i];
        // The mirror axis is the object's own x, which is 1, so distances are measured from there.
        // Width and rotation change sign, while height and y stay the same.
        EXPECT_NEAR(b.center.x - 1, -(a.center.x - 1), 1e-5);
        EXPECT_NEAR(b.center.y, a.center.y, 1e-5);
        EXPECT_NEAR(b.size.x, -a.size.x, 1e-5);
        EXPECT_NEAR(b.size.y, a.size.y, 1e-5);
        EXPECT_NEAR(b.rotation, -a.rotation, 1e-4);
    }
    EXPECT_NEAR(plain.world.quads[1].center.x, 2, 0.02);  // wing 0.5 * scale 2 to the right, bobbing a little
    EXPECT_GT(std::fabs(plain.world.quads[1].rotation - 10), 1);  // swinging
}

TEST(RenderComponentsSkeleton, MotionRunsOnScaledTimeAndFreezeHoldsIt) {
    World w;
    auto& o = w.create("pet");
    o.localRotation = 90;
    auto& sk = pet(o);
    frames(w, 16);  // 0.25 s: the body's 1 Hz bob is at its top
    DrawList list;
    sk.draw(list);
    // Bobbing up 0.5 in the figure's frame, which is turned 90 degrees: world -x.
    expectNear(list.world.quads[0].center, {-0.5f, 0});
    EXPECT_NEAR(list.world.quads[0].rotation, 90, 1e-4);

    sk.freeze = true;
    frames(w, 10);
    EXPECT_FLOAT_EQ(sk.animationTime(), 0.25f);
    sk.freeze = false;
    sk.timeScale = 2;
    // Eight frames at double speed add 0.25 s to the 0.25 s held during the freeze.
    frames(w, 8);
    EXPECT_FLOAT_EQ(sk.animationTime(), 0.5f);

    sk.setAnimation("hurt");  // nothing moves in it: parts hold their rest pose
    list.clear();
    sk.draw(list);
    expectNear(list.world.quads[0].center, {0, 0});
    expectNear(list.world.quads[2].size, {1.5f, 1.5f});
}

TEST(RenderComponentsSkeleton, OneShotAnimationHoldsAfterOneCycle) {
    World w;
    auto& sk = pet(w.create("pet"));
    // The helper has already started the same animation as a loop. Setting it again with false
    // makes it play once.
    sk.setAnimation("idle", false);
    EXPECT_FLOAT_EQ(sk.cycleLength("idle"), 1);  // the body's 1 Hz bob is the slowest
    frames(w, 32);
    EXPECT_FALSE(sk.isComplete());
    frames(w, 40);
    EXPECT_TRUE(sk.isComplete());
    // 72 frames would be 1.125 s, but a one-shot animation stops its clock at the cycle length of
    // 1 s and keeps its name.
    EXPECT_FLOAT_EQ(sk.animationTime(), 1);
    EXPECT_EQ(sk.currentAnimation(), "idle");
    EXPECT_FALSE(sk.looping());
}
