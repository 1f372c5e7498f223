// What a line of sim commands is: `tanglo sim` on stdin and the scripts of
// `tanglo --screenshot` read the same files, so both skip the same lines.
#pragma once

#include <string_view>

namespace tanglo {

class SimScript {
public:
    // True for a blank line or one whose first non-blank character is '#':
    // such lines are notes for people and get no answer.
    static bool IsNote(std::string_view line);
};

}  // namespace tanglo
