// Game, unscaled and real clocks of the current world. The world advances
// them once per frame (and per physics step for fixed time) from its
// injected clock, so headless runs are exactly repeatable.
#pragma once

#include <chrono>

namespace tanglo {

// Source of real seconds. The headless clock only moves when told to.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() = 0;
};

class ManualClock : public Clock {
public:
    double Now() override { return _now; }
    void Advance(double seconds) { _now += seconds; }

private:
    double _now = 0;
};

class SystemClock : public Clock {
public:
    double Now() override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

struct TimeState {
    double time = 0;               // scaled game time
    double deltaTime = 0;          // scaled, this frame (fixed step inside FixedUpdate)
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    double fixedDeltaTime = 0.02;
    double timeScale = 1;
    double maximumDeltaTime = 1.0 / 3.0;
    long frameCount = 0;
    bool inFixedTimeStep = false;
};

// Static view of the current world's clocks, for game code.
class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float s);
    static long frameCount();
};

}  // namespace tanglo
