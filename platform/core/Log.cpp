/*
 * Stamps a tagged message with the time and hands it to Debug::Log. FormatTime walks the pattern
 * one run of equal characters at a time, and the run's length picks the padding or the number of
 * fraction digits.
 */
#include "platform/core/Log.h"

#include <ctime>

#include "platform/core/Debug.h"

namespace tanglo {

namespace {

Log::TimeSource& Source() {
    static Log::TimeSource source;
    return source;
}

// Fills with zeros on the left and never cuts: 7 at width 2 gives "07", 123 stays "123".
std::string Padded(long value, size_t width) {
    std::string s = std::to_string(value);
    return s.size() < width ? std::string(width - s.size(), '0') + s : s;
}

}  // namespace

void Log::SetTimeSource(TimeSource source) {
    Source() = std::move(source);
}

std::string Log::FormatTime(std::chrono::system_clock::time_point t, std::string_view format) {
    using namespace std::chrono;
    // floor rounds towards the past even before the epoch, so the remainder is never negative.
    auto secs = floor<seconds>(t);
    // Ticks of 100 ns, the finest the pattern can show (seven f's).
    long ticks =
        static_cast<long>(duration_cast<duration<long, std::ratio<1, 10000000>>>(t - secs).count());
    std::time_t tt = system_clock::to_time_t(secs);
    std::tm local{};
    localtime_r(&tt, &local);

    std::string out;
    for (size_t i = 0; i < format.size();) {
        char c = format[i];
        // A backslash at the very end has nothing to escape and is written as itself.
        if (c == '\\' && i + 1 < format.size()) {
            out += format[i + 1];
            i += 2;
            continue;
        }
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        switch (c) {
            case 'H':
                out += Padded(local.tm_hour, run >= 2 ? 2 : 1);
                break;
            case 'h': {
                // Hours 0 and 12 both show as 12, and 15 shows as 3.
                int h12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
                out += Padded(h12, run >= 2 ? 2 : 1);
                break;
            }
            case 'm':
                out += Padded(local.tm_min, run >= 2 ? 2 : 1);
                break;
            case 's':
                out += Padded(local.tm_sec, run >= 2 ? 2 : 1);
                break;
            case 'f': {
                size_t digits = run > 7 ? 7 : run;
                long v = ticks;
                // Dividing drops digits without rounding: 1234567 ticks under "ffff" are divided
                // three times and give 1234.
                for (size_t d = digits; d < 7; ++d) v /= 10;
                out += Padded(v, digits);
                break;
            }
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

void Log::D(const std::string& tag, const std::string& msg) {
    if (!IsDebug) return;
    auto now = Source() ? Source()() : std::chrono::system_clock::now();
    Debug::Log("[" + FormatTime(now, TimestampFormat) + "] [" + tag + "] " + msg);
}

}  // namespace tanglo
