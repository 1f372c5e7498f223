/*
 * Maps a picture's name to the id the shape program switches on, through one fixed table in which
 * several names may share an id.
 */
#include "platform/backend/gles/ShapeLibrary.h"

#include <map>

namespace tanglo {

// The match is exact, including case. UiPass asks here before looking for a texture, so a sprite
// named like a shape is drawn as that shape. The negative ids have no names and cannot be found.
std::optional<int> ShapeLibrary::Find(const std::string& name) {
    static const std::map<std::string, int> kNames = {
        {"rect", Rect},
        {"roundedRect", RoundedRect},
        {"circle", Circle},
        {"ring", Ring},
        {"star", Star},
        {"gem", Gem},
        {"hand", Hand},
        {"video", Video},
        {"retry", Retry},
        {"check", Check},
        {"cross", Cross},
        {"close", Cross},
        {"play", Play},
        {"arrow", Arrow},
        {"gear", Gear},
        {"settings", Gear},
        {"lock", Lock},
        {"heart", Heart},
        {"gift", Gift},
        {"pill", Pill},
        {"triangle", Triangle},
        {"vibrate", Vibrate},
        {"speaker", Speaker},
        {"sparkle", Sparkle},
        {"shine", Shine},
        {"crown", Crown},
        {"coin", Coin},
        {"glow", Glow},
        {"confetti", Rect},
        {"handPressed", HandPressed},
    };
    auto it = kNames.find(name);
    if (it == kNames.end()) return std::nullopt;
    return it->second;
}

}  // namespace tanglo
