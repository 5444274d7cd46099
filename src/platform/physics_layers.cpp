/*
 * Keeps one 32-bit mask per layer, in which bit b of masks_[a] says whether a and b collide.
 * setCollision writes both halves of the matrix, so collides and collisionMask need to read only
 * one row.
 */
#include "platform/physics_layers.h"

namespace engine {

PhysicsLayers::PhysicsLayers() {
    names_[0] = "Default";
    masks_.fill(kAllLayers);
}

void PhysicsLayers::setName(int layer, std::string name) {
    if (valid(layer)) names_[layer] = std::move(name);
}

// The static empty string gives an invalid layer a reference that outlives the call.
const std::string& PhysicsLayers::name(int layer) const {
    static const std::string kNone;
    return valid(layer) ? names_[layer] : kNone;
}

int PhysicsLayers::nameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    // When layers share a name, the lowest number wins.
    for (int i = 0; i < kCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

// Names found on layers 0 and 3 give 1 + 8 = 9.
uint32_t PhysicsLayers::layerMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view n : names)
        if (int layer = nameToLayer(n); layer >= 0) mask |= 1u << layer;
    return mask;
}

void PhysicsLayers::setCollision(int a, int b, bool collide) {
    if (!valid(a) || !valid(b)) return;
    if (collide) {
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    } else {
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    }
}

bool PhysicsLayers::collides(int a, int b) const {
    return valid(a) && valid(b) && (masks_[a] >> b & 1u) != 0;
}

uint32_t PhysicsLayers::collisionMask(int layer) const { return valid(layer) ? masks_[layer] : 0; }

}  // namespace engine
