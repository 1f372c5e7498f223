// The engine log: lines that are always written, whatever the debug switch
// says. They go to stderr unless a sink is installed (tests capture them,
// the sim forwards them).
#pragma once

#include <functional>
#include <string>

namespace tanglo {

class Debug {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    static void Log(const std::string& msg);
    static void LogWarning(const std::string& msg);
    static void LogError(const std::string& msg);
    static void Write(Level level, const std::string& msg);

    // Replaces the sink and returns the one it replaced, so a caller can put
    // it back. An empty sink restores the stderr default.
    static Sink SetSink(Sink sink);
    // What the stderr default prints for a line: "msg", "warning: msg",
    // "error: msg".
    static std::string Format(Level level, const std::string& msg);
};

}  // namespace tanglo
