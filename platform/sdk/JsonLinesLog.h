// An append-only event log of one JSON object per line, as the SDK stand-ins
// keep in the user data directory so what the game reported can be read
// afterwards. Each line goes to the file in one write, so a crash never
// leaves half a line behind the last whole one.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tanglo {

class JsonLinesLog {
public:
    // Nothing is created before the first Append.
    explicit JsonLinesLog(std::filesystem::path file);
    ~JsonLinesLog();
    JsonLinesLog(const JsonLinesLog&) = delete;
    JsonLinesLog& operator=(const JsonLinesLog&) = delete;

    const std::filesystem::path& path() const { return _path; }

    // Writes the object with a "time" member (UTC, ISO 8601 with
    // milliseconds) added, making the directory when needed. False when it
    // could not be written; the first failure of a run of failures is
    // logged, the rest stay quiet until a write works again.
    bool Append(nlohmann::json event);

    // The current UTC time as the log writes it.
    static std::string UtcTimestamp();

private:
    bool Open();
    void Fail(const std::string& problem);

    std::filesystem::path _path;
    int _fd = -1;
    bool _failing = false;
};

}  // namespace tanglo
