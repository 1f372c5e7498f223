// Numbers to and from text the same way on every compiler: the shortest
// text that reads back as the same value, and a strict parse. The
// browser's C++ library has no floating-point std::to_chars/from_chars.
#pragma once

#include <string>
#include <string_view>

namespace tanglo {

class NumberText {
public:
    // 9, 2.5, 1e+300, inf, nan.
    static std::string Shortest(double value);
    static std::string Shortest(float value);
    // The whole text must be one decimal number ("12", "-0.5", "1e3"); no
    // spaces, signs other than a leading minus, hex, inf or nan.
    static bool Parse(std::string_view text, float& out);
};

}  // namespace tanglo
