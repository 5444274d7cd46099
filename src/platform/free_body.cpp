/*
 * Moves one body with Box2D's types, limits and sleep rule, without contacts or rotational
 * inertia. Velocity setters and impulses act at once, while forces add up until step() turns them
 * into velocity, advances the position and clears them. A body that stays slow long enough falls
 * asleep and loses its motion, and a static body ignores velocity, impulse and force calls.
 */
#include "platform/free_body.h"

#include <box2d/b2_common.h>

namespace engine {

FreeBody::FreeBody(const b2BodyDef& def)
    : type_(def.type),
      position_(def.position),
      angle_(def.angle),
      velocity_(def.linearVelocity),
      angularVelocity_(def.angularVelocity),
      gravityScale_(def.gravityScale),
      awake_(def.awake && def.type != b2_staticBody),
      enabled_(def.enabled) {
    if (type_ == b2_dynamicBody) mass_ = invMass_ = 1;
}

void FreeBody::SetType(b2BodyType type) {
    if (type_ == type) return;
    type_ = type;
    mass_ = invMass_ = 0;
    if (type_ == b2_staticBody) {
        velocity_.SetZero();
        angularVelocity_ = 0;
        awake_ = false;
    }
    // Does nothing for a static body, which therefore stays asleep; any other type wakes with a
    // fresh sleep timer.
    SetAwake(true);
    force_.SetZero();
}

void FreeBody::SetMassData(const b2MassData* data) {
    if (type_ != b2_dynamicBody) return;
    mass_ = data->mass;
    if (mass_ <= 0) mass_ = 1;
    invMass_ = 1.0f / mass_;
}

void FreeBody::GetMassData(b2MassData* data) const {
    data->mass = mass_;
    data->I = 0;
    data->center.SetZero();
}

void FreeBody::SetLinearVelocity(const b2Vec2& v) {
    if (type_ == b2_staticBody) return;
    if (b2Dot(v, v) > 0.0f) SetAwake(true);
    velocity_ = v;
}

void FreeBody::SetAngularVelocity(float w) {
    if (type_ == b2_staticBody) return;
    if (w * w > 0.0f) SetAwake(true);
    angularVelocity_ = w;
}

void FreeBody::SetAwake(bool awake) {
    if (type_ == b2_staticBody) return;
    awake_ = awake;
    sleepTime_ = 0;
    if (!awake) {
        velocity_.SetZero();
        angularVelocity_ = 0;
        force_.SetZero();
    }
}

void FreeBody::ApplyForceToCenter(const b2Vec2& force, bool wake) {
    if (type_ != b2_dynamicBody) return;
    if (wake && !awake_) SetAwake(true);
    if (awake_) force_ += force;
}

void FreeBody::ApplyLinearImpulseToCenter(const b2Vec2& impulse, bool wake) {
    if (type_ != b2_dynamicBody) return;
    if (wake && !awake_) SetAwake(true);
    if (awake_) velocity_ += invMass_ * impulse;
}

void FreeBody::step(float h, const b2Vec2& gravity) {
    if (awake_ && enabled_ && type_ != b2_staticBody) {
        b2Vec2 v = velocity_;
        float w = angularVelocity_;
        if (type_ == b2_dynamicBody) {
            // Mass cancels out of gravity: with h 0.02, scale 1, gravity -10 and no force, mass 2
            // gives 0.02 * 0.5 * -20 = -0.2, the same as mass 1. The position below uses this new
            // velocity.
            v += h * invMass_ * (gravityScale_ * mass_ * gravity + force_);
            // Box2D adds h * invI * torque, zero for a body without inertia (it still makes a
            // -0 into 0). Its damping multiplies by 1 / (1 + h * 0): v and w as they are.
            w += 0.0f;
        }
        b2Vec2 translation = h * v;
        // If h * v is four times the limit, v is quartered: the direction holds, and the lower
        // speed is what gets stored.
        if (b2Dot(translation, translation) > b2_maxTranslationSquared) v *= b2_maxTranslation / translation.Length();
        float rotation = h * w;
        if (rotation * rotation > b2_maxRotationSquared) w *= b2_maxRotation / b2Abs(rotation);
        position_ += h * v;
        angle_ += h * w;
        velocity_ = v;
        angularVelocity_ = w;

        // Box2D's island sleep, for an island of one.
        const float linTolSqr = b2_linearSleepTolerance * b2_linearSleepTolerance;
        const float angTolSqr = b2_angularSleepTolerance * b2_angularSleepTolerance;
        if (w * w > angTolSqr || b2Dot(v, v) > linTolSqr) {
            sleepTime_ = 0;
        } else {
            sleepTime_ += h;
            // Must come after the velocity writes above, because falling asleep zeroes both
            // velocities.
            if (sleepTime_ >= b2_timeToSleep) SetAwake(false);
        }
    }
    // Runs even when the body was not moved, so a force never carries over to a later step.
    force_.SetZero();
}

}  // namespace engine
