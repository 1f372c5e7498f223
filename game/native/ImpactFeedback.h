// How strong a tap-like haptic should feel.
#pragma once

namespace tanglo {

enum class ImpactFeedback : int { Light = 0, Medium = 1, Heavy = 2 };

// "Light", "Medium", "Heavy"; "Unknown" for anything else.
const char* ImpactFeedbackName(ImpactFeedback feedback);

}  // namespace tanglo
