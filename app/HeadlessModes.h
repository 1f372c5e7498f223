// The two modes that need no window: the JSON-lines sim and the demo that
// plays every shipped board. Both `tanglo` and the headless `tanglo-sim`
// run them, so scripts and tests get the same answers from either.
#pragma once

#include <iosfwd>

namespace tanglo::HeadlessModes {

// Answers each line of `in` with one JSON line on `out` until `in` ends.
int RunSim(std::istream& in, std::ostream& out);
// Plays every board in assets/levels with its stored solution; 0 when all
// were won.
int RunDemo(std::ostream& out, std::ostream& err);

}  // namespace tanglo::HeadlessModes
