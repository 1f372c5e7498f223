// A long random session of the whole game through the sim: touches, drags
// from knobs, clicks on whatever the screen offers, the back key, level
// jumps, solves, restarts and malformed lines, chosen by one seeded
// generator. It exists to find the crashes and leaked errors no scripted
// test thought of; every answer and a few game-wide rules are checked.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tanglo {

class SimSession;

struct SoakOptions {
    long frames = 10000;
    uint64_t seed = 1;
    // Every command sent, one per line, so a failure replays with `tanglo sim`.
    std::string scriptPath;
};

struct SoakResult {
    long frames = 0;
    long commands = 0;
    long errors = 0;  // commands the game refused, as malformed lines should be
    std::vector<std::string> failures;
    bool ok() const { return failures.empty(); }
};

class SoakRunner {
public:
    explicit SoakRunner(SimSession& sim, uint64_t seed);

    // Plays until `frames` game frames have run or the first failure.
    SoakResult Run(long frames, std::ostream* script = nullptr);

    // The command that would come next for this state (tests, replays).
    nlohmann::json NextCommand(const nlohmann::json& state);

private:
    using json = nlohmann::json;

    double Uniform(double lo, double hi);
    int Between(int lo, int hi);
    bool Chance(double p);
    json RandomPoint();
    std::string Garbage();
    // Why the answer breaks a rule, or "".
    std::string CheckAnswer(const std::string& answer, json& parsed);
    std::string CheckState(const json& state);

    SimSession& _sim;
    std::mt19937_64 _rng;
    std::vector<std::string> _boardFiles;
};

}  // namespace tanglo
