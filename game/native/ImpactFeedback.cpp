/*
 * Turns an impact strength into the fixed word recorded with its haptic event, and an unlisted
 * value into "Unknown".
 */
#include "game/native/ImpactFeedback.h"

namespace tanglo {

const char* ImpactFeedbackName(ImpactFeedback feedback) {
    switch (feedback) {
        case ImpactFeedback::Light:
            return "Light";
        case ImpactFeedback::Medium:
            return "Medium";
        case ImpactFeedback::Heavy:
            return "Heavy";
    }
    return "Unknown";
}

}  // namespace tanglo
