// How see-through each world draw layer is, for the whole layer at once: every pooled copy
// drawn on it follows, whatever its own colour. The renderer multiplies the alpha of the
// world's quads and lines on a listed layer when it collects a frame. A world without this
// system draws every layer as its pieces ask.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/world.h"

namespace engine {

class DrawLayerAlpha : public System {
public:
    // The world's table, made on first use.
    static DrawLayerAlpha& of(World& world) {
        if (auto* t = world.system<DrawLayerAlpha>()) return *t;
        return world.addSystem<DrawLayerAlpha>();
    }

    void set(int layer, float alpha) {
        alpha = std::clamp(alpha, 0.0f, 1.0f);
        for (auto& [l, a] : layers_)
            if (l == layer) {
                a = alpha;
                return;
            }
        layers_.emplace_back(layer, alpha);
    }
    float get(int layer) const {
        for (const auto& [l, a] : layers_)
            if (l == layer) return a;
        return 1;
    }
    const std::vector<std::pair<int, float>>& layers() const { return layers_; }

private:
    std::vector<std::pair<int, float>> layers_;  // a handful at most
};

}  // namespace engine
