/*
 * Compares ParallelChecker with a plain loop over one LevelChecker on the same jobs. Both sides
 * are turned into report lines, so order, verdict and wording must all agree, whatever the number
 * of threads. The last test covers how many threads are chosen by default and the empty job list.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "game/sim/SimSession.h"
#include "platform/core/TempDir.h"
#include "tools/levelcheck/LevelChecker.h"
#include "tools/levelcheck/ParallelChecker.h"

using namespace tanglo;

namespace {

std::filesystem::path Shipped(const char* name) {
    return std::filesystem::path(TANGLO_SOURCE_DIR) / "assets/levels" / name;
}

// Good boards, one played turned, a file that does not load and a board
// whose solution leaves its rope short of the socket.
std::vector<ParallelChecker::Job> MixedJobs(const testing_support::TempDir& dir) {
    // The JSON breaks off inside an object, so parsing fails before any board exists.
    auto broken = dir.Write("003.json", "{\"holes\": [{\"color\": \"Teal\"");
    // The only waypoint is (0, 0.5) and the socket sits at (0, 3.5), so the rope stops 3 units
    // short.
    auto loses = dir.Write("004.json", R"({
      "name": "Short",
      "holes": [{"color": "Red", "position": [0, -3.5], "knobRadius": 0.4}],
      "sockets": [{"color": "Red", "position": [0, 3.5]}],
      "solution": [{"hole": 0, "waypoints": [[0, 0.5]]}]
    })");
    // The order matters to the test below: entries 1 and 3 must fail and entry 4 is the turned
    // one. The written files live in dir, which must outlast the jobs.
    return {{Shipped("000.json"), false}, {broken, false},          {Shipped("001.json"), false},
            {loses, false},               {Shipped("011.json"), true}, {Shipped("002.json"), false}};
}

TEST(ParallelChecker, ReportsInBoardOrderWhatOneGameFindsBoardByBoard) {
    testing_support::TempDir dir;
    const auto jobs = MixedJobs(dir);

    // The checker as it ran before: one session, the boards one after another.
    std::vector<std::string> serial;
    {
        SimSession sim;
        LevelChecker checker(sim);
        for (const auto& j : jobs) serial.push_back(FormatReportLine(checker.CheckFile(j.file, j.turned)));
    }
    // rfind with position 0 can only match at the start, so this asks whether the line begins with
    // the word.
    ASSERT_EQ(serial[0].rfind("ok", 0), 0u) << serial[0];
    ASSERT_EQ(serial[1].rfind("FAIL", 0), 0u) << serial[1];
    ASSERT_EQ(serial[3].rfind("FAIL", 0), 0u) << serial[3];

    const std::thread::id caller = std::this_thread::get_id();
    // One thread, fewer threads than the six jobs, and more threads than jobs.
    for (unsigned threads : {1u, 3u, 8u}) {
        std::vector<std::string> streamed;
        auto reports = ParallelChecker::CheckFiles(jobs, threads, [&](const BoardReport& r) {
            // Reports must be handed over on the calling thread, so the callback can fill streamed
            // without a lock.
            EXPECT_EQ(std::this_thread::get_id(), caller);
            streamed.push_back(FormatReportLine(r));
        });
        ASSERT_EQ(reports.size(), jobs.size());
        std::vector<std::string> returned;
        for (const auto& r : reports) returned.push_back(FormatReportLine(r));
        EXPECT_EQ(returned, serial) << threads << " threads";
        EXPECT_EQ(streamed, serial) << threads << " threads";
        EXPECT_TRUE(reports[4].turnedChecked);
    }
}

TEST(ParallelChecker, ThreadsFollowTheMachineButNeverOutnumberTheBoards) {
    // hardware_concurrency may return 0 when the count is unknown, so it is raised to 1.
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    EXPECT_EQ(ParallelChecker::DefaultThreads(0), 1u);
    EXPECT_EQ(ParallelChecker::DefaultThreads(1), 1u);
    EXPECT_EQ(ParallelChecker::DefaultThreads(1000), hardware);
    EXPECT_EQ(ParallelChecker::DefaultThreads(2), std::min(2u, hardware));
    EXPECT_TRUE(ParallelChecker::CheckFiles({}, 4).empty());
}

}  // namespace
