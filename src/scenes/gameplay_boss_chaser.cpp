// The BossChaser template. Until its boss class lands it only hovers and sways.
#include "platform/animator.h"
#include "scenes/gameplay_components.h"
#include "scenes/gameplay_parts.h"

using namespace engine;

namespace scenes::gameplay {

GameObject& makeBossChaser(World& world, Templates& t) {
    GameObject& b = makeBossBody(world, "BossChaser", "boss_5", {2.6f, 2.6f}, t);
    b.addComponent<BossPatrol>();
    AnimationState hover{"Hover", {}, true, {}};
    hover.clip.scale = {{0, {1, 1}}, {0.8f, {1.03f, 0.97f}}, {1.6f, {1, 1}}};
    b.getComponent<Animator>()->addState(hover);
    return b;
}

}  // namespace scenes::gameplay
