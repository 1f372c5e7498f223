/*
 * Spreads board checks over worker threads and returns the reports in job order. Workers claim job
 * indexes from a shared counter and put the finished report in that job's slot under a mutex. The
 * calling thread waits for slot 0, then slot 1 and so on, and runs the callback, if given, itself.
 */
#include "tools/levelcheck/ParallelChecker.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "game/sim/SimSession.h"
#include "tools/levelcheck/LevelChecker.h"

namespace tanglo {

// hardware_concurrency may return 0, which counts as 1 here. With 8 cores, 3 boards give 3 threads
// and no boards give 1.
unsigned ParallelChecker::DefaultThreads(size_t boards) {
    size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::max<size_t>(1, std::min(hardware, boards)));
}

std::vector<BoardReport> ParallelChecker::CheckFiles(
    const std::vector<Job>& jobs, unsigned threads,
    const std::function<void(const BoardReport&)>& onReport) {
    if (threads == 0) threads = DefaultThreads(jobs.size());
    threads = static_cast<unsigned>(std::min<size_t>(threads, std::max<size_t>(1, jobs.size())));

    std::vector<std::optional<BoardReport>> done(jobs.size());
    std::mutex m;
    std::condition_variable ready;
    std::atomic<size_t> next{0};

    auto failed = [&](size_t i, const std::string& what) {
        BoardReport r;
        r.file = jobs[i].file.generic_string();
        r.faults.push_back(r.file + ": the check stopped: " + what);
        return r;
    };
    auto work = [&] {
        // Each thread plays its boards in a game of its own.
        std::optional<SimSession> sim;
        // Declared after the session so that it is destroyed first, as it holds a reference to it.
        std::optional<LevelChecker> checker;
        std::string startError;
        try {
            sim.emplace();
            checker.emplace(*sim);
        } catch (const std::exception& e) {
            startError = std::string("the game did not start: ") + e.what();
        }
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            BoardReport r;
            // A worker whose game did not start still claims boards and reports them as failed:
            // the caller waits on every slot, and one left empty would block it forever.
            if (!startError.empty()) {
                r = failed(i, startError);
            } else {
                try {
                    r = checker->CheckFile(jobs[i].file, jobs[i].turned);
                } catch (const std::exception& e) {
                    r = failed(i, e.what());
                }
            }
            std::lock_guard lock(m);
            done[i] = std::move(r);
            ready.notify_all();
        }
    };

    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);

    std::vector<BoardReport> reports;
    reports.reserve(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        {
            std::unique_lock lock(m);
            ready.wait(lock, [&] { return done[i].has_value(); });
            reports.push_back(std::move(*done[i]));
        }
        // Runs with the mutex released, so a slow callback does not hold up the workers.
        if (onReport) onReport(reports.back());
    }
    for (auto& t : pool) t.join();
    return reports;
}

}  // namespace tanglo
