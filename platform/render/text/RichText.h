// The inline markup rich labels read: <color=#RRGGBB[AA]> or a colour name,
// <size=N> in the label's units, <b> and <i>, each closed by its </tag>.
// A tag it does not know shows as written, so a typo in a text is visible
// instead of silently eating the line; a tag never closed lasts to the end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace tanglo {

struct TextRun {
    std::u32string text;
    std::optional<Color> color;  // none: the label's colour
    std::optional<float> size;   // none: the label's size
    bool bold = false;
    bool italic = false;
};

class RichText {
public:
    // Splits into runs of equal style. With `rich` false the whole text is
    // one plain run.
    static std::vector<TextRun> Parse(std::string_view utf8, bool rich);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or one of the common colour names.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace tanglo
