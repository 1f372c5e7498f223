// Decoding the game's UTF-8 strings into code points for the glyph atlas,
// and back for text the player types.
#pragma once

#include <string>
#include <string_view>

namespace tanglo {

class Utf8 {
public:
    // Invalid or cut-off sequences become U+FFFD each, so a bad byte from a
    // file shows as one mark instead of swallowing the text after it.
    static std::u32string Decode(std::string_view text);
    // Code points that are not Unicode scalar values become U+FFFD.
    static std::string Encode(std::u32string_view codepoints);
    static constexpr char32_t Replacement = 0xFFFD;
};

}  // namespace tanglo
