#include "app/SimScript.h"

namespace tanglo {

bool SimScript::IsNote(std::string_view line) {
    // '\r' too: scripts saved on Windows end every line with one.
    const size_t first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

}  // namespace tanglo
