// The two modes that need no window: the JSON-lines sim and the demo that
// plays every shipped board. Both `tanglo` and the headless `tanglo-sim`
// run them, so scripts and tests get the same answers from either.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace tanglo::HeadlessModes {

// Answers each line of `in` with one JSON line on `out` until `in` ends.
// With `dataDir` the game's preferences live in that folder (made when
// missing) and are saved at the end of every frame that changed one; 2 when
// the folder cannot be used.
int RunSim(std::istream& in, std::ostream& out, std::ostream& err,
           const std::optional<std::filesystem::path>& dataDir = std::nullopt);
// Plays every board in assets/levels with its stored solution; 0 when all
// were won.
int RunDemo(std::ostream& out, std::ostream& err);

}  // namespace tanglo::HeadlessModes
