/*
 * Scrolls two strips along their own up axis and sends a strip that has passed the end back to the
 * start position saved for strip 1. Child order matters when moving down: child 0 is the leading
 * strip that child 1 is lined up with.
 */
#include "run/warning_loop.h"

#include "platform/camera.h"
#include "platform/world.h"
#include "run/bg_loop.h"

using namespace engine;

void WarningLoop::start() {
    if (auto* s = background[0].get()) bgPOS = s->position();
    if (auto* s = background[1].get()) bgPOS1 = s->position();
}

void WarningLoop::update() {
    const float dt = world().time().frameDelta;
    const float step = isMoveDown ? Speed * dt : -Speed * dt;
    for (auto& strip : background)
        if (auto* o = strip.get()) {
            Vec2 d = rotate({0, step}, o->rotation());
            o->translate({d.x, d.y, 0});
        }
    GameObject& self = gameObject();
    GameObject* c0 = self.child(0);
    GameObject* c1 = self.child(1);
    if (c0 && c1) Distance = distance(c1->position(), c0->position());
    if (!isMoveDown) {
        if (c0 && c1 && Distance > kStripLength) {
            Vec2 up = c1->up();
            // Closes a gap wider than one strip length by putting child 1 exactly 9.95 units below
            // child 0, measured along child 1's up axis.
            c1->setPosition(c0->position() - Vec3{up.x, up.y, 0} * kStripLength);
        }
        Camera* cam = Camera::main();
        if (!cam) return;
        for (auto& strip : background)
            if (auto* o = strip.get(); o && cam->worldToViewport(o->position()).y <= 0) {
                o->setPosition(bgPOS1);
                // As first child, the moved strip is c0 in the next frame, and the other one is
                // then lined up below it.
                makeFirstChild(self, o);
            }
    } else {
        for (int i = 0; i < 2; ++i)
            if (auto* o = background[i].get(); o && o->localPosition.y >= kUpwardReset) {
                o->setPosition(bgPOS1);
                makeFirstChild(self, o);
                world().log().write(i == 0 ? "BG1" : "BG2");
            }
    }
}
