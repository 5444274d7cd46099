/*
 * Every late frame compares the control's canvas frame with the hero and, if yieldToEnemies is
 * set, with objects on the enemy layers. The answer only resets or advances clearFor_, and that
 * timer decides whether alpha_ falls or climbs; subtreeTint then passes alpha_ to the UI. The hero
 * is tested in canvas pixels and enemies in world units, so the two tests convert in opposite
 * directions.
 */
#include "run/give_way_to_hero.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/canvas_mapping.h"
#include "platform/physics_system.h"
#include "platform/ui_rect.h"
#include "platform/world.h"

using namespace engine;

// A point inside the box clamps to itself and so touches at distance 0. For a box edge at x = 100,
// a point 30 to its right touches with radius 30, since 900 <= 900.
bool GiveWayToHero::touches(const Rect& box, Vec2 point, float radius) {
    Vec2 nearest{std::clamp(point.x, box.min.x, box.max.x), std::clamp(point.y, box.min.y, box.max.y)};
    Vec2 d = point - nearest;
    return d.x * d.x + d.y * d.y <= radius * radius;
}

bool GiveWayToHero::heroUnder(const Rect& box) const {
    GameObject* hero = world().findWithTag("Player");
    Camera* cam = Camera::main();
    if (!hero || !cam || !hero->activeInHierarchy()) return false;
    const Screen& s = world().screen();
    Vec2 pixel = cam->worldToScreen(hero->position());
    Vec2 canvasPoint = CanvasMapping::forScreen(s.width, s.height).toCanvas(CanvasMapping::screenFromInput(pixel, s.height));
    return touches(box, canvasPoint, heroRadius);
}

bool GiveWayToHero::enemyUnder(const Rect& box) const {
    auto* physics = world().system<PhysicsSystem>();
    Camera* cam = Camera::main();
    if (!physics || !cam) return false;
    const uint32_t mask = physics->layers().layerMask({"EnemyBullet", "Enemy"});
    if (!mask) return false;
    // The control's canvas box as a world box: two opposite corners through the screen.
    const Screen& s = world().screen();
    const CanvasMapping m = CanvasMapping::forScreen(s.width, s.height);
    const Vec3 a = cam->screenToWorld(CanvasMapping::screenFromInput(m.toScreen(box.min), s.height));
    const Vec3 b = cam->screenToWorld(CanvasMapping::screenFromInput(m.toScreen(box.max), s.height));
    // Converting may swap which corner is lower, so the minima and maxima are taken again.
    const Rect area{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    return !physics->overlapBox(area, mask).empty();
}

void GiveWayToHero::lateUpdate() {
    const Rect box = UiRect::frameOf(gameObject()).rect();
    const bool under = heroUnder(box) || (yieldToEnemies && enemyUnder(box));
    // Real time: the run slows down after the last life, the fade should not.
    const float dt = world().time().unscaledDelta;
    // Starts at 1e9, past any hold, so a new control begins opaque.
    clearFor_ = under ? 0 : clearFor_ + dt;
    if (clearFor_ <= holdSeconds)
        alpha_ = std::max(fadedAlpha, alpha_ - fadePerSecond * dt);
    else
        alpha_ = std::min(1.0f, alpha_ + returnPerSecond * dt);
}
