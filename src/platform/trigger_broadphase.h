// The layer-aware broad phase for triggers: which boxes overlap, testing each box only
// against the layers its own layer collides with.
//
// Box2D keeps one tree for every fixture and pairs boxes before its filter drops, say,
// bullet-with-bullet pairs, so dense bullet clusters cost it quadratically. Here the boxes are
// bucketed by layer and every colliding layer pair is searched on its own: the smaller side is
// binned into a uniform grid sized from the boxes themselves, the larger side queries it (a
// layer that meets itself is searched cell by cell). Each pair is reported from the one cell
// where both boxes' lowest cells meet, so boxes spanning several cells are not reported twice.
// Cost is about (boxes + overlapping pairs); bullet streams and rings stay near linear.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/physics_layers.h"

namespace engine {

struct BroadphaseProxy {
    Rect bounds;       // world AABB
    uint32_t id = 0;   // caller's handle, reported back in pairs
    uint8_t layer = 0; // 0..31
    bool trigger = true;
};

// A pair of proxy ids, smaller id in the high half, so that sorted pair lists compare.
inline uint64_t packPair(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t{a} << 32 | b) : (uint64_t{b} << 32 | a);
}
inline uint32_t pairFirst(uint64_t p) { return static_cast<uint32_t>(p >> 32); }
inline uint32_t pairSecond(uint64_t p) { return static_cast<uint32_t>(p); }

class TriggerBroadphase {
public:
    // Replaces `pairs` with every pair of proxies whose bounds overlap (touching edges do not),
    // whose layers collide and of which at least one is a trigger; sorted, each pair once.
    void findPairs(const std::vector<BroadphaseProxy>& proxies, const PhysicsLayers& layers,
                   std::vector<uint64_t>& pairs);

private:
    struct Grid {
        Vec2 origin;
        float invCell = 1;
        int columns = 1, rows = 1;
        std::vector<uint32_t> cellStart;  // rows*columns+1 offsets into items
        std::vector<uint32_t> items;      // proxy indices, grouped by cell
        std::vector<int> minCell;         // per proxy index: lowest cell x, y (binned ones only)
    };
    struct CellRange {
        int x0, y0, x1, y1;
    };
    void buildGrid(const std::vector<uint32_t>& group, float cellSize);
    CellRange cellsOf(const Rect& r) const;
    void searchCross(const std::vector<uint32_t>& binned, const std::vector<uint32_t>& queries,
                     std::vector<uint64_t>& pairs);
    void searchSelf(const std::vector<uint32_t>& group, std::vector<uint64_t>& pairs);
    float typicalExtent(const std::vector<uint32_t>& group) const;

    const std::vector<BroadphaseProxy>* proxies_ = nullptr;
    std::vector<uint32_t> byLayer_[PhysicsLayers::kCount];
    std::vector<uint32_t> cursor_;  // fill position per cell while a grid is built
    Grid grid_;
};

}  // namespace engine
