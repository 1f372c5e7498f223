/*
 * Turns finished board reports into text, either as a line per board or as a table with a closing
 * count. Both take the verdict from ok(), so a single fault makes a board a failure. They only
 * read the reports, and they share small helpers that shorten paths, round figures, join wrap
 * counts and pad columns.
 */
#include "tools/levelcheck/BoardReport.h"

#include "tools/levelcheck/Difficulty.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace tanglo {

namespace {

std::string FileName(const std::string& file) {
    return std::filesystem::path(file).filename().string();
}

std::string Fixed(float v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}

// Joins the corner counts in hole order, so 2, 0 and 3 give "2+0+3". The dash stands for an empty
// list, as when the solution never won and no corners were counted.
std::string WrapList(const BoardReport& r) {
    std::string s;
    for (size_t i = 0; i < r.ropeWraps.size(); ++i)
        s += (i ? "+" : "") + std::to_string(r.ropeWraps[i]);
    return s.empty() ? "-" : s;
}

std::string Pad(std::string s, size_t width, bool right = false) {
    if (s.size() >= width) return s;
    std::string fill(width - s.size(), ' ');
    return right ? fill + s : s + fill;
}

}  // namespace

std::string FormatReportLine(const BoardReport& r) {
    // A failed board prints its faults alone, without figures, and with no newline after the last.
    if (!r.ok()) {
        std::string s;
        for (const std::string& f : r.faults) s += (s.empty() ? "" : "\n") + ("FAIL  " + f);
        return s;
    }
    return "ok    " + FileName(r.file) + "  " + r.name + "  ropes " + std::to_string(r.ropes) +
           "  pins " + std::to_string(r.pins) + "  obstacles " + std::to_string(r.obstacles) +
           "  wraps " + std::to_string(r.wraps) + " (" + WrapList(r) + ")  length " +
           Fixed(r.solutionLength, 1) + "  frames " + std::to_string(r.frames) +
           (r.turnedChecked ? "  turned ok" : "");
}

std::string FormatReportTable(const std::vector<BoardReport>& reports) {
    size_t nameWidth = 4;
    for (const BoardReport& r : reports) nameWidth = std::max(nameWidth, r.name.size());
    // A 40-character name is cut to 28 in its row; Pad itself never cuts.
    nameWidth = std::min<size_t>(nameWidth, 28);
    std::string s =
        Pad("board", 10) + Pad("name", nameWidth + 2) +
        "ropes  pins  obst  wraps               length  frames  turned  score  result\n";
    int failed = 0;
    for (const BoardReport& r : reports) {
        failed += r.ok() ? 0 : 1;
        std::string name = r.name.size() > nameWidth ? r.name.substr(0, nameWidth) : r.name;
        // These widths match the spacing of the heading above, so change both together. A failed
        // board that loaded still gets a score.
        s += Pad(FileName(r.file), 10) + Pad(name, nameWidth + 2) +
             Pad(std::to_string(r.ropes), 5, true) + Pad(std::to_string(r.pins), 6, true) +
             Pad(std::to_string(r.obstacles), 6, true) + "  " +
             Pad(std::to_string(r.wraps) + " (" + WrapList(r) + ")", 18) +
             Pad(Fixed(r.solutionLength, 1), 8, true) + Pad(std::to_string(r.frames), 8, true) +
             Pad(r.turnedChecked ? "yes" : "-", 8, true) +
             Pad(r.name.empty() ? "-" : Fixed(Difficulty::Score(r), 1), 7, true) + "  " +
             (r.ok() ? "ok" : "FAIL") + "\n";
    }
    s += std::to_string(reports.size()) + " boards, " + std::to_string(failed) + " failed\n";
    return s;
}

}  // namespace tanglo
