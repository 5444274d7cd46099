/*
 * Finds overlapping trigger pairs by sorting boxes into layers and searching one uniform grid per
 * colliding layer pair. findPairs buckets the proxies and hands each layer pair to searchSelf or
 * searchCross, which build the grid with buildGrid, test the boxes that share a cell and append
 * packed ids. The single grid_ and its buffers are reused, so each search overwrites the grid of
 * the one before. The helpers read the boxes through proxies_, which is set only while findPairs
 * runs.
 */
#include "platform/trigger_broadphase.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Past this many cells per binned box a grid is mostly empty cells to clear and walk.
constexpr size_t kCellsPerBox = 4;
// Applies to groups of up to 16 boxes; beyond that kCellsPerBox allows more.
constexpr size_t kMinCells = 64;
}  // namespace

// Boxes of 1x2 and 4x1 give (2 + 4) / 2 = 3. An empty group gives 1, which avoids dividing by
// zero.
float TriggerBroadphase::typicalExtent(const std::vector<uint32_t>& group) const {
    // The mean of the larger side: a few huge boxes only make the cells a little coarser.
    double sum = 0;
    for (uint32_t i : group) {
        Vec2 s = (*proxies_)[i].bounds.size();
        sum += std::max(s.x, s.y);
    }
    return group.empty() ? 1.0f : static_cast<float>(sum / group.size());
}

// Gives the inclusive range of cells a box touches, clamped to the grid. With origin 0, cell size
// 2 and 5 columns, x from 3 to 10 covers columns 1 to 4: the edge at 10 would be column 5.
// Clamping happens before the conversion to int, so distant coordinates cannot overflow it.
TriggerBroadphase::CellRange TriggerBroadphase::cellsOf(const Rect& r) const {
    auto cell = [&](float v, float origin, int count) {
        float c = std::floor((v - origin) * grid_.invCell);
        return static_cast<int>(std::clamp(c, 0.0f, static_cast<float>(count - 1)));
    };
    return {cell(r.min.x, grid_.origin.x, grid_.columns), cell(r.min.y, grid_.origin.y, grid_.rows),
            cell(r.max.x, grid_.origin.x, grid_.columns), cell(r.max.y, grid_.origin.y, grid_.rows)};
}

// Bins the group with a counting sort: count the entries per cell, turn the counts into offsets,
// then place the indices. `group` must not be empty, and cellSize is only a starting value that
// may grow.
void TriggerBroadphase::buildGrid(const std::vector<uint32_t>& group, float cellSize) {
    const auto& proxies = *proxies_;
    Rect extent = proxies[group.front()].bounds;
    for (uint32_t i : group) {
        const Rect& b = proxies[i].bounds;
        extent.min.x = std::min(extent.min.x, b.min.x);
        extent.min.y = std::min(extent.min.y, b.min.y);
        extent.max.x = std::max(extent.max.x, b.max.x);
        extent.max.y = std::max(extent.max.y, b.max.y);
    }
    Vec2 span = extent.size();
    size_t maxCells = std::max(kMinCells, kCellsPerBox * group.size());
    // Point-sized boxes have extent 0, which would make the divisions below meaningless.
    cellSize = std::max(cellSize, 1e-4f);
    auto countFor = [&](float cs) {
        return std::max(1.0, std::ceil(double{span.x} / cs)) * std::max(1.0, std::ceil(double{span.y} / cs));
    };
    // Cell count falls with the square of the cell size, hence the root: four times too many cells
    // doubles the size. The extra 1% helps against rounding up in ceil, and the loop repeats if
    // that was not enough.
    while (countFor(cellSize) > static_cast<double>(maxCells))
        cellSize *= std::sqrt(static_cast<float>(countFor(cellSize) / maxCells)) * 1.01f;

    grid_.origin = extent.min;
    grid_.invCell = 1.0f / cellSize;
    grid_.columns = static_cast<int>(std::max(1.0f, std::ceil(span.x / cellSize)));
    grid_.rows = static_cast<int>(std::max(1.0f, std::ceil(span.y / cellSize)));
    size_t cells = static_cast<size_t>(grid_.columns) * grid_.rows;

    // Counts go one slot to the right of their cell, so the running sum yields start offsets:
    // counts 2, 0, 3 become 0, 2, 2, 5, and the last entry is the total.
    grid_.cellStart.assign(cells + 1, 0);
    for (uint32_t i : group) {
        CellRange c = cellsOf(proxies[i].bounds);
        grid_.minCell[2 * i] = c.x0;
        grid_.minCell[2 * i + 1] = c.y0;
        for (int y = c.y0; y <= c.y1; ++y)
            for (int x = c.x0; x <= c.x1; ++x) ++grid_.cellStart[static_cast<size_t>(y) * grid_.columns + x + 1];
    }
    for (size_t k = 1; k <= cells; ++k) grid_.cellStart[k] += grid_.cellStart[k - 1];
    grid_.items.resize(grid_.cellStart[cells]);
    std::vector<uint32_t>& cursor = cursor_;
    // Filling advances a copy, because cellStart must keep the start of each cell for the
    // searches.
    cursor.assign(grid_.cellStart.begin(), grid_.cellStart.end() - 1);
    for (uint32_t i : group) {
        CellRange c = cellsOf(proxies[i].bounds);
        for (int y = c.y0; y <= c.y1; ++y)
            for (int x = c.x0; x <= c.x1; ++x) grid_.items[cursor[static_cast<size_t>(y) * grid_.columns + x]++] = i;
    }
}

