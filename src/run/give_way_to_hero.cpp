#include "run/give_way_to_hero.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/canvas_mapping.h"
#include "platform/ui_rect.h"
#include "platform/world.h"

using namespace engine;

bool GiveWayToHero::touches(const Rect& box, Vec2 point, float radius) {
    Vec2 nearest{std::clamp(point.x, box.min.x, box.max.x), std::clamp(point.y, box.min.y, box.max.y)};
    Vec2 d = point - nearest;
    return d.x * d.x + d.y * d.y <= radius * radius;
}

void GiveWayToHero::lateUpdate() {
    bool under = false;
    GameObject* hero = world().findWithTag("Player");
    Camera* cam = Camera::main();
    if (hero && cam && hero->activeInHierarchy()) {
        const Screen& s = world().screen();
        Vec2 pixel = cam->worldToScreen(hero->position());
        Vec2 canvasPoint = CanvasMapping::forScreen(s.width, s.height).toCanvas(CanvasMapping::screenFromInput(pixel, s.height));
        under = touches(UiRect::frameOf(gameObject()).rect(), canvasPoint, heroRadius);
    }
    // Real time: the run slows down after the last life, the fade should not.
    float step = fadePerSecond * world().time().unscaledDelta;
    alpha_ = under ? std::max(fadedAlpha, alpha_ - step) : std::min(1.0f, alpha_ + step);
}
