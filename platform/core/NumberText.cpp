/*
 * Finds the shortest text for a float or double and parses text into finite floats. Both Shortest
 * overloads share one template and pass it the C reader of their own precision, so a float only
 * has to survive a float round trip. Parse filters characters first, then leaves the grammar to
 * strtof.
 */
#include "platform/core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tanglo {

namespace {

// As std::to_chars without a format: the fewest significant digits that
// read back exactly, written fixed or scientific, whichever is shorter
// (fixed on a tie): 30, 2.5, 1e+300, 2.5e-07.
template <class T>
std::string ShortestOf(T value, T (*read)(const char*, char**)) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const double v = static_cast<double>(value);
    char sci[48];
    int digits = 1;
    // Seventeen significant digits identify any double, so a match comes by then. 2.5 fails with
    // one digit and stops at two, as "2.5e+00".
    for (; digits <= 17; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, v);
        if (read(sci, nullptr) == value) break;
    }
    const char* e = std::strchr(sci, 'e');
    int exponent = e ? std::atoi(e + 1) : 0;
    // For 2.5e-07, digits is 2 and exponent -7, giving 8 decimals: "0.00000025" is longer than
    // "2.5e-07", so the scientific form wins.
    int decimals = std::max(0, digits - 1 - exponent);
    char fixed[400];
    std::snprintf(fixed, sizeof fixed, "%.*f", decimals, v);
    return std::strlen(fixed) <= std::strlen(sci) ? fixed : sci;
}

}  // namespace

std::string NumberText::Shortest(double value) {
    return ShortestOf<double>(value, std::strtod);
}

std::string NumberText::Shortest(float value) {
    return ShortestOf<float>(value, std::strtof);
}

bool NumberText::Parse(std::string_view text, float& out) {
    if (text.empty() || text.size() > 64) return false;
    bool digit = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '-' && (i == 0 || text[i - 1] == 'e' || text[i - 1] == 'E'))
            continue;
        else if (c == '+' && i > 0 && (text[i - 1] == 'e' || text[i - 1] == 'E'))
            continue;
        else if (c != '.' && c != 'e' && c != 'E')
            return false;
    }
    if (!digit) return false;
    std::string s(text);
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // Stopping early means bad grammar, as in "1e" or "1.2.3"; "1e999" overflows and is refused
    // too. out is written only on success.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace tanglo
