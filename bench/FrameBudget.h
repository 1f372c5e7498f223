// Benchmarks report their cost as a fraction of one 60 fps frame, in the
// counter "frame_budget_fraction". The console prints counters with SI
// prefixes: "1.9m" is 0.0019 of a frame.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace tanglo::bench {

inline constexpr double kFrameBudgetSeconds = 16.7e-3;

// For loops whose every iteration is one measured unit: the counter comes
// from the benchmark's own timing.
inline void ReportFrameBudget(benchmark::State& state) {
    state.counters["frame_budget_fraction"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// For loops that pause timing around set-up: wall time per iteration over the
// frame budget, measured from construction to destruction.
class FrameBudget {
public:
    explicit FrameBudget(benchmark::State& state) : _state(state), _start(Clock::now()) {}
    ~FrameBudget() {
        if (_state.iterations() == 0) return;
        double seconds = std::chrono::duration<double>(Clock::now() - _start).count();
        _state.counters["frame_budget_fraction"] =
            seconds / static_cast<double>(_state.iterations()) / kFrameBudgetSeconds;
    }
    FrameBudget(const FrameBudget&) = delete;
    FrameBudget& operator=(const FrameBudget&) = delete;

private:
    using Clock = std::chrono::steady_clock;
    benchmark::State& _state;
    Clock::time_point _start;
};

}  // namespace tanglo::bench
