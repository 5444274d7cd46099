/*
 * Simulates and draws a particle emitter. Each update ages the existing particles, drops the dead
 * ones, then walks the elapsed time through the emission cycle and spawns what falls due, already
 * aged to the end of the step. Particles are stored either in world space or in the object's
 * frame, and spawn, simulate, worldPosition and draw must agree on which. Random values come from
 * one generator per system, seeded on first need.
 */
#include "platform/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace engine {

namespace {
// Cycles shorter than this are treated as this long, so a zero duration cannot spin forever.
constexpr float kMinDuration = 0.01f;

// Index and slot fill separate halves of the word, so index 5, slot 2 gives 0x500000002 and two
// systems on one object get different seeds. The first output is thrown away and the second
// becomes the seed.
uint64_t mixSeed(uint64_t worldSeed, uint32_t objectIndex, uint32_t componentSlot) {
    VisualRandom mix(worldSeed ^ (static_cast<uint64_t>(objectIndex) << 32 | componentSlot));
    mix.next();
    return mix.next();
}
}  // namespace

// Exponential decay makes the loss independent of the frame rate: two steps of 0.01 s multiply to
// the same factor as one of 0.02 s.
float ParticleSystem::dragFactor(float dt) const { return drag > 0 ? std::exp(-drag * dt) : 1.0f; }

ParticleSystem::Placement ParticleSystem::placement() const {
    const GameObject& o = gameObject();
    Vec3 s = o.lossyScale();
    return {o.position().xy(), o.rotation(), {s.x, s.y}};
}

void ParticleSystem::ensureSeeded() {
    if (state_.seeded) return;
    state_.random = VisualRandom(mixSeed(world().random().seed(), gameObject().ref().index(), slot()));
    state_.seeded = true;
}

// Does nothing while already playing, so a repeated call does not restart the cycle.
void ParticleSystem::play() {
    if (state_.playing) return;
    state_.playing = true;
    state_.cycleTime = 0;
    state_.emitDebt = 0;
}

void ParticleSystem::stop(bool clearParticles) {
    state_.playing = false;
    // Without this, a stop between onEnable and the next update would be undone by the automatic
    // play.
    state_.autoPlayPending = false;
    if (clearParticles) clear();
}

// Works whether or not the system is playing; the particle cap still applies.
void ParticleSystem::emit(int count) {
    Placement at = placement();
    for (int i = 0; i < count; ++i) spawn(at, 0);
}

void ParticleSystem::onEnable() {
    clear();
    state_.playing = false;
    // Playing waits for the next update, which reads playOnAwake only then, so it can still be
    // changed after enabling.
    state_.autoPlayPending = true;
}

void ParticleSystem::onDisable() { stop(true); }

void ParticleSystem::update() {
    if (state_.autoPlayPending) {
        state_.autoPlayPending = false;
        if (playOnAwake) play();
    }
    simulate(world().time().frameDelta);
}

// Velocity is updated before position, so the move already includes this step's gravity and drag.
// Gravity must come in the same frame as the particle's position; spin is not dragged.
void ParticleSystem::integrate(Particle& p, float dt, Vec2 gravityInFrame, float dragFactor) const {
    p.age += dt;
    p.velocity += gravityInFrame * dt;
    p.velocity *= dragFactor;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
}

void ParticleSystem::spawn(const Placement& at, float age) {
    ensureSeeded();
    // At the cap the new particle is dropped, before any random number is drawn, and older ones
    // stay.
    if (static_cast<int>(state_.particles.size()) >= maxParticles) return;
    VisualRandom& rng = state_.random;
    Particle p;
    p.lifetime = rng.range(startLifetime);
    const float speed = rng.range(startSpeed);
    p.size = rng.range(startSize);
    p.rotation = rng.range(startRotation);
    p.angularVelocity = rng.range(angularVelocity);

    // Offset and direction in the object's frame.
    Vec2 offset, direction;
    switch (shape) {
        case EmitterShape::Point:
            direction = rotate({0, 1}, rng.range(0.0f, 360.0f));
            break;
        case EmitterShape::Circle: {
            const float angle = rng.range(0.0f, 360.0f);
            direction = rotate({0, 1}, angle);
            // The square root offsets the crowding at the centre: a draw of 0.25 gives half the
            // radius, and that inner disc holds a quarter of the area.
            offset = direction * (radius * std::sqrt(rng.value()));  // uniform over the disc
            break;
        }
        case EmitterShape::Box:
            offset = {rng.range(-0.5f, 0.5f) * boxSize.x, rng.range(-0.5f, 0.5f) * boxSize.y};
            direction = {0, 1};
            break;
        case EmitterShape::Cone:
            offset = {rng.range(-radius, radius), 0};
            // coneAngle is measured to each side of the object's up direction, so 30 spans 60
            // degrees in all.
            direction = rotate({0, 1}, rng.range(-coneAngle, coneAngle));
            break;
    }
    offset = {offset.x * at.scale.x, offset.y * at.scale.y};
    // World-space particles take on the object's rotation here, once, and no longer follow it.
    // Local ones stay in its frame, and draw applies the object's current position and rotation.
    if (simulateInWorldSpace) {
        p.position = at.position + rotate(offset, at.rotation);
        p.velocity = rotate(direction, at.rotation) * speed;
        p.rotation += at.rotation;
    } else {
        p.position = offset;
        p.velocity = direction * speed;
    }
    if (age > 0) {
        // Emitted part-way through the step: catch up, and drop it if it already died.
        Vec2 g = simulateInWorldSpace ? gravity : rotate(gravity, -at.rotation);
        integrate(p, age, g, dragFactor(age));
        if (p.age >= p.lifetime) return;
    }
    state_.particles.push_back(p);
}

