// The look the secondary screens share: a dimmed backdrop that keeps
// touches off the board, a white card with a title, and the game's pill
// buttons, so the settings, exit, notice and rate screens read as one set.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/ui/UIFactory.h"

namespace tanglo {

class ScreenKit {
public:
    static constexpr uint32_t Ink = 0x33385CFF;
    static constexpr uint32_t SoftInk = 0x7A809CFF;
    static constexpr uint32_t Green = 0x4CD964FF;
    static constexpr uint32_t Coral = 0xFF6B6BFF;
    static constexpr uint32_t Mist = 0xE9EEF6FF;
    static constexpr uint32_t Dim = 0x0E1222B0;

    // A full-screen dark layer that catches every touch under the card.
    static Image& Backdrop(Node& parent, uint32_t color = Dim);
    // A rounded white card centred at `position`, with a title near its top.
    static Node& Card(Node& parent, const std::string& name, Vector2 position, Vector2 size,
                      const std::string& title);
    // A rounded button with a centred white label.
    static Button& PillButton(Node& parent, const std::string& name, const UIPlace& place,
                              const std::string& label, uint32_t color, int fontSize = 58);
    // A round close button with a cross.
    static Button& CloseButton(Node& parent, const std::string& name, const UIPlace& place);
};

}  // namespace tanglo
