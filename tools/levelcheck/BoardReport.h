// What the level checker found out about one board: its faults, if any, and
// its size figures (ropes, pins, obstacles, wraps, how long its stored
// solution is), with the line and table the checker prints.
#pragma once

#include <string>
#include <vector>

namespace tanglo {

struct BoardReport {
    std::string file;  // as given to the checker
    std::string name;  // the board's name; empty when it did not load
    // Each names the file first ("assets/levels/012.json: ...").
    std::vector<std::string> faults;

    int ropes = 0;
    int pins = 0;
    int obstacles = 0;
    // Corners of each pinned rope once the stored solution is played, per
    // hole, and their sum. A rope that bends round one square pin by a
    // right angle has two.
    std::vector<int> ropeWraps;
    int wraps = 0;
    // How far the stored solution steers the knobs, from where each knob
    // starts, in world units, and the frames the whole solution takes.
    float solutionLength = 0;
    int frames = 0;
    bool turnedChecked = false;  // also played turned by 180°

    bool ok() const { return faults.empty(); }
};

// "ok    012.json  Two over one  ropes 2  pins 3  ..." or "FAIL  012.json: <fault>"
// (one line per fault).
std::string FormatReportLine(const BoardReport& report);
// The summary: one row per board, then the count of boards and failures.
std::string FormatReportTable(const std::vector<BoardReport>& reports);

}  // namespace tanglo
