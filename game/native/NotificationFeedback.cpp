/*
 * Turns a notification outcome into the fixed word recorded with its haptic event; a value cast
 * from outside the enum gives "Unknown".
 */
#include "game/native/NotificationFeedback.h"

namespace tanglo {

const char* NotificationFeedbackName(NotificationFeedback feedback) {
    switch (feedback) {
        case NotificationFeedback::Success:
            return "Success";
        case NotificationFeedback::Warning:
            return "Warning";
        case NotificationFeedback::Error:
            return "Error";
    }
    return "Unknown";
}

}  // namespace tanglo
