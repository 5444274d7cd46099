/*
 * Spawns at most one pooled after-image a frame; the countdown stands still while either flag is
 * off.
 */
#include "player/echo_effect.h"

#include "platform/sprite_renderer.h"
#include "platform/world.h"

using namespace engine;

void EchoEffect::update() {
    if (!isEqual || !startEcho) return;
    if (timeBtwSpawns > 0) {
        timeBtwSpawns -= world().time().frameDelta;
        return;
    }
    if (GameObject* templ = echo.get()) {
        GameObject& image = world().pool().spawn(*templ, gameObject().position(), q);
        if (auto* s = image.getComponent<SpriteRenderer>()) s->color = colors::white.withAlpha(startSigning ? 1.0f : 0.5f);
        world().pool().despawn(&image, timeToDestroy);
    }
    // Overshoot is dropped: 0.05 s with 0.02 s frames spawns on every fourth frame.
    timeBtwSpawns = startTimetBtwSpawns;
}
