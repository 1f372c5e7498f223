// Any bytes as an inline board, built and played on one running game: a
// board the reader accepts must build, take a drag from each knob and a
// few frames, and answer its state, without a crash or a leaked exception.
// Frames are what an input costs, so each drag goes its whole way in a few
// long steps (a quick finger), which the rope must take as well as slow ones.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/sim/SimSession.h"
#include "platform/core/Assets.h"
#include "platform/core/Debug.h"

using namespace tanglo;
using nlohmann::json;

namespace {

// Frames one drag takes at most, and frames run after the drags.
constexpr double DragFrames = 6;
constexpr int SettleFrames = 4;

json Ask(SimSession& sim, const json& cmd) {
    std::string answer = sim.HandleLine(cmd.dump(-1, ' ', false, json::error_handler_t::replace));
    json j = json::parse(answer, nullptr, false);
    if (!j.is_object()) std::abort();
    if (auto e = j.find("error");
        e != j.end() && e->is_string() && e->get<std::string>().rfind("internal error", 0) == 0)
        std::abort();
    return j;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SimSession* sim = [] {
        Debug::SetSink([](Debug::Level, const std::string&) {});
        return new SimSession();
    }();
    json level;
    try {
        level =
            Assets::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const AssetError&) {
        return 0;
    }
    json built = Ask(*sim, {{"cmd", "board"}, {"level", level}, {"turned", size % 2 == 1}});
    if (!built.contains("ok")) return 0;
    json state = Ask(*sim, {{"cmd", "state"}});
    for (const json& rope : state["ropes"]) {
        const json& k = rope["knob"];
        if (!k.is_array() || k.size() < 2) std::abort();
        // A knob the answer could not write as a number is refused by the drag.
        if (!k[0].is_number() || !k[1].is_number()) {
            Ask(*sim, {{"cmd", "drag"}, {"path", {{k[0], k[1]}, {0, 0}}}});
            continue;
        }
        const double x = k[0].get<double>(), y = k[1].get<double>();
        // Knob, centre, then straight up to y 3: the length at most.
        double len = std::hypot(x, y) + std::hypot(x, 3.0);
        double speed = std::isfinite(len) ? std::max(0.5, len / DragFrames) : 0.5;
        Ask(*sim, {{"cmd", "drag"}, {"path", {{x, y}, {0, 0}, {x, 3}}}, {"speed", speed}});
    }
    Ask(*sim, {{"cmd", "frames"}, {"n", SettleFrames}});
    Ask(*sim, {{"cmd", "state"}});
    return 0;
}
