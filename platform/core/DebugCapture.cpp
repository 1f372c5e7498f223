/*
 * Swaps in a sink that appends to _lines and puts the previous one back at destruction, so nested
 * captures must end in reverse order.
 */
#include "platform/core/DebugCapture.h"

#include <utility>

namespace tanglo {

DebugCapture::DebugCapture() {
    _previous = Debug::SetSink([this](Debug::Level level, const std::string& text) {
        _lines.push_back({level, text});
    });
}

DebugCapture::~DebugCapture() {
    Debug::SetSink(std::move(_previous));
}

std::vector<std::string> DebugCapture::Texts(Debug::Level level) const {
    std::vector<std::string> out;
    for (auto& l : _lines)
        if (l.level == level) out.push_back(l.text);
    return out;
}

// The match is case-sensitive, and an empty part matches any line of the level.
bool DebugCapture::Contains(Debug::Level level, const std::string& part) const {
    for (auto& l : _lines)
        if (l.level == level && l.text.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace tanglo
