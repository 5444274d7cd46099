/*
 * Finds a clip's largest sample magnitude; an empty clip gives 0.
 */
#include "platform/audio_clip.h"

#include <cmath>

namespace engine {

float AudioClip::peak() const {
    float p = 0;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

}  // namespace engine
