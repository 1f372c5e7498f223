// The plot is four panels sharing the board axis, so a board that is easy
// by one figure and hard by another shows in the same column.
#include "tools/levelcheck/Difficulty.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "tools/levelcheck/SvgWriter.h"

namespace tanglo {

namespace {

std::string Fixed(float v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}

std::string FileName(const std::string& file) {
    return std::filesystem::path(file).filename().string();
}

// A report whose file could not be read keeps an empty name. A board that loaded but failed its
// checks still counts here.
bool Loaded(const BoardReport& r) {
    return !r.name.empty();
}

}  // namespace

// A weighted sum with no upper limit: 3 ropes, 4 pins, 1 obstacle, 6 wraps and a length of 20 give
// 4.5 + 2 + 0.75 + 1.8 + 2 = 11.05.
float Difficulty::Score(const BoardReport& r) {
    return PerRope * static_cast<float>(r.ropes) + PerPin * static_cast<float>(r.pins) +
           PerObstacle * static_cast<float>(r.obstacles) + PerWrap * static_cast<float>(r.wraps) +
           PerUnitOfLength * r.solutionLength;
}

// Slides a window of the last Window loaded scores along the boards in the order given. The first
// five loaded boards only fill it, so none of them can be a break.
std::vector<Difficulty::Break> Difficulty::RampBreaks(const std::vector<BoardReport>& boards) {
    std::vector<Break> breaks;
    std::vector<float> window;
    for (size_t i = 0; i < boards.size(); ++i) {
        if (!Loaded(boards[i])) continue;
        const float score = Score(boards[i]);
        if (static_cast<int>(window.size()) == Window) {
            float mean = 0;
            for (float s : window) mean += s;
            mean /= static_cast<float>(window.size());
            // The comparison is strict: after a mean of 9, a score of 6.9 is a break and 7 is not.
            // The index is the place in the full list, unloaded boards included, so callers can
            // look the report up with it.
            if (score < mean - Margin) breaks.push_back({i, score, mean});
            // The oldest score leaves before the new one enters, which holds the window at Window
            // entries. A board that breaks the ramp enters too and lowers the mean for those after
            // it.
            window.erase(window.begin());
        }
        window.push_back(score);
    }
    return breaks;
}

std::string Difficulty::FormatBreaks(const std::vector<BoardReport>& boards) {
    std::vector<Break> breaks = RampBreaks(boards);
    if (breaks.empty())
        return "the order follows the score: no board scores more than " + Fixed(Margin, 1) +
               " below the mean of the " + std::to_string(Window) + " before it\n";
    std::string s;
    for (const Break& b : breaks) {
        const BoardReport& r = boards[b.index];
        s += "breaks the ramp: " + FileName(r.file) + " (" + r.name + ") scores " +
             Fixed(b.score, 1) + ", " + Fixed(b.before - b.score, 1) + " below the " +
             Fixed(b.before, 1) + " of the " + std::to_string(Window) + " boards before it\n";
    }
    return s;
}

// Each panel scales its own vertical axis to its largest value, while all share xOf, so one board
// stands at the same x in each.
std::string Difficulty::Plot(const std::vector<BoardReport>& boards) {
    struct Series {
        const char* title;
        const char* colour;
        std::function<float(const BoardReport&)> value;
    };
    const std::vector<Series> panels = {
        {"difficulty score", "#d9485f", [](const BoardReport& r) { return Score(r); }},
        {"ropes", "#2f7de1", [](const BoardReport& r) { return static_cast<float>(r.ropes); }},
        {"wraps", "#2aa876", [](const BoardReport& r) { return static_cast<float>(r.wraps); }},
        {"solution length", "#e59a1a", [](const BoardReport& r) { return r.solutionLength; }},
    };
    const float left = 70, right = 30, top = 50, panelH = 150, panelGap = 40, bottom = 50;
    // Counting at least two boards keeps n - 1 above zero for xOf. The plot stays 600 wide up to
    // 50 boards and then grows by 12 for each further one.
    const float n = static_cast<float>(std::max<size_t>(boards.size(), 2));
    const float plotW = std::max(600.f, 12.f * n);
    const float width = left + plotW + right;
    // The last panel has no gap below it, so one is taken off: 50 + 4 * 190 - 40 + 50 = 820.
    const float height =
        top + static_cast<float>(panels.size()) * (panelH + panelGap) - panelGap + bottom;
    SvgWriter svg(width, height);
    svg.Rect(0, 0, width, height, R"(fill="#fbfaf7")");
    svg.Text(left, 28,
             "Difficulty over the board number (" + std::to_string(boards.size()) + " boards)",
             R"(font-size="16" fill="#333")");
    // Unloaded boards keep their place on the axis, so positions agree with the indices in the
    // breaks.
    auto xOf = [&](size_t i) {
        return left + plotW * static_cast<float>(i) / std::max(1.f, n - 1);
    };
    const std::vector<Break> breaks = RampBreaks(boards);

    for (size_t p = 0; p < panels.size(); ++p) {
        const Series& s = panels[p];
        const float y0 = top + static_cast<float>(p) * (panelH + panelGap);
        float hi = 0;
        for (const BoardReport& r : boards)
            if (Loaded(r)) hi = std::max(hi, s.value(r));
        // A round top for the axis: 1, 2 or 5 times a power of ten.
        float step = std::pow(10.f, std::floor(std::log10(std::max(hi, 1.f))));
        while (hi / step > 5) step *= 2;
        // A highest value of 73 starts with a step of 10, doubles it to 20 and gives a top of 80.
        // When all values are zero the top is still 1, so yOf never divides by zero.
        const float axisTop = std::max(step, std::ceil(hi / step) * step);
        // SVG's y grows downwards, so zero lies on the panel's lower edge and axisTop on its upper
        // one.
        auto yOf = [&](float v) { return y0 + panelH - panelH * v / axisTop; };

        svg.Rect(left, y0, plotW, panelH, R"(fill="#ffffff" stroke="#d8d6cf")");
        // The small allowance keeps the top grid line when the summed steps land a hair above
        // axisTop.
        for (float v = 0; v <= axisTop + 1e-3f; v += step) {
            svg.Line(left, yOf(v), left + plotW, yOf(v), R"(stroke="#eeece6")");
            svg.Text(left - 8, yOf(v) + 4, Fixed(v, v == std::floor(v) ? 0 : 1),
                     R"(font-size="11" fill="#777")", "end");
        }
        svg.Text(left + 6, y0 + 16, s.title,
                 R"(font-size="13" fill=")" + std::string(s.colour) + R"(" font-weight="bold")");
        // The ticks show every tenth index in the list, counted from 0, not the number in the file
        // name.
        for (size_t i = 0; i < boards.size(); i += 10) {
            svg.Line(xOf(i), y0 + panelH, xOf(i), y0 + panelH + 4, R"(stroke="#999")");
            svg.Text(xOf(i), y0 + panelH + 16, std::to_string(i), R"(font-size="11" fill="#777")",
                     "middle");
        }
        // Unloaded boards add no point, so the line runs straight from the loaded board before to
        // the one after.
        std::vector<SvgWriter::Point> line;
        for (size_t i = 0; i < boards.size(); ++i)
            if (Loaded(boards[i])) line.push_back({xOf(i), yOf(s.value(boards[i]))});
        svg.Polyline(line,
                     R"(fill="none" stroke-width="2" stroke=")" + std::string(s.colour) + "\"");
        // The markers come in a second pass, after the line, so that their white fill covers it.
        for (size_t i = 0; i < boards.size(); ++i) {
            if (!Loaded(boards[i])) continue;
            const BoardReport& r = boards[i];
            svg.BeginGroup(FileName(r.file) + " " + r.name + ": " + s.title + " " +
                           Fixed(s.value(r), 1));
            svg.Circle(
                xOf(i), yOf(s.value(r)), 3,
                R"(fill="#ffffff" stroke-width="1.5" stroke=")" + std::string(s.colour) + "\"");
            svg.EndGroup();
        }
        // Breaks are measured in score, which only the first panel's axis shows. The ring's radius
        // of 7 leaves the marker of radius 3 visible inside it.
        if (p == 0)
            for (const Break& b : breaks) {
                svg.Circle(xOf(b.index), yOf(b.score), 7, R"(fill="none" stroke="#111")");
                svg.Text(xOf(b.index), yOf(b.score) + 20, FileName(boards[b.index].file),
                         R"(font-size="11" fill="#111")", "middle");
            }
    }
    svg.Text(left + plotW / 2, height - 14, "board number", R"(font-size="12" fill="#555")",
             "middle");
    return svg.str();
}

}  // namespace tanglo
