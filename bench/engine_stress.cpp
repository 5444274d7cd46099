// Engine stress: bullets streaming up through a grid of enemies, on the real frame loop.
//
// Playfield x in [-2.8, 2.8], y in [-5, 5]. N bullets (0.1 x 0.2 trigger and a body, seeded
// random start points) move up at 12 units/s and wrap from past y = 5.5 to y = -5. 200 enemies
// (0.5 x 0.5 triggers, no body) in 20 columns x 10 rows sweep sideways at 1.5 units/s, turning
// past x = +-2.6. A bullet entering an enemy counts one hit for that enemy and goes back to
// y = -5 as a pooled bullet would. Bullets never meet bullets, nor enemies enemies.
// Frames of 0.02 s (one physics step each); 1 s of warm-up, then 500 timed frames.
// Hits are those of the timed 10 s.
//
// Usage: engine_stress N   ->   n=N ms_per_step=X hits=H
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/box_collider.h"
#include "platform/physics_system.h"
#include "platform/rigidbody.h"
#include "platform/world.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.02f;
constexpr int kWarmupFrames = 50;
constexpr int kTimedFrames = 500;
constexpr float kBottom = -5.0f;
constexpr float kWrapAbove = 5.5f;

long gHits = 0;

struct BulletMover : Behaviour<BulletMover> {
    void fixedUpdate() override {
        GameObject& o = gameObject();
        if (o.localPosition.y > kWrapAbove) o.localPosition.y = kBottom;
    }
    void onTriggerEnter(GameObject& other) override {
        if (other.compareTag("Enemy")) gameObject().localPosition.y = kBottom;
    }
};

struct EnemyMover : Behaviour<EnemyMover> {
    float direction = 1;
    long hits = 0;
    void fixedUpdate() override {
        GameObject& o = gameObject();
        o.localPosition.x += direction * 1.5f * kFrame;
        if (o.localPosition.x > 2.6f) direction = -1;
        if (o.localPosition.x < -2.6f) direction = 1;
    }
    void onTriggerEnter(GameObject& other) override {
        if (other.compareTag("Bullet")) {
            ++hits;
            ++gHits;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    int n = argc > 1 ? std::atoi(argv[1]) : 4000;
    if (n <= 0) {
        std::fprintf(stderr, "usage: engine_stress N\n");
        return 2;
    }
    World world;
    world.random().reseed(20240611);
    auto& physics = world.addSystem<PhysicsSystem>();
    PhysicsLayers& layers = physics.layers();
    layers.setName(8, "PlayerBullet");
    layers.setName(9, "Enemy");
    const int bulletLayer = layers.nameToLayer("PlayerBullet");
    const int enemyLayer = layers.nameToLayer("Enemy");
    layers.setCollision(bulletLayer, bulletLayer, false);
    layers.setCollision(enemyLayer, enemyLayer, false);

    for (int i = 0; i < n; ++i) {
        GameObject& b = world.create("bullet");
        b.tag = "Bullet";
        b.layer = bulletLayer;
        b.localPosition = {world.random().range(-2.8f, 2.8f), world.random().range(-5.0f, 5.0f), 0};
        b.addComponent<BulletMover>();
        auto& rb = b.addComponent<Rigidbody2D>();
        rb.setGravityScale(0);
        rb.setVelocity({0, 12});
        b.addComponent<BoxCollider2D>().size = {0.1f, 0.2f};
    }
    for (int i = 0; i < 200; ++i) {
        GameObject& e = world.create("enemy");
        e.tag = "Enemy";
        e.layer = enemyLayer;
        e.localPosition = {-2.5f + static_cast<float>(i % 20) * 0.26f, -0.5f - static_cast<float>(i / 20) * 0.4f, 0};
        e.addComponent<EnemyMover>();
        e.addComponent<BoxCollider2D>().size = {0.5f, 0.5f};
    }

    for (int i = 0; i < kWarmupFrames; ++i) world.frame(kFrame);
    gHits = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kTimedFrames; ++i) world.frame(kFrame);
    auto t1 = std::chrono::steady_clock::now();
    double ms = std::chrono::duration<double, std::milli>(t1 - t0).count() / kTimedFrames;
    std::printf("n=%d ms_per_step=%.3f hits=%ld\n", n, ms, gHits);
    return 0;
}
