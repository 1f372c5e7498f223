// Cold start of the desktop game: from starting the program to its first
// frame on screen (`tanglo --quit-after-frames 1`), as a ratio to starting
// `tanglo --help`, measured in one run. Cases: the shader program cache
// filled by an earlier start (every start but the first after an install or
// a driver update), and switched off (the cost the cache saves). Needs a
// display; tools/bench.sh gives it one under Xvfb when there is none.
// The start stops at the first frame: `--quit-after-frames 1` waits for the
// driver to finish drawing it before quitting.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "ProgramRun.h"

namespace {

using tanglo::bench::ProgramRun;

double RunOnce(const std::vector<std::string>& args, const std::vector<std::string>& env, bool* ok,
               double* cpu = nullptr) {
    ProgramRun run(TANGLO_PROGRAM, args, env);
    *ok = run.started() && run.Wait() == 0;
    if (cpu) *cpu = run.ChildCpuSeconds();
    return run.Seconds();
}

void ColdStart(benchmark::State& state) {
    if (!tanglo::bench::HasDisplay()) {
        state.SkipWithError("no display: run under xvfb-run, as tools/bench.sh does");
        return;
    }
    bool cached = state.range(0) != 0;
    std::string data = tanglo::bench::TempFolder("tanglo-bench-data");
    std::string cache = tanglo::bench::TempFolder("tanglo-bench-cache");
    std::vector<std::string> env = {"XDG_CACHE_HOME=" + cache,
                                    std::string("TANGLO_PROGRAM_CACHE=") + (cached ? "1" : "0")};
    std::vector<std::string> play = {"--data-dir", data, "--quit-after-frames", "1"};
    bool ok = true;
    // The first start fills the cache (when it is on) and warms the disk.
    RunOnce(play, env, &ok);
    if (!ok) {
        state.SkipWithError("tanglo did not start and quit cleanly");
        return;
    }
    double first = 0, help = 0, cpu = 0;
    int n = 0;
    for (auto _ : state) {
        double c = 0;
        double f = RunOnce(play, env, &ok, &c);
        double h = RunOnce({"--help"}, env, &ok);
        state.SetIterationTime(f);
        first += f;
        help += h;
        cpu += c;
        ++n;
    }
    std::filesystem::remove_all(data);
    std::filesystem::remove_all(cache);
    if (n == 0) return;
    state.counters["first_frame_ms"] = first / n * 1e3;
    state.counters["help_ms"] = help / n * 1e3;
    // CPU of the start, all threads: what the start costs however loaded the
    // machine is (a loaded machine stretches the wall time, not this).
    state.counters["first_frame_cpu_ms"] = cpu / n * 1e3;
    state.counters["ratio_to_help"] = first / help;
    state.counters["goal_ms"] = 300;
}
BENCHMARK(ColdStart)
    ->ArgName("program_cache")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
