// The results firework over the opened gift box.
#include <string>

#include "platform/particle_system.h"
#include "scenes/gameplay_kit.h"
#include "scenes/gameplay_parts.h"

using namespace engine;

namespace scenes::gameplay {

// Builds one inactive template holding four shells, each a spark burst with a flare child, so that
// activating a copy plays the whole display. A table gives each shell its place, delay and
// colours, and the loop turns each row into two particle systems. Nothing has to trigger the
// shells one by one, because the delay is written into the burst time of both systems, which also
// keeps a flare in step with its sparks.
GameObject& makeFirework(World& world) {
    GameObject& fx = templ(world, "Firework");
    struct Shell {
        Vec2 at;
        float delay;
        const char* core;
        const char* tail;
    };
    // Placed about the gift box, which sits 1.6 units below the middle of the screen.
    const Shell shells[] = {{{0, -1.1f}, 0, "#fff6c0", "#ff3da800"},
                            {{-1.6f, -0.3f}, 0.25f, "#c8fbff", "#3ad8ff00"},
                            {{1.6f, -0.6f}, 0.5f, "#eaffc8", "#7cff4a00"},
                            {{0.2f, 0.4f}, 0.75f, "#ffd6f4", "#b44aff00"}};
    int i = 0;
    for (const Shell& s : shells) {
        GameObject& shell = world.create("Shell" + std::to_string(i++), &fx);
        shell.localPosition = {s.at.x, s.at.y, 0};
        auto& sparks = shell.addComponent<ParticleSystem>();
        sparks.sprite = "fx_spark";
        sparks.looping = false;
        // Has to outlast the latest delay: the last shell fires at 0.75 s, well inside these 2 s.
        sparks.duration = 2;
        sparks.rateOverTime = 0;
        sparks.bursts = {{s.delay, 60}};
        sparks.startLifetime = {0.8f, 1.3f};
        sparks.startSpeed = {3.0f, 5.5f};
        sparks.startSize = {0.2f, 0.38f};
        sparks.gravity = {0, -3};
        sparks.drag = 1.6f;
        sparks.colorStart = Color::hex(s.core);
        sparks.colorEnd = Color::hex(s.tail);
        sparks.sizeEnd = 0.4f;
        sparks.drawOverUi = true;
        sparks.layer = 120;
        auto& flare = addGlow(world.create("Flare", &shell), {.picture = "fx_firework_burst",
                                                               .lifetime = 0.5f,
                                                               .size = 1.8f,
                                                               .sizeStart = 0.3f,
                                                               .sizeEnd = 1.3f,
                                                               .to = Color::hex(s.tail),
                                                               .layer = 121});
        flare.duration = 2;
        // addGlow puts its burst at time 0, so it is replaced here; the third shell's flare then
        // opens at 0.5 s together with its sparks.
        flare.bursts = {{s.delay, 1}};
        flare.startRotation = {0, 90};
        flare.drawOverUi = true;
    }
    return fx;
}

}  // namespace scenes::gameplay
