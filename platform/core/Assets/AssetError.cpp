/*
 * Joins file, field and problem into the what() text, leaving out the separator for an empty part,
 * and keeps all three for the getters.
 */
#include "platform/core/Assets/AssetError.h"

namespace tanglo {

// The base is built first, so Compose reads the strings before they are moved.
AssetError::AssetError(std::string file, std::string field, std::string problem)
    : std::runtime_error(Compose(file, field, problem)),
      _file(std::move(file)),
      _field(std::move(field)),
      _problem(std::move(problem)) {}

std::string AssetError::Compose(const std::string& file, const std::string& field,
                                const std::string& problem) {
    std::string out = file;
    if (!field.empty()) out += (out.empty() ? "" : ": ") + field;
    if (!problem.empty()) out += (out.empty() ? "" : ": ") + problem;
    return out;
}

}  // namespace tanglo
