/*
 * Keeps a body's settings in the component and mirrors them into whichever simulation body exists
 * at the moment: a light free body first, a Box2D one after moveIntoBox2d, or none. Setters store
 * the value and then forward it through withBody, while the velocity getters prefer the live body
 * and fall back to the stored value. createBody builds the free body from the settings, and
 * destroyBody writes the motion back into them, so it survives until the next createBody. Angles
 * are degrees in the settings and radians in the bodies.
 */
#include "platform/rigidbody.h"

#include <box2d/box2d.h>

#include <type_traits>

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

// Copies settings only. The copy starts with no body, system, pending force or move target, so two
// components never own the same b2Body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o) : Behaviour(o), settings_(o.settings_) {}

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::setBodyType(BodyType type) {
    settings_.type = type;
    // Box2D recomputes mass from the fixtures when the type changes, so the configured mass has to
    // be put back.
    if (withBody([&](auto& b) { b.SetType(toBox2d(type)); })) applyMass();
}

Vec2 Rigidbody2D::velocity() const {
    Vec2 v = settings_.velocity;
    withBody([&](auto& b) { v = {b.GetLinearVelocity().x, b.GetLinearVelocity().y}; });
    return v;
}

void Rigidbody2D::setVelocity(Vec2 v) {
    settings_.velocity = v;
    withBody([&](auto& b) { b.SetLinearVelocity(toB2(v)); });
}

float Rigidbody2D::angularVelocity() const {
    float w = settings_.angularVelocity;
    withBody([&](auto& b) { w = b.GetAngularVelocity() * kRad2Deg; });
    return w;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    settings_.angularVelocity = degreesPerSecond;
    withBody([&](auto& b) { b.SetAngularVelocity(degreesPerSecond * kDeg2Rad); });
}

void Rigidbody2D::setGravityScale(float scale) {
    settings_.gravityScale = scale;
    withBody([&](auto& b) {
        b.SetGravityScale(scale);
        // A sleeping body is not integrated and would ignore the new scale until something else
        // woke it.
        b.SetAwake(true);
    });
}

void Rigidbody2D::setMass(float mass) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(mass > 0)) return;
    settings_.mass = mass;
    applyMass();
}

void Rigidbody2D::setSimulated(bool on) {
    settings_.simulated = on;
    withBody([&](auto& b) { b.SetEnabled(on); });
}

void Rigidbody2D::addForce(Vec2 force, ForceMode mode) {
    bool applied = withBody([&](auto& b) {
        if (mode == ForceMode::Force)
            b.ApplyForceToCenter(toB2(force), true);
        else
            b.ApplyLinearImpulseToCenter(toB2(force), true);
    });
    // Without a body the pushes add up until createBody: impulses (1, 0) and (2, 0) arrive as one
    // (3, 0).
    if (!applied) (mode == ForceMode::Force ? pendingForce_ : pendingImpulse_) += force;
}

void Rigidbody2D::movePosition(Vec2 target) { moveTarget_ = target; }

void Rigidbody2D::applyMass() {
    withBody([&](auto& b) {
        if (b.GetType() != b2_dynamicBody) return;
        b2MassData md;
        if constexpr (std::is_same_v<std::decay_t<decltype(b)>, b2Body>) b.ResetMassData();
        b.GetMassData(&md);
        // Inertia scales with mass to keep the shape's distribution: from mass 2 and inertia 4, a
        // configured mass of 1 gives inertia 2. The test avoids dividing by zero.
        if (md.mass > 0) md.I *= settings_.mass / md.mass;
        md.mass = settings_.mass;
        b.SetMassData(&md);
    });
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
    free_.emplace(def);
    applyMass();
    syncedPosition_ = {p.x, p.y};
    syncedRotation_ = rot;
    syncedBodyPosition_ = free_->GetPosition();
    syncedBodyAngle_ = free_->GetAngle();
    // Comes after applyMass because an impulse is divided by the mass at once.
    if (pendingForce_ != Vec2{}) free_->ApplyForceToCenter(toB2(pendingForce_), true);
    if (pendingImpulse_ != Vec2{}) free_->ApplyLinearImpulseToCenter(toB2(pendingImpulse_), true);
    pendingForce_ = pendingImpulse_ = {};
}

void Rigidbody2D::moveIntoBox2d() {
    if (!free_) return;
    const FreeBody& f = *free_;
    b2BodyDef def;
    def.type = f.GetType();
    def.position = f.GetPosition();
    def.angle = f.GetAngle();
    def.linearVelocity = f.GetLinearVelocity();
    def.angularVelocity = f.GetAngularVelocity();
    def.gravityScale = f.GetGravityScale();
    def.awake = f.IsAwake();
    def.enabled = f.IsEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // f refers into free_, so everything needed from it must be read before the reset below.
    b2Vec2 force = f.force();
    free_.reset();
    body_ = system_->box2d().CreateBody(&def);
    applyMass();
    if (force.x != 0 || force.y != 0) body_->ApplyForceToCenter(force, false);
}

void Rigidbody2D::destroyBody() {
    if (!body_ && !free_) return;
    // Comes back with the motion it had (a pooled copy is usually given a new one anyway).
    settings_.velocity = velocity();
    // Must run while the body still exists; afterwards the getter would only return the old
    // setting.
    settings_.angularVelocity = angularVelocity();
    if (body_) system_->box2d().DestroyBody(body_);
    body_ = nullptr;
    free_.reset();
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
