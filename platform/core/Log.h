// The game's tagged debug log. Lines are written only while IsDebug is on
// (the debug tools switch it on), stamped with the local time, and go to
// the engine log.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace tanglo {

class Log {
public:
    static inline bool IsDebug = false;
    // Minutes really do appear twice: after the hours and after the seconds.
    static inline const std::string TimestampFormat = "HH:mm:ss:mm.ffff";

    // "[" + now as TimestampFormat + "] [" + tag + "] " + msg, when IsDebug.
    static void D(const std::string& tag, const std::string& msg);

    using TimeSource = std::function<std::chrono::system_clock::time_point()>;
    // Where "now" comes from; empty puts the system clock back.
    static void SetTimeSource(TimeSource source);

    // A local time in a custom time pattern of the kind TimestampFormat is:
    // H/HH hours (0-23), h/hh hours (1-12), m/mm minutes, s/ss seconds,
    // f to fffffff the fraction of the second, truncated; a backslash makes
    // the next character literal, and every other character is literal.
    static std::string FormatTime(std::chrono::system_clock::time_point t, std::string_view format);
};

}  // namespace tanglo
