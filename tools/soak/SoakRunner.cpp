// The mix leans on what players do most (drags from knobs, taps on the
// screen's controls, waiting) and keeps a steady trickle of what breaks
// games: level jumps mid-drag, a finger left down across commands, solves
// from any state, restarts and lines that are not commands at all.
#include "tools/soak/SoakRunner.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>

#include <nlohmann/json.hpp>

#include "game/sim/SimSession.h"
#include "platform/core/Assets.h"

namespace tanglo {

namespace {

// NextCommand draws an index from 0 to 5 here, so its range must follow the length of this list.
// "none" is sent without a position.
constexpr const char* kPhases[] = {"began", "moved", "stationary", "ended", "canceled", "none"};

// Walks arrays and objects down to their leaves; iterating an object visits its values. Integers,
// texts, booleans and null pass.
bool FiniteNumbers(const nlohmann::json& j) {
    if (j.is_number_float()) return std::isfinite(j.get<double>());
    if (j.is_array() || j.is_object())
        for (const auto& v : j)
            if (!FiniteNumbers(v)) return false;
    return true;
}

}  // namespace

// The board files are listed once, and NextCommand picks from them by index. A seed therefore
// repeats a session only while the list stays the same.
SoakRunner::SoakRunner(SimSession& sim, uint64_t seed) : _sim(sim), _rng(seed) {
    try {
        for (const auto& f : Assets::ListJson(Assets::Path("levels")))
            _boardFiles.push_back(f.string());
    } catch (const AssetError&) {
        // No shipped boards to load: the session plays without board commands.
    }
}

// All randomness comes from the one generator through these helpers. Adding, removing or
// reordering a draw changes everything a given seed plays after it.
double SoakRunner::Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(_rng);
}
int SoakRunner::Between(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(_rng);
}
bool SoakRunner::Chance(double p) {
    return Uniform(0, 1) < p;
}

nlohmann::json SoakRunner::RandomPoint() {
    return json::array({Uniform(-6, 6), Uniform(-9, 9)});
}

std::string SoakRunner::Garbage() {
    static const char* kLines[] = {"",
                                   "{",
                                   "[]",
                                   "null",
                                   "{\"cmd\":3}",
                                   "{\"cmd\":\"touch\",\"phase\":\"began\",\"x\":1e400}",
                                   "{\"cmd\":\"frames\",\"n\":-1}",
                                   "{\"cmd\":\"drag\",\"path\":[]}",
                                   "{\"cmd\":\"board\",\"level\":{\"holes\":[[[[]]]]}}",
                                   "{\"cmd\":\"nope\"}",
                                   "{\"cmd\":\"click\",\"target\":\"\"}",
                                   "{\"cmd\":\"level\",\"index\":1.5}",
                                   "{\"cmd\":\"start\",\"prefs\":{\"LevelKey\":\"seven\"}}",
                                   "\xff\xfe"};
    std::string line = kLines[Between(0, static_cast<int>(std::size(kLines)) - 1)];
    // Now and then a random cut of it, or bytes of noise.
    if (!line.empty() && Chance(0.3))
        line.resize(static_cast<size_t>(Between(0, static_cast<int>(line.size()))));
    // Noise replaces the line whether or not it was cut. It may hold newlines or bytes that are
    // not valid UTF-8, and Run has to cope with both.
    if (Chance(0.1)) {
        line.clear();
        for (int i = Between(1, 40); i > 0; --i) line.push_back(static_cast<char>(Between(0, 255)));
    }
    return line;
}

// One draw from 0 to 99 runs down rising limits, so a branch's share is the gap to the limit
// before it: drags 24 in 100, touches 16. A branch with nothing to pick from falls through:
// without controls, 40 to 69 all become frames, 30 in 100 instead of 14. The state must hold
// ropes, controls and sockets, because operator[] on a const json may not be given a missing key.
nlohmann::json SoakRunner::NextCommand(const json& state) {
    const json& ropes = state["ropes"];
    const json& controls = state["controls"];
    int pick = Between(0, 99);
    auto knob = [&]() -> json {
        if (!ropes.is_array() || ropes.empty()) return RandomPoint();
        return ropes[static_cast<size_t>(Between(0, static_cast<int>(ropes.size()) - 1))]["knob"];
    };
    // Keeps the first two coordinates and drops whatever follows them.
    auto xy = [](const json& p) { return json::array({p[0], p[1]}); };

    if (pick < 24) {  // a drag from a knob through a few points, often ending on a socket
        // The path has 2 to 5 points: the start, one to three random ones and perhaps a socket.
        json path = json::array({xy(knob())});
        for (int i = Between(1, 3); i > 0; --i) path.push_back(RandomPoint());
        const json& sockets = state["sockets"];
        if (sockets.is_array() && !sockets.empty() && Chance(0.5))
            path.push_back(xy(sockets[static_cast<size_t>(
                Between(0, static_cast<int>(sockets.size()) - 1))]["position"]));
        return {{"cmd", "drag"},
                {"path", path},
                {"speed", Uniform(0.08, 0.6)},
                {"overUI", Chance(0.05)}};
    }
    if (pick < 40) {  // one touch frame: fingers left down, lifted, moved anywhere
        // The point is drawn before the phase, so "none" uses up those draws too.
        json p = Chance(0.5) ? xy(knob()) : RandomPoint();
        std::string phase = kPhases[Between(0, 5)];
        if (phase == "none") return {{"cmd", "touch"}, {"phase", "none"}};
        return {
            {"cmd", "touch"}, {"phase", phase}, {"x", p[0]}, {"y", p[1]}, {"overUI", Chance(0.2)}};
    }
    if (pick < 56 && controls.is_array() && !controls.empty())
        return {{"cmd", "click"},
                {"target",
                 controls[static_cast<size_t>(Between(0, static_cast<int>(controls.size()) - 1))]}};
    if (pick < 70) return {{"cmd", "frames"}, {"n", Between(1, 40)}};
    if (pick < 74) return {{"cmd", "seconds"}, {"s", Uniform(0, 3)}};
    if (pick < 78) return {{"cmd", "key"}, {"key", "back"}};
    if (pick < 81) return {{"cmd", "solve"}};
    if (pick < 84) return {{"cmd", "level"}, {"index", Between(0, 80)}};
    if (pick < 87 && !_boardFiles.empty())
        return {{"cmd", "board"},
                {"file", _boardFiles[static_cast<size_t>(
                             Between(0, static_cast<int>(_boardFiles.size()) - 1))]},
                {"turned", Chance(0.3)}};
    if (pick < 88) return {{"cmd", "restart"}, {"days", Between(0, 3)}};
    if (pick < 89) {
        json prefs = {{"LevelKey", Between(0, 60)},
                      {"GemKey", Between(0, 5000)},
                      {"GiftProgress", Between(0, 100)}};
        json ads = {{"ready", Chance(0.5) ? json("all") : json::array()},
                    {"rewardedFinish", Chance(0.5)}};
        return {{"cmd", "start"}, {"prefs", prefs}, {"ads", ads}};
    }
    if (pick < 90) {
        static const int kSizes[][2] = {
            {1080, 1920}, {1170, 2532}, {1536, 2048}, {720, 1280}, {2048, 1536}};
        const auto& s = kSizes[Between(0, 4)];
        return {{"cmd", "screen"}, {"width", s[0]}, {"height", s[1]}};
    }
    if (pick < 92) return {{"cmd", Chance(0.5) ? "events" : "prefs"}};
    if (pick < 93) return {{"cmd", "seed"}, {"value", Between(0, 1 << 30)}};
    // The remaining 7 in 100. This object is only a wrapper: Run sends the text inside it as it
    // stands, not as JSON.
    return {{"garbage", Garbage()}};
}

