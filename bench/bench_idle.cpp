// CPU the desktop game uses while nothing happens: the real program in a
// window, left alone until the boot is over, then measured for a few
// seconds, as a fraction of one core (all its threads, the GL driver's
// included). Argument: the stored level index, which decides the screen
// (from index 2 on a level opens on its start screen; indices 0 and 1 start
// playing at once; 44 is the largest shipped board). Needs a display;
// tools/bench.sh gives it one under Xvfb when there is none.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ProgramRun.h"

namespace {

using tanglo::bench::ProgramRun;

constexpr double kSettleSeconds = 7.0;
constexpr double kMeasureSeconds = 5.0;

void WindowAtRest(benchmark::State& state) {
    if (!tanglo::bench::HasDisplay()) {
        state.SkipWithError("no display: run under xvfb-run, as tools/bench.sh does");
        return;
    }
    std::string data = tanglo::bench::TempFolder("tanglo-bench-idle");
    {
        std::ofstream prefs(data + "/prefs.json");
        // The tutorial and the rate popup stay out of the way.
        prefs << "{\"LevelKey\": " << state.range(0) << ", \"RatedOnce\": 1}\n";
    }
    double fraction = 0;
    for (auto _ : state) {
        ProgramRun run(TANGLO_PROGRAM, {"--data-dir", data});
        if (!run.started()) {
            state.SkipWithError("tanglo did not start");
            break;
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
        double before = run.CpuSeconds();
        auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
        double used = run.CpuSeconds() - before;
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        run.Terminate();
        if (run.Wait() != 0) {
            state.SkipWithError("tanglo did not quit cleanly");
            break;
        }
        fraction = used / wall;
        state.SetIterationTime(wall);
    }
    std::filesystem::remove_all(data);
    state.counters["cpu_of_one_core"] = fraction;
    state.counters["goal"] = 0.02;
}
BENCHMARK(WindowAtRest)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(5)
    ->Arg(44)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
