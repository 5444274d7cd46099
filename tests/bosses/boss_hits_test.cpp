// What takes the hero's hearts in a boss fight: for each heart the casual pilot loses, the
// enemy shots that were nearest the hero the frame before (kind, speed, heading, how far) and
// what the boss was doing. Disabled in the normal suite (a figure for tuning, not a rule); run
//   ./build/release/skyguard_tests --gtest_also_run_disabled_tests --gtest_filter='BossHits*'
// with BOSS_ONLY (default BossNinja,BossChaser), BOSS_STAGE (default 7), BOSS_GUN (default the
// stage's usual gun, 6 + stage) and BOSS_SEEDS (default 3).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "boss_fight.h"
#include "bosses/boss_cay.h"
#include "bosses/boss_five.h"
#include "player/air_controll.h"

namespace {

// Measures which shots stand behind the hearts lost in an automated boss fight and prints one line
// per loss plus a summary per seed. A callback passed to the fight takes a snapshot of the live
// enemy shots and the hero, and compares it with the snapshot kept from its previous call. When
// the lost-heart count has risen, it reports from the older snapshot, because the shot that hit
// may already be gone. The shot list and the object references kept beside it are filled in step,
// so an index means the same shot in both.
struct ShotSeen {
    std::string name;
    engine::Vec2 at, velocity;
};

// Text that is not a number becomes 0 through atoi, not the fallback, so callers that need at
// least 1 clamp the result.
int envOr(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

// The checks run in order and the first match wins: a BossFive that is in IntroTwo reports the
// pause even if isHurtReturn is set. A boss with neither component gives "?".
std::string bossMode(engine::GameObject* boss) {
    if (!boss) return "gone";
    if (const BossFive* b = boss->getComponent<BossFive>()) {
        if (!b->fireTwo) return b->FireRate < 1 ? "salvo thrown" : "throwing";
        if (b->IntroTwo) return "mode two pause";
        if (b->isHurtReturn) return "recall";
        return b->doneInit ? "path" : "posting";
    }
    if (const BossCay* b = boss->getComponent<BossCay>()) {
        if (!b->fireTwo) return "seekers";
        return b->IntroTwo ? "mode two pause" : "petal walls";
    }
    return "?";
}

// Prefers the anchor's first child, and uses the anchor's own position when it has no children.
engine::Vec2 heroAt() {
    AirControll* air = AirControll::instance;
    if (!air) return {};
    engine::GameObject& anchor = air->gameObject();
    return (anchor.childCount() > 0 ? anchor.child(0)->position() : anchor.position()).xy();
}

}  // namespace

TEST(BossHits, DISABLED_WhatTakesTheHearts) {
    const int stage = std::max(1, envOr("BOSS_STAGE", 7));
    // Follows the clamped stage: stage 7 gives gun 13, stage 3 gives gun 9. An explicit BOSS_GUN
    // is used unclamped.
    const int gun = envOr("BOSS_GUN", 6 + stage);
    const int seeds = std::max(1, envOr("BOSS_SEEDS", 3));
    const char* onlyText = std::getenv("BOSS_ONLY");
    const std::string only = onlyText ? onlyText : "BossNinja,BossChaser";
    std::printf("stage %d, gun %d; per heart lost: seconds into the fight, boss mode, hero, then the three nearest shots the frame before\n",
                stage, gun);
    for (const char* name : {"BossCrab", "BossSpinner", "BossSlime", "BossNinja", "BossChaser"}) {
        // A plain substring search, so the separator in BOSS_ONLY does not matter and fights run
        // in this list's order.
        if (only.find(name) == std::string::npos) continue;
        for (int seed = 1; seed <= seeds; ++seed) {
            BossFight fight(name, gun, static_cast<uint64_t>(seed), 4, 1, stage);
            ASSERT_TRUE(fight.ready()) << name;
            std::vector<ShotSeen> before, now;
            std::vector<engine::ObjectRef> keysBefore;
            engine::Vec2 heroBefore = heroAt();
            int lost = 0;
            int peak = 0;
            const bool beaten = fight.run([&] {
                now.clear();
                std::vector<engine::ObjectRef> keysNow;
                std::vector<engine::GameObject*> shots = fight.world().findAllWithTag("BulletBoss");
                for (engine::GameObject* f : fight.world().findAllWithTag("FireBall")) shots.push_back(f);  // the run's own, on some levels
                for (engine::GameObject* o : shots) {
                    if (!o || o->destroyPending()) continue;
                    ShotSeen s{o->name, o->position().xy(), {}};
                    // Speed comes from the move since the last snapshot times 60, which assumes 60
                    // callbacks a second: 0.1 units down in a frame is 6 units a second. A shot
                    // seen for the first time keeps zero velocity.
                    for (size_t i = 0; i < keysBefore.size(); ++i)
                        if (keysBefore[i].get() == o) s.velocity = (s.at - before[i].at) * 60.0f;
                    now.push_back(s);
                    keysNow.emplace_back(o);
                }
                peak = std::max(peak, static_cast<int>(now.size()));
                if (fight.livesLost() > lost) {
                    lost = fight.livesLost();
                    std::vector<ShotSeen> near = before;
                    std::sort(near.begin(), near.end(), [&](const ShotSeen& a, const ShotSeen& b) {
                        return engine::distance(a.at, heroBefore) < engine::distance(b.at, heroBefore);
                    });
                    std::printf("%s seed %d heart %d at %5.1f s, %s, hero (%.2f, %.2f), %zu shots:", name, seed, lost, fight.elapsed(),
                                bossMode(fight.boss()).c_str(), heroBefore.x, heroBefore.y, before.size());
                    for (size_t i = 0; i < std::min<size_t>(3, near.size()); ++i) {
                        const ShotSeen& s = near[i];
                        const engine::Vec2 d = s.at - heroBefore;
                        // Heading is in degrees from the positive x axis, so straight down prints
                        // -90. A shot without a velocity yet prints speed 0.
                        std::printf(" [%s %.2f away (%+.2f, %+.2f), speed %.1f heading %.0f]", s.name.c_str(), d.length(), d.x, d.y,
                                    s.velocity.length(), std::atan2(s.velocity.y, s.velocity.x) * 57.2958f);
                    }
                    std::printf("\n");
                    // Every heart is taken by something: a shot or the boss's body next to the hero.
                    float nearest = near.empty() ? 1e9f : engine::distance(near[0].at, heroBefore);
                    // The 1.2 stands for the boss's body around its centre: a centre 2.1 units
                    // away counts as 0.9 and passes the check below.
                    if (engine::GameObject* b = fight.boss()) nearest = std::min(nearest, engine::distance(b->position().xy(), heroBefore) - 1.2f);
                    EXPECT_LT(nearest, 1.0f) << name << " seed " << seed << ": a heart lost with nothing near the hero";
                }
                // Must stay after the report, which needs the previous frame's shots and hero
                // position.
                before = now;
                keysBefore = keysNow;
                heroBefore = heroAt();
            });
            std::printf("%s seed %d: %s after %.1f s, %d hearts lost, peak %d shots\n", name, seed,
                        beaten ? "beaten" : fight.fell() ? "fell" : "not beaten", fight.elapsed(), fight.livesLost(), peak);
        }
    }
}