// A refusal with an error text is a good answer here; it fails only when the text begins with
// "internal error". The parsed answer is handed back so that Run can count refusals.
std::string SoakRunner::CheckAnswer(const std::string& answer, json& parsed) {
    if (answer.find('\n') != std::string::npos) return "the answer spans more than one line";
    // With exceptions off, bad JSON gives a discarded value, which the object test below rejects.
    parsed = json::parse(answer, nullptr, false);
    if (!parsed.is_object()) return "the answer is not a JSON object: " + answer;
    if (auto e = parsed.find("error"); e != parsed.end()) {
        if (!e->is_string()) return "an error that is not a text: " + answer;
        if (e->get<std::string>().rfind("internal error", 0) == 0)
            return "an exception leaked out of the game: " + answer;
    }
    return "";
}

std::string SoakRunner::CheckState(const json& s) {
    if (!FiniteNumbers(s)) return "a number in the state is not finite";
    // A missing entry reads as 0 and so passes the range checks.
    int gems = s.value("gems", 0), gift = s.value("giftProgress", 0), level = s.value("level", 0);
    if (gems < 0) return "the gem balance went below 0: " + std::to_string(gems);
    if (gift < 0 || gift > 100) return "gift progress left 0..100: " + std::to_string(gift);
    if (level < 0) return "the level index went below 0";
    for (const auto& r : s["ropes"])
        if (!r["points"].is_array() || r["points"].size() < 2)
            return "a rope has fewer than two points";
    return "";
}

SoakResult SoakRunner::Run(long frames, std::ostream* script) {
    SoakResult result;
    // The first command already needs a state to choose from. Later ones use the state fetched
    // after the command before.
    json state = json::parse(_sim.HandleLine(R"({"cmd":"state"})"));
    long lastFrame = state.value("frame", 0L);
    // The limit is tested between commands, so the last one may carry the count past it: at 9990
    // of 10000, a command of 40 frames ends at 10030.
    while (result.frames < frames && result.ok()) {
        json cmd = NextCommand(state);
        std::string line = cmd.contains("garbage") ? cmd["garbage"].get<std::string>() : cmd.dump();
        // The script stays one command a line whatever bytes the noise holds.
        // Flushed before the command runs: if it kills the process, the
        // script already ends with it.
        if (script)
            *script << (line.find('\n') == std::string::npos ? line : std::string("{}")) << '\n'
                    << std::flush;
        std::string answer = _sim.HandleLine(line);
        ++result.commands;
        json parsed;
        std::string why = CheckAnswer(answer, parsed);
        if (why.empty() && parsed.contains("error")) ++result.errors;
        if (why.empty()) {
            // This query is neither counted as a command nor written to the script.
            state = json::parse(_sim.HandleLine(R"({"cmd":"state"})"), nullptr, false);
            why = state.is_object() ? CheckState(state) : "the state is not a JSON object";
        }
        if (!why.empty()) {
            // The line may hold invalid UTF-8, on which a plain dump throws; the replace handler
            // keeps the failure reportable.
            result.failures.push_back(
                "command " + std::to_string(result.commands) + " " +
                json(line).dump(-1, ' ', false, json::error_handler_t::replace) + ": " + why);
            break;
        }
        // Frames count from each launch; a start or restart begins again.
        long frame = state.value("frame", 0L);
        // From frame 500 to 530 adds 30. If the counter then reads 12, it has begun again, and 12
        // is added instead of a negative difference.
        result.frames += frame >= lastFrame ? frame - lastFrame : frame;
        lastFrame = frame;
    }
    return result;
}

}  // namespace tanglo
