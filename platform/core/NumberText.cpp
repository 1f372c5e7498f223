#include "platform/core/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tanglo {

namespace {

template <class T>
std::string ShortestOf(T value, T (*read)(const char*, char**)) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buf[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (read(buf, nullptr) == value) break;
    }
    return buf;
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
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace tanglo
