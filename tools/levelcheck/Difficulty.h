// How hard each board plays, read off the checker's figures, whether the
// pool's order rises with it, and the plot of both over the board number.
#pragma once

#include <string>
#include <vector>

#include "tools/levelcheck/BoardReport.h"

namespace tanglo {

class Difficulty {
public:
    // Weights of the score. Each rope is a plan of its own and the order of
    // play between them; pins are the bends a plan must make; an obstacle
    // rules out a way; wraps say how winding the ways are; the length is
    // the hand's work.
    static constexpr float PerRope = 1.5f;
    static constexpr float PerPin = 0.5f;
    static constexpr float PerObstacle = 0.75f;
    static constexpr float PerWrap = 0.3f;
    static constexpr float PerUnitOfLength = 0.1f;
    // A board breaks the ramp when it scores more than Margin below the
    // mean of the Window boards before it: a player who just got through
    // those meets one that plays markedly easier. (A hard board early is
    // the next boards' problem, and is named through them.)
    static constexpr int Window = 5;
    static constexpr float Margin = 2.f;

    static float Score(const BoardReport& board);

    struct Break {
        size_t index;  // into the reports
        float score;   // the board's
        float before;  // the mean of the Window boards before it
    };
    // Boards that did not load (no name) are left out of the window.
    static std::vector<Break> RampBreaks(const std::vector<BoardReport>& boards);
    // "012.json (Up and over) scores 7.2, 2.4 below the 9.6 of the five
    // boards before it", one line per break; "the order follows the score"
    // when there are none.
    static std::string FormatBreaks(const std::vector<BoardReport>& boards);

    // The score, ropes, wraps and solution length of every board over its
    // number, one panel each, ramp breaks marked, as an SVG document.
    static std::string Plot(const std::vector<BoardReport>& boards);
};

}  // namespace tanglo