// Emits what falls due in the cycle interval [from, to); ageAfter is the step time left after
// `to`, so every particle's age matches its emission moment.
void ParticleSystem::emitOverInterval(const Placement& at, float from, float to, float ageAfter) {
    // The half-open interval fires a burst lying on the border of two steps once, in the later
    // step.
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < to)
            for (int i = 0; i < b.count; ++i) spawn(at, to - b.time + ageAfter);
    if (rateOverTime <= 0) return;
    // emitDebt carries the fraction of a particle between steps. At rate 10 over 0 to 0.25 with no
    // debt, 2.5 are owed: two spawn, at 0.1 and 0.2, and 0.5 stays. The next one then falls at
    // 0.25 + (1 - 0.5) / 10 = 0.3.
    const float owed = state_.emitDebt + rateOverTime * (to - from);
    const int whole = static_cast<int>(owed);
    for (int i = 1; i <= whole; ++i) {
        float emittedAt = from + (static_cast<float>(i) - state_.emitDebt) / rateOverTime;
        spawn(at, std::max(0.0f, to - emittedAt) + ageAfter);
    }
    state_.emitDebt = owed - static_cast<float>(whole);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    ensureSeeded();
    const Placement at = placement();

    const Vec2 g = simulateInWorldSpace ? gravity : rotate(gravity, -at.rotation);
    const float damping = dragFactor(dt);
    // Runs before emission, because spawn ages new particles itself and they would otherwise move
    // twice. It also runs when not playing, so particles live on after a stop that keeps them.
    for (Particle& p : state_.particles) integrate(p, dt, g, damping);
    std::erase_if(state_.particles, [](const Particle& p) { return p.age >= p.lifetime; });

    const float cycle = std::max(duration, kMinDuration);
    float remaining = dt;
    while (remaining > 0 && state_.playing) {
        // Splits the step at the cycle's end. With a cycle of 1, cycleTime 0.9 and dt 0.3, it
        // emits over 0.9 to 1 with 0.2 remaining, then over 0 to 0.2 if looping. A particle due at
        // 0.95 starts at age 0.05 + 0.2 = 0.25.
        const float step = std::min(remaining, cycle - state_.cycleTime);
        const float from = state_.cycleTime;
        const float to = from + step;
        remaining -= step;
        emitOverInterval(at, from, to, remaining);
        state_.cycleTime = to;
        if (state_.cycleTime >= cycle) {
            if (looping)
                state_.cycleTime = 0;
            else
                state_.playing = false;
        }
    }
}

Vec2 ParticleSystem::worldPosition(const Particle& p) const {
    if (simulateInWorldSpace) return p.position;
    const GameObject& o = gameObject();
    return o.position().xy() + rotate(p.position, o.rotation());
}

void ParticleSystem::draw(DrawList& out) const {
    if (!enabled || state_.particles.empty()) return;
    // World to canvas: the canvas shows exactly the camera's view (both 9:16, letterboxed alike).
    Vec2 camCenter;
    float pixelsPerUnit = 0;
    if (drawOverUi) {
        const Camera* cam = Camera::main();
        if (!cam) return;
        camCenter = cam->gameObject().position().xy();
        // Canvas pixels per world unit: with a camera height of 10, one unit covers a tenth of the
        // canvas height.
        pixelsPerUnit = kCanvasHeight / cam->worldHeight();
    }
    Vec2 origin;
    // Stays zero in world space, where spawn already added the object's rotation to the
    // particle's.
    float frameRotation = 0;
    if (!simulateInWorldSpace) {
        origin = gameObject().position().xy();
        frameRotation = gameObject().rotation();
    }
    for (const Particle& p : state_.particles) {
        const float t = clamp01(p.age / p.lifetime);
        DrawQuad q;
        q.color = lerp(colorStart, colorEnd, t);
        if (q.color.a <= 0) continue;
        q.sprite = sprite;
        q.center = simulateInWorldSpace ? p.position : origin + rotate(p.position, frameRotation);
        const float size = p.size * lerp(sizeStart, sizeEnd, t);
        q.size = {size, size};
        q.rotation = p.rotation + frameRotation;
        q.blend = blend;
        q.layer = layer;
        q.order = order;
        if (drawOverUi) {
            const Vec2 d = q.center - camCenter;
            // The camera's centre lands on the middle of the canvas; y is subtracted because it
            // grows downwards there.
            q.center = {kCanvasWidth / 2 + d.x * pixelsPerUnit, kCanvasHeight / 2 - d.y * pixelsPerUnit};
            q.size = {size * pixelsPerUnit, size * pixelsPerUnit};
            out.ui.add(std::move(q));
        } else {
            out.world.add(std::move(q));
        }
    }
}

}  // namespace engine