// Reports pairs between two different layers; only `binned` goes into the grid. The cell size
// follows the larger typical extent, so that big query boxes do not walk a great many small cells.
void TriggerBroadphase::searchCross(const std::vector<uint32_t>& binned, const std::vector<uint32_t>& queries,
                                    std::vector<uint64_t>& pairs) {
    const auto& proxies = *proxies_;
    buildGrid(binned, std::max(typicalExtent(binned), typicalExtent(queries)));
    Rect extent{grid_.origin, grid_.origin + Vec2{grid_.columns / grid_.invCell, grid_.rows / grid_.invCell}};
    for (uint32_t q : queries) {
        const BroadphaseProxy& qp = proxies[q];
        // A query outside the grid would be clamped into its border cells and tested there for
        // nothing.
        if (!qp.bounds.overlaps(extent)) continue;
        CellRange c = cellsOf(qp.bounds);
        for (int y = c.y0; y <= c.y1; ++y) {
            for (int x = c.x0; x <= c.x1; ++x) {
                size_t cell = static_cast<size_t>(y) * grid_.columns + x;
                for (uint32_t k = grid_.cellStart[cell]; k < grid_.cellStart[cell + 1]; ++k) {
                    uint32_t b = grid_.items[k];
                    const BroadphaseProxy& bp = proxies[b];
                    if (!(qp.trigger || bp.trigger) || !qp.bounds.overlaps(bp.bounds)) continue;
                    // Report only from the lowest cell both boxes share.
                    if (std::max(c.x0, grid_.minCell[2 * b]) != x || std::max(c.y0, grid_.minCell[2 * b + 1]) != y) continue;
                    pairs.push_back(packPair(qp.id, bp.id));
                }
            }
        }
    }
}

void TriggerBroadphase::searchSelf(const std::vector<uint32_t>& group, std::vector<uint64_t>& pairs) {
    const auto& proxies = *proxies_;
    buildGrid(group, typicalExtent(group));
    for (int y = 0; y < grid_.rows; ++y) {
        for (int x = 0; x < grid_.columns; ++x) {
            size_t cell = static_cast<size_t>(y) * grid_.columns + x;
            uint32_t begin = grid_.cellStart[cell], end = grid_.cellStart[cell + 1];
            for (uint32_t i = begin; i < end; ++i) {
                uint32_t a = grid_.items[i];
                const BroadphaseProxy& ap = proxies[a];
                // Starting after i keeps a box from meeting itself and tests two boxes once per
                // shared cell.
                for (uint32_t j = i + 1; j < end; ++j) {
                    uint32_t b = grid_.items[j];
                    const BroadphaseProxy& bp = proxies[b];
                    if (!(ap.trigger || bp.trigger) || !ap.bounds.overlaps(bp.bounds)) continue;
                    // Both boxes are binned here, so both lowest cells come from minCell.
                    if (std::max(grid_.minCell[2 * a], grid_.minCell[2 * b]) != x ||
                        std::max(grid_.minCell[2 * a + 1], grid_.minCell[2 * b + 1]) != y)
                        continue;
                    pairs.push_back(packPair(ap.id, bp.id));
                }
            }
        }
    }
}

void TriggerBroadphase::findPairs(const std::vector<BroadphaseProxy>& proxies, const PhysicsLayers& layers,
                                  std::vector<uint64_t>& pairs) {
    pairs.clear();
    proxies_ = &proxies;
    for (auto& group : byLayer_) group.clear();
    uint32_t present = 0;
    for (uint32_t i = 0; i < proxies.size(); ++i) {
        int layer = proxies[i].layer;
        // Must come before the layer is used as an array index and a shift count.
        if (!PhysicsLayers::valid(layer)) continue;
        byLayer_[layer].push_back(i);
        present |= 1u << layer;
    }
    // Indexed by proxy, not by position in a group, so one size serves every grid of this call.
    // Values left from an earlier grid are not read, since only binned boxes are looked up.
    grid_.minCell.resize(2 * proxies.size());

    for (int a = 0; a < PhysicsLayers::kCount; ++a) {
        if (!(present >> a & 1u)) continue;
        // Masking with `present` skips empty layers, which also guarantees buildGrid a non-empty
        // group.
        uint32_t partners = layers.collisionMask(a) & present;
        // Starting at a visits each layer pair once, with the mask of the lower layer deciding.
        for (int b = a; b < PhysicsLayers::kCount; ++b) {
            if (!(partners >> b & 1u)) continue;
            if (a == b) {
                if (byLayer_[a].size() > 1) searchSelf(byLayer_[a], pairs);
                continue;
            }
            bool aSmaller = byLayer_[a].size() <= byLayer_[b].size();
            searchCross(aSmaller ? byLayer_[a] : byLayer_[b], aSmaller ? byLayer_[b] : byLayer_[a], pairs);
        }
    }
    // The order of discovery depends on the grids; sorting makes the result independent of it.
    std::sort(pairs.begin(), pairs.end());
    proxies_ = nullptr;
}

}  // namespace engine
