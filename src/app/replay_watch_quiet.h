// While a second copy of the game plays a replay in its own window, the hidden game behind it
// must not go on playing its music over the replay's: its master goes silent for the watch and
// comes back as it was (still silent when the window had lost focus before).
#pragma once

#include <utility>

#include "platform/audio_system.h"

namespace app {

template <class Watch>
auto whileQuiet(engine::AudioSystem* audio, Watch&& watch) {
    const bool wasMuted = audio && audio->masterMute();
    if (audio) audio->setMasterMute(true);
    struct Restore {
        engine::AudioSystem* audio;
        bool muted;
        ~Restore() {
            if (audio) audio->setMasterMute(muted);
        }
    } restore{audio, wasMuted};
    return std::forward<Watch>(watch)();
}

}  // namespace app
