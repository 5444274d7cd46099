// The engine stress workload written by hand: plain arrays, a uniform grid rebuilt every
// step, no objects, components or physics system. It is what the engine is measured against,
// so it does the same work: the same moves in the same float arithmetic, bounds from the same
// sizes, enters as overlaps that were not there the step before, and every enter of a step
// found before any is acted on (a bullet that meets two enemies at once hits both).
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine_stress_workload.h"

namespace stress {

class ReferenceLoop {
public:
    explicit ReferenceLoop(int bullets) {
        for (engine::Vec2 p : bulletStarts(bullets)) {
            bx_.push_back(p.x);
            by_.push_back(p.y);
        }
        for (int i = 0; i < kEnemyCount; ++i) {
            engine::Vec2 p = enemyStart(i);
            ex_.push_back(p.x);
            ey_.push_back(p.y);
            direction_.push_back(1);
        }
        cellStart_.resize(kColumns * kRows + 1);
    }

    Result run() {
        for (int i = 0; i < kWarmupSteps; ++i) step();
        hits_ = 0;
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kTimedSteps; ++i) step();
        auto t1 = std::chrono::steady_clock::now();
        return {std::chrono::duration<double, std::milli>(t1 - t0).count() / kTimedSteps, hits_};
    }

private:
    static constexpr float kCell = 0.5f;
    static constexpr float kOriginX = -3.5f, kOriginY = -6.0f;
    static constexpr int kColumns = 14, kRows = 24;

    static int column(float x) { return std::clamp(static_cast<int>(std::floor((x - kOriginX) / kCell)), 0, kColumns - 1); }
    static int row(float y) { return std::clamp(static_cast<int>(std::floor((y - kOriginY) / kCell)), 0, kRows - 1); }

    void step() {
        const size_t n = bx_.size();
        for (size_t i = 0; i < n; ++i)
            if (by_[i] > kWrapAbove) by_[i] = kBottom;
        for (int e = 0; e < kEnemyCount; ++e) sweep(ex_[e], direction_[e]);
        for (size_t i = 0; i < n; ++i) by_[i] += kStep * kBulletSpeed;
        binEnemies();
        findOverlaps();
        // Enters: this step's pairs that the last step did not have (both lists sorted).
        size_t k = 0;
        for (uint32_t pair : pairs_) {
            while (k < previous_.size() && previous_[k] < pair) ++k;
            if (k < previous_.size() && previous_[k] == pair) continue;
            enters_.push_back(pair);
        }
        for (uint32_t pair : enters_) {
            ++hits_;
            by_[pair >> 8] = kBottom;
        }
        enters_.clear();
        std::swap(pairs_, previous_);
    }

    void binEnemies() {
        const engine::Vec2 half = kEnemySize * 0.5f;
        std::fill(cellStart_.begin(), cellStart_.end(), 0);
        for (int e = 0; e < kEnemyCount; ++e)
            for (int y = row(ey_[e] - half.y); y <= row(ey_[e] + half.y); ++y)
                for (int x = column(ex_[e] - half.x); x <= column(ex_[e] + half.x); ++x) ++cellStart_[y * kColumns + x + 1];
        for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
        items_.resize(cellStart_.back());
        cursor_.assign(cellStart_.begin(), cellStart_.end() - 1);
        for (int e = 0; e < kEnemyCount; ++e)
            for (int y = row(ey_[e] - half.y); y <= row(ey_[e] + half.y); ++y)
                for (int x = column(ex_[e] - half.x); x <= column(ex_[e] + half.x); ++x)
                    items_[cursor_[y * kColumns + x]++] = static_cast<uint8_t>(e);
    }

    // Every overlapping (bullet, enemy) pair as bullet << 8 | enemy, sorted.
    void findOverlaps() {
        const engine::Vec2 bh = kBulletSize * 0.5f, eh = kEnemySize * 0.5f;
        pairs_.clear();
        for (size_t i = 0; i < bx_.size(); ++i) {
            float x0 = bx_[i] - bh.x, x1 = bx_[i] + bh.x, y0 = by_[i] - bh.y, y1 = by_[i] + bh.y;
            size_t first = pairs_.size();
            for (int y = row(y0); y <= row(y1); ++y) {
                for (int x = column(x0); x <= column(x1); ++x) {
                    int cell = y * kColumns + x;
                    for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                        int e = items_[k];
                        if (!(x0 < ex_[e] + eh.x && ex_[e] - eh.x < x1 && y0 < ey_[e] + eh.y && ey_[e] - eh.y < y1)) continue;
                        uint32_t pair = static_cast<uint32_t>(i) << 8 | static_cast<uint32_t>(e);
                        // A bullet spanning two cells finds an enemy in both.
                        if (std::find(pairs_.begin() + first, pairs_.end(), pair) == pairs_.end()) pairs_.push_back(pair);
                    }
                }
            }
            std::sort(pairs_.begin() + first, pairs_.end());
        }
    }

    std::vector<float> bx_, by_;
    std::vector<float> ex_, ey_, direction_;
    std::vector<uint32_t> cellStart_, cursor_;
    std::vector<uint8_t> items_;
    std::vector<uint32_t> pairs_, previous_, enters_;
    long hits_ = 0;
};

}  // namespace stress
