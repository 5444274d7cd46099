// A particle emitter: sparks, smoke, explosions, engine exhaust.
//
// Units: world units, seconds of scaled game time (pause freezes particles), degrees.
// Steps in update() with the frame's scaled time. Particles are drawn as one DrawQuad each.
//
// Randomness is visual only and must never touch world().random(): that stream belongs to
// the game, and a seed has to replay a run exactly however many sparks fly. Each emitter
// owns a small generator seeded from the world's seed, its object's slot index and its
// component slot, so particle runs are deterministic too.
//
// Emission shapes live in the object's frame (rotated with it, offsets scaled by its lossy
// scale); speeds, sizes and gravity are world units and not scaled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/math.h"

namespace engine {

// A value drawn uniformly in [min, max] for every particle.
struct ValueRange {
    float min = 0, max = 0;
    constexpr ValueRange() = default;
    constexpr ValueRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads as one value
    constexpr ValueRange(float lo, float hi) : min(lo), max(hi) {}
};

// A small, fast generator for looks (splitmix64).
class VisualRandom {
public:
    explicit VisualRandom(uint64_t seed = 0) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float value() { return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1); }  // [0, 1]
    float range(float a, float b) { return a + (b - a) * value(); }
    float range(ValueRange r) { return r.min == r.max ? r.min : range(r.min, r.max); }

private:
    uint64_t state_;
};

enum class EmitterShape : uint8_t {
    Point,   // every direction
    Circle,  // from anywhere inside `radius`, outwards from the centre
    Box,     // from anywhere inside `boxSize`, along the object's up
    Cone,    // within +-coneAngle of the object's up, from a base 2 * radius wide
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle of `duration`
    int count = 0;
};

struct Particle {
    Vec2 position;   // world, or the emitter's frame when not simulateInWorldSpace
    Vec2 velocity;   // units/s, same frame as position
    float age = 0;
    float lifetime = 1;
    float size = 1;  // start size; sizeOverLifetime multiplies it
    float rotation = 0;
    float angularVelocity = 0;  // degrees/s
};

class ParticleSystem : public Behaviour<ParticleSystem>, public Drawable {
public:
    // --- emission ---
    bool looping = true;
    float duration = 5;        // seconds of one cycle; bursts repeat each cycle when looping
    float rateOverTime = 10;   // particles per second while playing
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    // Starts afresh at the first frame step after the object becomes active (each pooled
    // life too), so settings made right after addComponent still count.
    bool playOnAwake = true;

    // --- each new particle ---
    ValueRange startLifetime{1};
    ValueRange startSpeed{5};
    ValueRange startSize{0.2f};
    ValueRange startRotation{0};
    ValueRange angularVelocity{0};

    // --- shape ---
    EmitterShape shape = EmitterShape::Point;
    float radius = 0;          // circle radius, half the cone's base
    Vec2 boxSize{1, 1};
    float coneAngle = 25;      // degrees either side of up

    // --- motion ---
    Vec2 gravity{0, 0};        // world units/s^2
    float drag = 0;            // 1/s: velocity falls by e^-drag each second

    // --- look ---
    Color colorStart = colors::white;  // over each particle's life, start -> end
    Color colorEnd = colors::white;
    float sizeStart = 1;       // size multiplier over life, start -> end
    float sizeEnd = 1;
    std::string sprite;        // empty = plain squares
    BlendMode blend = BlendMode::Additive;
    int layer = 0;
    int order = 0;
    // True: particles stay where they were emitted. False: they ride along with the object.
    bool simulateInWorldSpace = true;
    // Draw on the UI canvas instead of the world, where the main camera shows them, so an
    // effect can burst in front of a panel (the results firework). `layer` is then a canvas
    // layer. Nothing is drawn without a main camera.
    bool drawOverUi = false;

    // Starts a cycle from its beginning; playing already = no change.
    void play();
    // Stops emitting; live particles finish their lives unless clear.
    void stop(bool clear = false);
    // n particles now, playing or not.
    void emit(int count);
    void clear() { state_.particles.clear(); }
    bool isPlaying() const { return state_.playing; }
    // Playing, or particles still on screen.
    bool isAlive() const { return state_.playing || !state_.particles.empty(); }
    size_t particleCount() const { return state_.particles.size(); }
    const std::vector<Particle>& particles() const { return state_.particles; }
    Vec2 worldPosition(const Particle& p) const;

    // Advances by dt seconds; update() calls it with the scaled frame time.
    void simulate(float dt);

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void draw(DrawList& out) const override;

private:
    struct Placement {
        Vec2 position;
        float rotation;
        Vec2 scale;
    };
    Placement placement() const;
    void ensureSeeded();
    void spawn(const Placement& at, float age);
    void integrate(Particle& p, float dt, Vec2 gravityInFrame, float dragFactor) const;
    float dragFactor(float dt) const;
    void emitOverInterval(const Placement& at, float from, float to, float ageAfter);

    // Runtime state; a copy of a template starts afresh (own particles, own generator).
    struct State {
        std::vector<Particle> particles;
        VisualRandom random;
        float cycleTime = 0;
        float emitDebt = 0;  // fractional particles owed by rateOverTime
        bool playing = false;
        bool seeded = false;
        bool autoPlayPending = false;
        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this; }
    };
    State state_;
};

}  // namespace engine
