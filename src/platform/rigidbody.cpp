/*
 * Keeps a body's settings on the component and mirrors them into a Box2D body while one exists.
 * Setters write settings_ and then the live body, if any, so values given early take effect once
 * createBody builds from them. Enabling registers the component with the world's PhysicsSystem;
 * disabling or destroying it takes it out again. destroyBody saves the current velocities into
 * settings_, where the next createBody finds them.
 */
#include "platform/rigidbody.h"

#include <box2d/box2d.h>

#include "platform/physics_system.h"
#include "platform/world.h"

namespace engine {

namespace {
b2BodyType toBox2d(BodyType t) {
    switch (t) {
        case BodyType::Dynamic: return b2_dynamicBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
}  // namespace

// Only the settings are copied: the copy starts with no body, system, pending forces or move
// target, so two components never share one b2Body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o) : Behaviour(o), settings_(o.settings_) {}

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::setBodyType(BodyType type) {
    settings_.type = type;
    if (!body_) return;
    body_->SetType(toBox2d(type));
    // SetType makes Box2D recompute the mass from the fixtures, so applyMass has to follow it.
    applyMass();
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return settings_.velocity;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    settings_.velocity = v;
    if (body_) body_->SetLinearVelocity(toB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : settings_.angularVelocity;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    settings_.angularVelocity = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::setGravityScale(float scale) {
    settings_.gravityScale = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // A sleeping body is not integrated, so without this a new gravity scale would show no
        // effect until something else woke it.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::setMass(float mass) {
    // Written as a negation so that NaN is rejected along with zero and negatives.
    if (!(mass > 0)) return;
    settings_.mass = mass;
    applyMass();
}

void Rigidbody2D::setSimulated(bool on) {
    settings_.simulated = on;
    if (body_) body_->SetEnabled(on);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode mode) {
    // Without a body, calls add up per mode until createBody applies the sums.
    if (!body_) {
        (mode == ForceMode::Force ? pendingForce_ : pendingImpulse_) += force;
        return;
    }
    if (mode == ForceMode::Force)
        body_->ApplyForceToCenter(toB2(force), true);
    else
        body_->ApplyLinearImpulseToCenter(toB2(force), true);
}

void Rigidbody2D::movePosition(Vec2 target) { moveTarget_ = target; }

void Rigidbody2D::applyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    b2MassData md;
    body_->ResetMassData();
    body_->GetMassData(&md);
    // Inertia keeps its ratio to mass: fixtures giving mass 4 and inertia 2, with a set mass of 1,
    // end at 0.5. The test avoids dividing by zero.
    if (md.mass > 0) md.I *= settings_.mass / md.mass;
    md.mass = settings_.mass;
    body_->SetMassData(&md);
}

void Rigidbody2D::createBody() {
    const GameObject& o = gameObject();
    Vec3 p = o.position();
    float rot = o.rotation();
    b2BodyDef def;
    def.type = toBox2d(settings_.type);
    def.position.Set(p.x, p.y);
    def.angle = rot * kDeg2Rad;
    def.linearVelocity = toB2(settings_.velocity);
    def.angularVelocity = settings_.angularVelocity * kDeg2Rad;
    def.gravityScale = settings_.gravityScale;
    def.enabled = settings_.simulated;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = system_->box2d().CreateBody(&def);
    applyMass();
    syncedPosition_ = {p.x, p.y};
    syncedRotation_ = rot;
    syncedBodyPosition_ = body_->GetPosition();
    syncedBodyAngle_ = body_->GetAngle();
    // Must come after applyMass, since an impulse changes velocity by impulse / mass: 4 on a mass
    // of 2 adds 2.
    if (pendingForce_ != Vec2{}) body_->ApplyForceToCenter(toB2(pendingForce_), true);
    if (pendingImpulse_ != Vec2{}) body_->ApplyLinearImpulseToCenter(toB2(pendingImpulse_), true);
    pendingForce_ = pendingImpulse_ = {};
}

void Rigidbody2D::destroyBody() {
    if (!body_) return;
    // Comes back with the motion it had (a pooled copy is usually given a new one anyway).
    settings_.velocity = velocity();
    settings_.angularVelocity = angularVelocity();
    system_->box2d().DestroyBody(body_);
    body_ = nullptr;
    // A target not yet reached must not pull the next body towards it.
    moveTarget_.reset();
}

void Rigidbody2D::onEnable() {
    if (system_) return;
    if (PhysicsSystem* s = world().system<PhysicsSystem>()) s->addBody(*this);
}

void Rigidbody2D::onDisable() {
    if (system_) system_->removeBody(*this);
}

void Rigidbody2D::onDestroy() {
    if (system_) system_->removeBody(*this);
}

}  // namespace engine
