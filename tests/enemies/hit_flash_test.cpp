// Under a steady stream of darts a small enemy flashes white on its hits, while a boss or a
// large enemy shows a short pale tint at a limited rate: its art stays readable for most of
// the fight, and fewer, paler flashes with the flash limit on.
#include "enemies/enemy.h"
#include "platform/sprite_renderer.h"
#include "progress/game_data.h"
#include "../run/run_fixture.h"

using namespace engine;

namespace {

class HitFlashTest : public RunFixture {
protected:
    struct Seen {
        float litShare;     // of the frames with any flash on the sprite
        int flashes;        // times it lit up from dark
        float brightest;
    };
    // Ten hits a second for three seconds, as a level-1 gun's stream lands.
    Seen underFire(float spriteSize, bool boss) {
        GameObject& o = world->create("Target");
        o.tag = boss ? "Boss" : "Enemy";
        auto& sprite = o.addComponent<SpriteRenderer>();
        sprite.size = {spriteSize, spriteSize};
        auto& e = o.addComponent<Enemy>();
        e.isBoss = boss;
        e.stats.MaxHealth = 1000000;
        frames(1);
        Seen seen{0, 0, 0};
        int lit = 0;
        bool wasLit = false;
        const int total = 180;
        for (int i = 0; i < total; ++i) {
            if (i % 6 == 0) e.DamagePlayer(1);
            frames(1);
            const bool on = sprite.flash > 0;
            lit += on;
            seen.flashes += on && !wasLit;
            seen.brightest = std::max(seen.brightest, sprite.flash);
            wasLit = on;
        }
        seen.litShare = static_cast<float>(lit) / total;
        return seen;
    }
};

TEST_F(HitFlashTest, ALargeTargetFlashesShortPaleAndAtALimitedRate) {
    const struct {
        const char* target;
        float size;
        bool boss;
        bool flashLimit;
        float maxLitShare, maxBrightness;
        int maxFlashes;
    } cases[] = {
        {"a boss", 3.2f, true, false, 0.3f, 0.4f, 13},
        {"the Carrier", 1.25f, false, false, 0.3f, 0.4f, 13},
        {"a boss, flash limit on", 3.2f, true, true, 0.15f, 0.25f, 7},
    };
    for (const auto& c : cases) {
        launch(1);
        frames(1);
        GameData::Instance->SetFlashLimit(c.flashLimit);
        const Seen seen = underFire(c.size, c.boss);
        EXPECT_LE(seen.litShare, c.maxLitShare) << c.target;
        EXPECT_LE(seen.brightest, c.maxBrightness) << c.target;
        EXPECT_LE(seen.flashes, c.maxFlashes) << c.target;
        EXPECT_GE(seen.flashes, c.maxFlashes / 2) << c.target << ": a hit still shows";
    }
}

TEST_F(HitFlashTest, ASmallEnemyFlashesWhiteOnItsHits) {
    launch(1);
    frames(1);
    const Seen seen = underFire(0.95f, false);
    EXPECT_GT(seen.brightest, 0.85f);
    EXPECT_GE(seen.flashes, 25) << "each of the 30 hits lights it";
}

}  // namespace
