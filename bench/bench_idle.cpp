// CPU the desktop game uses while nothing happens: the real program in a
// window, left alone until the boot is over, then measured for a few
// seconds, as a fraction of one core (all its threads, the GL driver's
// included). Arguments: the stored level index (44 is the largest shipped
// board) and whether the level is being played: 0 leaves it on its start
// screen, where the tap-to-start hand pulses for as long as it shows; 1
// taps twice (through xdotool): once to start, once on the board, which
// hides the hand, and measures the board in play with nothing touched. Needs a display;
// tools/bench.sh gives it one under Xvfb when there is none.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ProgramRun.h"

namespace {

using tanglo::bench::ProgramRun;

constexpr double kSettleSeconds = 7.0;
constexpr double kMeasureSeconds = 5.0;
constexpr double kTapSettleSeconds = 2.0;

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
        if (state.range(1)) {
            // Below the middle of the window lies the tap-to-start label,
            // away from every button.
            int rc = std::system(
                "id=$(xdotool search --sync --name '^Tanglo$' | head -n 1) && "
                "eval \"$(xdotool getwindowgeometry --shell \"$id\")\" && "
                "xdotool mousemove --window \"$id\" $((WIDTH / 2)) $((HEIGHT * 62 / 100)) "
                "click 1 sleep 1 click 1 > /dev/null 2>&1");
            if (rc != 0) {
                state.SkipWithError("could not tap the window (needs xdotool)");
                break;
            }
            std::this_thread::sleep_for(std::chrono::duration<double>(kTapSettleSeconds));
        }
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
    ->ArgNames({"level", "playing"})
    ->Args({5, 0})
    ->Args({5, 1})
    ->Args({44, 0})
    ->Args({44, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
