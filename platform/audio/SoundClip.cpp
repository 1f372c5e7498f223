/*
 * Finds a clip's loudest absolute sample; an empty clip gives 0.
 */
#include "platform/audio/SoundClip.h"

#include <cmath>

namespace tanglo {

float SoundClip::Peak() const {
    float peak = 0.f;
    for (float s : samples) peak = std::fmax(peak, std::fabs(s));
    return peak;
}

}  // namespace tanglo
