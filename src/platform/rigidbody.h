// A 2D rigid body, simulated by Box2D through the world's PhysicsSystem.
//
// The object's transform stays the truth for whatever game code writes: before each physics
// step a transform that changed since the last step is pushed into the body; after the step
// dynamic and kinematic bodies that move write their world position and rotation back (z and
// scale are left alone; objects may have parents). The body exists while the object is active
// (created in onEnable, destroyed in onDisable/onDestroy, so pooled copies come back with a
// fresh body that keeps the velocity they had when they were returned).
//
// Until a solid collider on its object needs one, the body is not in the Box2D world: the
// physics system moves it with Box2D's own arithmetic (free_body.h), far cheaper for the many
// bullets that only overlap.
//
// Units: world units, seconds, degrees; mass in the same units Box2D uses (kg-like).
// Add the PhysicsSystem to the world before activating objects that carry a body; without
// one the component only keeps its settings.
#pragma once

#include <cstdint>
#include <optional>

#include <box2d/b2_math.h>

#include "platform/free_body.h"

#include "platform/component.h"
#include "platform/math.h"

class b2Body;

namespace engine {

class PhysicsSystem;

enum class BodyType { Dynamic, Kinematic, Static };
// Force: applied over the next step (velocity += F / mass * step time).
// Impulse: velocity += F / mass at once.
enum class ForceMode { Force, Impulse };

class Rigidbody2D : public Behaviour<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& o);
    ~Rigidbody2D() override;

    BodyType bodyType() const { return settings_.type; }
    void setBodyType(BodyType type);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void setAngularVelocity(float degreesPerSecond);
    // Multiplies the world's gravity (default (0, -9.81)); 0 floats.
    float gravityScale() const { return settings_.gravityScale; }
    void setGravityScale(float scale);
    // Dynamic bodies only; must be > 0 (other values are ignored).
    float mass() const { return settings_.mass; }
    void setMass(float mass);
    // Off: the body neither moves nor pushes (its colliders' triggers still report).
    bool simulated() const { return settings_.simulated; }
    void setSimulated(bool on);

    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    // Moves the body to `target` (world) during the next step, sweeping through what lies
    // between for solid contacts; the velocity it had is kept afterwards.
    void movePosition(Vec2 target);

    // Box2D's body while the object is active and a solid collider needs it, else null.
    b2Body* body() const { return body_; }
    // Whether the object is active with a body, in Box2D or moved by the physics system.
    bool hasBody() const { return body_ || free_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsSystem;
    struct Settings {
        BodyType type = BodyType::Dynamic;
        Vec2 velocity{};
        float angularVelocity = 0;  // degrees per second
        float gravityScale = 1;
        float mass = 1;
        bool simulated = true;
    };
    void createBody();
    void destroyBody();
    // From the free body to a Box2D one, with its place, motion and forces.
    void moveIntoBox2d();
    // Runs fn on whichever body is there (b2Body& or FreeBody&); false when none is.
    template <class F>
    bool withBody(F&& fn) const {
        if (body_) fn(*body_);
        else if (free_) fn(*free_);
        else return false;
        return true;
    }
    // Box2D recomputes mass from fixtures whenever they change; this puts ours back.
    void applyMass();

    Settings settings_;
    PhysicsSystem* system_ = nullptr;
    b2Body* body_ = nullptr;
    mutable std::optional<FreeBody> free_;  // the body while it needs no Box2D one
    uint32_t index_ = 0;  // position in the system's body list
    // The object's transform and the body's, as they were when they last matched: whichever
    // side differs from its record has been moved since.
    Vec2 syncedPosition_{};
    float syncedRotation_ = 0;  // degrees
    b2Vec2 syncedBodyPosition_{0, 0};
    float syncedBodyAngle_ = 0;  // radians
    Vec2 pendingForce_{};    // Force mode, waiting for a body
    Vec2 pendingImpulse_{};  // Impulse mode, waiting for a body
    std::optional<Vec2> moveTarget_;
    Vec2 velocityBeforeMove_{};
};

}  // namespace engine
