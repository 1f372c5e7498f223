// Checks many boards at once: a small pool of threads, each with a sim
// session and a checker of its own, takes the boards one by one; the reports
// come back in board order, each handed on as soon as it and every board
// before it are done, so what is printed never depends on the timing.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "tools/levelcheck/BoardReport.h"

namespace tanglo {

class ParallelChecker {
public:
    struct Job {
        std::filesystem::path file;
        bool turned = false;  // also fit and play it turned by 180°
    };

    // Threads for `boards` boards: one per hardware thread, never more than
    // there are boards, at least one.
    static unsigned DefaultThreads(size_t boards);

    // Checks every job on `threads` threads (0: DefaultThreads) and returns
    // the reports in job order. `onReport` runs on the calling thread, in
    // job order. A board whose check throws gets a report with the error as
    // its fault; the others are still checked.
    static std::vector<BoardReport> CheckFiles(
        const std::vector<Job>& jobs, unsigned threads = 0,
        const std::function<void(const BoardReport&)>& onReport = {});
};

}  // namespace tanglo
