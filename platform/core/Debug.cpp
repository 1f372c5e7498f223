#include "platform/core/Debug.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace tanglo {

namespace {

// The log goes to one place for the whole process (stderr or a capture);
// games on several threads write to it, so it is guarded.
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}

Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}

}  // namespace

std::string Debug::Format(Level level, const std::string& msg) {
    switch (level) {
        case Level::Warning:
            return "warning: " + msg;
        case Level::Error:
            return "error: " + msg;
        case Level::Info:
            break;
    }
    return msg;
}

void Debug::Write(Level level, const std::string& msg) {
    Sink sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
    }
    if (sink) {
        sink(level, msg);
        return;
    }
    // One fputs per line keeps lines whole when stderr is shared.
    std::string line = Format(level, msg) + "\n";
    std::fputs(line.c_str(), stderr);
}

void Debug::Log(const std::string& msg) {
    Write(Level::Info, msg);
}
void Debug::LogWarning(const std::string& msg) {
    Write(Level::Warning, msg);
}
void Debug::LogError(const std::string& msg) {
    Write(Level::Error, msg);
}

Debug::Sink Debug::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    return std::exchange(CurrentSink(), std::move(sink));
}

}  // namespace tanglo
