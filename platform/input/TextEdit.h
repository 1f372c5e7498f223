// One piece of typing for the focused text field: committed text (keys or
// the IME's finished word), a backspace, or the enter key. Kept in the
// order they happened, so "ab", backspace, "c" gives "ac".
#pragma once

#include <string>

namespace tanglo {

struct TextEdit {
    enum class Kind { Text, Backspace, Submit };
    Kind kind = Kind::Text;
    std::string text;  // UTF-8, Kind::Text only
};

}  // namespace tanglo
