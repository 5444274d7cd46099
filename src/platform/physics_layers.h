// Collision layers: a name for each of the 32 layer numbers and the matrix of which layers
// meet. GameObject::layer picks an object's layer. A fresh set names layer 0 "Default" and
// lets every pair of layers collide; games switch off the pairs that never meet (bullets with
// bullets, enemies with enemies), which is also what keeps the trigger broad phase cheap.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class PhysicsLayers {
public:
    static constexpr int kCount = 32;
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    PhysicsLayers();

    // Out-of-range layers are ignored by the setters and read as empty / not colliding.
    void setName(int layer, std::string name);
    const std::string& name(int layer) const;
    // -1 when no layer has that name.
    int nameToLayer(std::string_view name) const;
    // Bits of the named layers; unknown names add nothing.
    uint32_t layerMask(std::initializer_list<std::string_view> names) const;

    // Symmetric: setCollision(a, b, x) also sets (b, a).
    void setCollision(int a, int b, bool collide);
    bool collides(int a, int b) const;
    // Bit i set when `layer` collides with layer i.
    uint32_t collisionMask(int layer) const;

    static bool valid(int layer) { return layer >= 0 && layer < kCount; }

private:
    std::array<std::string, kCount> names_;
    std::array<uint32_t, kCount> masks_;
};

}  // namespace engine
