/*
 * Appends events to a file as single JSON lines, opening it on first use and keeping the
 * descriptor for later calls. Append stamps the event, has Open make sure of the file, then
 * writes. Problems from either step go through Fail, which stays quiet after the first until a
 * whole line has been written.
 */
#include "platform/sdk/JsonLinesLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"

namespace tanglo {

JsonLinesLog::JsonLinesLog(std::filesystem::path file) : _path(std::move(file)) {}

JsonLinesLog::~JsonLinesLog() {
    if (_fd >= 0) ::close(_fd);
}

std::string JsonLinesLog::UtcTimestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    // Taken from the same reading as the seconds: 5123 ms since the epoch gives second 5 and
    // ".123Z".
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char buf[40];
    size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(ms));
    return buf;
}

void JsonLinesLog::Fail(const std::string& problem) {
    if (!_failing) Debug::LogWarning("Event log " + _path.string() + ": " + problem);
    _failing = true;
}

bool JsonLinesLog::Open() {
    if (_fd >= 0) return true;
    std::error_code ec;
    if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), ec);
    if (ec) {
        Fail("cannot make its directory: " + ec.message());
        return false;
    }
    // O_APPEND puts each write at the file's current end, so earlier lines are never overwritten.
    _fd = ::open(_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) {
        Fail(std::string("cannot open it: ") + std::strerror(errno));
        return false;
    }
    return true;
}

bool JsonLinesLog::Append(nlohmann::json event) {
    // Only an object can take the "time" member, so a bare 5 becomes {"value":5}.
    if (!event.is_object()) event = nlohmann::json{{"value", std::move(event)}};
    event["time"] = UtcTimestamp();
    if (!Open()) return false;
    // Replacing bad UTF-8 keeps one odd string from losing the whole line.
    std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line += '\n';
    const char* p = line.data();
    size_t left = line.size();
    while (left > 0) {
        ssize_t n = ::write(_fd, p, left);
        if (n < 0) {
            // An interrupted write took nothing, so the same bytes are tried again; a short write
            // goes on from where it stopped.
            if (errno == EINTR) continue;
            Fail(std::string("cannot write to it: ") + std::strerror(errno));
            ::close(_fd);
            // Makes the next Append open the file afresh.
            _fd = -1;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    _failing = false;
    return true;
}

}  // namespace tanglo
