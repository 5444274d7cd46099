// The boss list of the run and the body every boss template starts from.
#include "enemies/enemy.h"
#include "platform/animator.h"
#include "platform/content_root.h"
#include "scenes/gameplay_kit.h"
#include "scenes/gameplay_parts.h"

using namespace engine;

namespace scenes::gameplay {

// Gives a boss its inactive object, picture, hit box and Enemy data. Health is looked up under
// def.name, so t.bossTuning must be filled before this runs. The Animator is added without states;
// the caller fetches it and adds them.
GameObject& makeBossBody(World& world, const BossBodyDef& def, const Templates& t) {
    GameObject& b = templ(world, def.name, "Boss", kLayerEnemy);
    sprite(b, def.picture, def.size, 11);
    box(b, {def.size.x * 0.7f, def.size.y * 0.55f});
    auto& enemy = b.addComponent<Enemy>();
    enemy.isBoss = true;
    enemy.stats.MaxHealth = t.bossTuning.of(def.name).health;
    enemy.dieEffect = t.fx.bigExplosion;
    enemy.Coint = t.fx.coin;
    enemy.ranX = 1.5f;
    b.addComponent<Animator>();
    return b;
}

// Fills t.bosses under the same names the tuning file is asked for.
void makeBossTemplates(World& world, Templates& t) {
    const BossTuningResult tuned =
        loadBossTuning(contentPath("data/bosses.json"), {"BossCrab", "BossSpinner", "BossSlime", "BossNinja", "BossChaser"});
    for (const std::string& p : tuned.problems) world.log().write(p);
    // This has to come before the makers below, because makeBossBody reads health from
    // t.bossTuning.
    t.bossTuning = tuned.table;
    t.bosses["BossCrab"] = &makeBossCrab(world, t);
    t.bosses["BossSpinner"] = &makeBossSpinner(world, t);
    t.bosses["BossSlime"] = &makeBossSlime(world, t);
    t.bosses["BossNinja"] = &makeBossNinja(world, t);
    t.bosses["BossChaser"] = &makeBossChaser(world, t);
}

}  // namespace scenes::gameplay
