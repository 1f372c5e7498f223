// Any bytes as sim command lines, played on one running game. Every line
// must answer one JSON object, and no error may be an exception that leaked
// out of the game. Lines that would run long (many frames, slow drags,
// solves, a whole new boot for start and restart) are cut short and only the
// first eight lines play, so the fuzzer keeps its pace; the soak covers long
// sessions, solves and relaunches.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "game/sim/SimSession.h"
#include "platform/core/Debug.h"

using namespace tanglo;
using nlohmann::json;

namespace {

// The cost of a command is in frames; a line keeps to a few, so an input
// of many lines stays within tens of milliseconds.
std::string Tame(const std::string& line) {
    json j = json::parse(line, nullptr, false);
    if (!j.is_object()) return line;
    auto cmd = j.find("cmd");
    if (cmd == j.end() || !cmd->is_string()) return line;
    const std::string name = cmd->get<std::string>();
    if (name == "solve" || name == "start" || name == "restart") return R"({"cmd":"frames","n":1})";
    if (name == "frames" && j.contains("n") && j["n"].is_number() && j["n"].get<double>() > 4)
        j["n"] = 4;
    if (name == "seconds" && j.contains("s") && j["s"].is_number() && j["s"].get<double>() > 0.07)
        j["s"] = 0.07;
    if (name == "drag") {
        if (j.contains("path") && j["path"].is_array() && j["path"].size() > 3)
            j["path"].erase(j["path"].begin() + 3, j["path"].end());
        if (!j.contains("speed") || !j["speed"].is_number() || j["speed"].get<double>() < 1)
            j["speed"] = 1;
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
    int lines = 0;
    for (size_t start = 0; start <= all.size() && lines < 8; ++lines) {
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
