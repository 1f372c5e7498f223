// Any bytes as sim command lines, played on one running game. Every line
// must answer one JSON object, and no error may be an exception that leaked
// out of the game. Lines that would run long (many frames, slow or far
// drags, long swipes, solves, a whole new boot for start and restart) are cut
// short, and an input plays at most eight lines and stops once it has run
// its frames' worth, so the fuzzer keeps its pace (a frame is the cost of an
// input); the soak covers long sessions, solves and relaunches.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "game/sim/SimSession.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"

using namespace tanglo;
using nlohmann::json;

namespace {

constexpr int MaxLines = 8;
// Frames one input may run: it stops after the line that reaches them.
constexpr long FrameBudget = 8;
// Frames one drag may take, and one swipe.
constexpr double DragFrames = 4;
constexpr int SwipeFrames = 3;

double Number(const json& j, double otherwise) {
    return j.is_number() ? j.get<double>() : otherwise;
}

// The length of a drag's path, when it is one the sim would take.
double PathLength(const json& path) {
    double len = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        const json &a = path[i - 1], &b = path[i];
        if (!a.is_array() || !b.is_array() || a.size() != 2 || b.size() != 2) return 0;
        double dx = Number(b[0], 0) - Number(a[0], 0), dy = Number(b[1], 0) - Number(a[1], 0);
        len += std::hypot(dx, dy);
    }
    return std::isfinite(len) ? len : 0;
}

// The cost of a command is in frames; a line keeps to a few, so an input
// stays within milliseconds. What a line means is kept: a drag still goes
// the whole way, only in fewer steps.
std::string Tame(const std::string& line) {
    json j = json::parse(line, nullptr, false);
    if (!j.is_object()) return line;
    auto cmd = j.find("cmd");
    if (cmd == j.end() || !cmd->is_string()) return line;
    const std::string name = cmd->get<std::string>();
    if (name == "solve" || name == "start" || name == "restart") return R"({"cmd":"frames","n":1})";
    if (name == "frames" && j.contains("n") && Number(j["n"], 0) > 4) j["n"] = 4;
    if (name == "seconds" && j.contains("s") && Number(j["s"], 0) > 0.07) j["s"] = 0.07;
    if (name == "swipe" && (!j.contains("frames") || Number(j["frames"], 0) > SwipeFrames))
        j["frames"] = SwipeFrames;
    if (name == "drag") {
        if (j.contains("path") && j["path"].is_array() && j["path"].size() > 3)
            j["path"].erase(j["path"].begin() + 3, j["path"].end());
        double fastest =
            j.contains("path") && j["path"].is_array() ? PathLength(j["path"]) / DragFrames : 0;
        if (!j.contains("speed") || !(Number(j["speed"], 0) >= std::max(1.0, fastest)))
            j["speed"] = std::max(1.0, fastest);
    }
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SimSession* sim = [] {
        Debug::SetSink([](Debug::Level, const std::string&) {});
        return new SimSession();
    }();
    std::string all(reinterpret_cast<const char*>(data), size);
    const long firstFrame = sim->world().time().frameCount;
    int lines = 0;
    for (size_t start = 0; start <= all.size() && lines < MaxLines; ++lines) {
        if (sim->world().time().frameCount - firstFrame >= FrameBudget) break;
        size_t nl = all.find('\n', start);
        std::string line =
            all.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        start = nl == std::string::npos ? all.size() + 1 : nl + 1;
        std::string answer = sim->HandleLine(Tame(line));
        json j = json::parse(answer, nullptr, false);
        if (!j.is_object() || answer.find('\n') != std::string::npos) std::abort();
        if (auto e = j.find("error");
            e != j.end() && e->is_string() && e->get<std::string>().rfind("internal error", 0) == 0)
            std::abort();
    }
    return 0;
}
