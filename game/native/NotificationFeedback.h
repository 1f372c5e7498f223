// The outcome a notification haptic stands for.
#pragma once

namespace tanglo {

enum class NotificationFeedback : int { Success = 0, Warning = 1, Error = 2 };

// "Success", "Warning", "Error"; "Unknown" for anything else.
const char* NotificationFeedbackName(NotificationFeedback feedback);

}  // namespace tanglo
