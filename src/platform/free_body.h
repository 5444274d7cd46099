// A body that touches nothing solid: what Box2D 2.4 does to a body with no fixtures, done in
// place, without a b2Body in the Box2D world.
//
// Bullets and the game's other moving triggers only need their velocity, gravity and forces
// integrated; as Box2D bodies each was an island of its own, built, solved and timed every
// step. A Rigidbody2D is one of these until a solid collider on its object needs a real body.
//
// The arithmetic is Box2D's, operation for operation, so that a run plays the same whichever
// of the two carries a body: semi-implicit Euler, the clamp of a step's travel and turn, the
// sleep of a body that has been still for half a second (its velocity zeroed). The method
// names are b2Body's so that the physics system drives both the same way.
#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_math.h>

namespace engine {

class FreeBody {
public:
    explicit FreeBody(const b2BodyDef& def);

    b2BodyType GetType() const { return type_; }
    // Followed by SetMassData for a dynamic body, as Rigidbody2D does with Box2D's.
    void SetType(b2BodyType type);
    // Mass only: a body with no fixtures has no rotational inertia.
    void SetMassData(const b2MassData* data);
    void GetMassData(b2MassData* data) const;

    const b2Vec2& GetPosition() const { return position_; }
    float GetAngle() const { return angle_; }
    void SetTransform(const b2Vec2& position, float angle) {
        position_ = position;
        angle_ = angle;
    }

    const b2Vec2& GetLinearVelocity() const { return velocity_; }
    void SetLinearVelocity(const b2Vec2& v);
    float GetAngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(float w);
    void SetGravityScale(float scale) { gravityScale_ = scale; }
    float GetGravityScale() const { return gravityScale_; }

    bool IsAwake() const { return awake_; }
    void SetAwake(bool awake);
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    void ApplyForceToCenter(const b2Vec2& force, bool wake);
    void ApplyLinearImpulseToCenter(const b2Vec2& impulse, bool wake);
    const b2Vec2& force() const { return force_; }

    // One b2World::Step(h) of this body: integrate, clamp, move, maybe fall asleep, clear forces.
    void step(float h, const b2Vec2& gravity);

private:
    b2BodyType type_;
    b2Vec2 position_;
    float angle_;
    b2Vec2 velocity_;
    float angularVelocity_;
    b2Vec2 force_{0, 0};
    float gravityScale_;
    float mass_ = 0, invMass_ = 0;
    float sleepTime_ = 0;
    bool awake_;
    bool enabled_;
};

}  // namespace engine
