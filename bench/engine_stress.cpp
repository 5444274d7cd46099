// Engine stress: bullets streaming up through a grid of enemies, on the real frame loop, beside
// the same workload written by hand (engine_stress_workload.h describes it). The hand-written
// loop is the yardstick: the engine's cost is read as a ratio to it, measured in the same run.
// Both must count the same hits, or the comparison is not of the same work and the run fails.
//
// Usage: engine_stress [N...]   (default 1000 4000 8000)
//   -> n=N engine_ms=X reference_ms=Y ratio=X/Y hits=H     (milliseconds per 0.02 s step)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine_stress_reference.h"
#include "engine_stress_workload.h"
#include "platform/box_collider.h"
#include "platform/physics_system.h"
#include "platform/rigidbody.h"
#include "platform/world.h"

using namespace engine;

namespace {

long gHits = 0;

struct BulletMover : Behaviour<BulletMover> {
    void fixedUpdate() override {
        GameObject& o = gameObject();
        if (o.localPosition.y > stress::kWrapAbove) o.localPosition.y = stress::kBottom;
    }
    void onTriggerEnter(GameObject& other) override {
        if (other.compareTag("Enemy")) gameObject().localPosition.y = stress::kBottom;
    }
};

struct EnemyMover : Behaviour<EnemyMover> {
    float direction = 1;
    long hits = 0;
    void fixedUpdate() override { stress::sweep(gameObject().localPosition.x, direction); }
    void onTriggerEnter(GameObject& other) override {
        if (other.compareTag("Bullet")) {
            ++hits;
            ++gHits;
        }
    }
};

stress::Result runEngine(int n) {
    World world;
    auto& physics = world.addSystem<PhysicsSystem>();
    PhysicsLayers& layers = physics.layers();
    layers.setName(8, "PlayerBullet");
    layers.setName(9, "Enemy");
    const int bulletLayer = layers.nameToLayer("PlayerBullet");
    const int enemyLayer = layers.nameToLayer("Enemy");
    layers.setCollision(bulletLayer, bulletLayer, false);
    layers.setCollision(enemyLayer, enemyLayer, false);

    for (Vec2 start : stress::bulletStarts(n)) {
        GameObject& b = world.create("bullet");
        b.tag = "Bullet";
        b.layer = bulletLayer;
        b.localPosition = {start.x, start.y, 0};
        b.addComponent<BulletMover>();
        auto& rb = b.addComponent<Rigidbody2D>();
        rb.setGravityScale(0);
        rb.setVelocity({0, stress::kBulletSpeed});
        b.addComponent<BoxCollider2D>().size = stress::kBulletSize;
    }
    for (int i = 0; i < stress::kEnemyCount; ++i) {
        GameObject& e = world.create("enemy");
        e.tag = "Enemy";
        e.layer = enemyLayer;
        Vec2 start = stress::enemyStart(i);
        e.localPosition = {start.x, start.y, 0};
        e.addComponent<EnemyMover>();
        e.addComponent<BoxCollider2D>().size = stress::kEnemySize;
    }

    for (int i = 0; i < stress::kWarmupSteps; ++i) world.frame(stress::kStep);
    gHits = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < stress::kTimedSteps; ++i) world.frame(stress::kStep);
    auto t1 = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(t1 - t0).count() / stress::kTimedSteps, gHits};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {1000, 4000, 8000};
    for (int n : sizes) {
        if (n <= 0) {
            std::fprintf(stderr, "usage: engine_stress [N...]\n");
            return 2;
        }
    }
    bool agreed = true;
    for (int n : sizes) {
        stress::Result engine = runEngine(n);
        stress::Result reference = stress::ReferenceLoop(n).run();
        std::printf("n=%d engine_ms=%.3f reference_ms=%.3f ratio=%.2f hits=%ld\n", n, engine.msPerStep, reference.msPerStep,
                    engine.msPerStep / reference.msPerStep, engine.hits);
        if (engine.hits != reference.hits) {
            std::printf("  hits differ: engine %ld, reference %ld\n", engine.hits, reference.hits);
            agreed = false;
        }
        std::fflush(stdout);
    }
    return agreed ? 0 : 1;
}
