// Collects engine log lines while it lives and puts the previous sink back
// when it goes; tests read what was logged, the sim relays it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Debug.h"

namespace tanglo {

class DebugCapture {
public:
    struct Line {
        Debug::Level level;
        std::string text;
    };

    DebugCapture();
    ~DebugCapture();
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;

    const std::vector<Line>& lines() const { return _lines; }
    // Lines of one level, in order.
    std::vector<std::string> Texts(Debug::Level level) const;
    // Whether any line of the level contains `part`.
    bool Contains(Debug::Level level, const std::string& part) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Debug::Sink _previous;
};

}  // namespace tanglo
