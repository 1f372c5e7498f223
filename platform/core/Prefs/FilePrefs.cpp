/*
 * Keeps the preference table in a JSON file: the constructor loads it, the inherited setters
 * change it in memory, and Save writes the whole table back. A load that meets content it cannot
 * use sets the file aside, and when that fails it records the debt in _pendingSetAside. Save
 * settles that debt before anything else and writes nothing while it stands. New text reaches the
 * real name only through a synced temporary and a rename.
 */
#include "platform/core/Prefs/FilePrefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Debug.h"

namespace tanglo {

namespace fs = std::filesystem;

namespace {

bool Set(const char* s) {
    return s && *s;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// On failure out is left alone and problem gets the phrase that Load puts in brackets in its
// warning.
bool ReadAll(const fs::path& p, std::string& out, std::string& problem) {
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        problem = std::string("cannot open it: ") + std::strerror(errno);
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        problem = "cannot read it";
        return false;
    }
    out = ss.str();
    return true;
}

// write may accept only part of the text, or be interrupted by a signal before taking any, so the
// loop advances by what was accepted. After a false return errno still holds the reason, which
// Save reports.
bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

FilePrefs::FilePrefs(fs::path directory, PrefsKeyTypes types)
    : _directory(std::move(directory)), _types(std::move(types)) {
    Load();
}

fs::path FilePrefs::DirectoryFrom(const char* xdgDataHome, const char* home) {
    if (Set(xdgDataHome) && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "tanglo";
    if (Set(home)) return fs::path(home) / ".local" / "share" / "tanglo";
    if (const passwd* pw = getpwuid(getuid()); pw && Set(pw->pw_dir))
        return fs::path(pw->pw_dir) / ".local" / "share" / "tanglo";
    return fs::path("tanglo-data");
}

fs::path FilePrefs::DefaultDirectory() {
    return DirectoryFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::optional<fs::path> FilePrefs::SetAside(bool keepOriginal) {
    const fs::path from = path();
    const std::string base = std::string(FileName) + ".corrupt-" + Timestamp();
    // Names already taken within the same second get "-2", "-3" and so on up to "-100". Only a
    // taken name moves the search on; a failed move or copy ends it.
    for (int n = 1; n <= 100; ++n) {
        fs::path to = _directory / (n == 1 ? base : base + "-" + std::to_string(n));
        std::error_code ec;
        // The check is needed because rename would silently replace an existing file.
        // symlink_status does not follow links, so a dangling link also counts as taken.
        if (fs::exists(fs::symlink_status(to, ec))) continue;
        if (keepOriginal)
            fs::copy_file(from, to, fs::copy_options::none, ec);
        else
            fs::rename(from, to, ec);
        if (ec) {
            Debug::LogError("Preferences: cannot set " + from.string() + " aside as " +
                            to.string() + ": " + ec.message());
            return std::nullopt;
        }
        return to;
    }
    return std::nullopt;
}

void FilePrefs::RemoveStaleTemporaries() {
    // Save's temporaries are "prefs.json.tmp-" and mkstemp's six characters;
    // one is left behind only when the game died mid-save, and the file it
    // was meant to replace is still whole.
    const std::string prefix = std::string(FileName) + TempInfix;
    std::error_code ec;
    fs::directory_iterator it(_directory, ec), end;
    int removed = 0;
    // A directory that cannot be opened, such as one not created yet, ends the scan quietly
    // through ec.
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The prefix has 15 characters, so only names of exactly 21 that start with it qualify.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::error_code kindEc;
        // is_regular_file follows links, so links need their own test to be left alone.
        if (!it->is_regular_file(kindEc) || it->is_symlink(kindEc)) continue;
        std::error_code rmEc;
        if (fs::remove(it->path(), rmEc)) ++removed;
    }
    if (removed > 0)
        Debug::Log("Preferences: removed " + std::to_string(removed) +
                   " temporary file(s) left by an interrupted save in " + _directory.string());
}

void FilePrefs::Load() {
    RemoveStaleTemporaries();
    const fs::path p = path();
    std::error_code ec;
    auto st = fs::status(p, ec);
    // Tested before ec, because status may report a missing file through ec as well, and having no
    // file yet is not a failure.
    if (st.type() == fs::file_type::not_found) return;
    if (ec) {
        // Cannot even look at it; leave it where it is and refuse to write over it.
        Debug::LogWarning("Preferences file " + p.string() + " cannot be checked (" + ec.message() +
                          "); started from defaults");
        _pendingSetAside = SetAsideKind::Move;
        return;
    }

    // problem doubles as the result: if it is still empty after the branches below, doc holds a
    // JSON object.
    std::string problem;
    std::string text;
    nlohmann::json doc;
    if (st.type() == fs::file_type::directory) {
        problem = "it is a folder, not a file";
    } else if (st.type() != fs::file_type::regular) {
        // A pipe or a device would block the read or never end it.
        problem = "it is not a regular file";
    } else if (ReadAll(p, text, problem)) {
        try {
            doc = Assets::ParseJson(text, p.string());
            if (!doc.is_object())
                problem = std::string("a JSON ") + doc.type_name() + ", not an object";
        } catch (const AssetError& e) {
            problem = "not valid JSON at " + e.problem();
        }
    }
    if (!problem.empty()) {
        // Nothing in the file was usable, so it is moved rather than copied, and the table stays
        // empty.
        _setAside = SetAside(false);
        if (_setAside) {
            Debug::LogWarning("Preferences file " + p.string() + " is corrupt (" + problem +
                              "); moved it to " + _setAside->string() +
                              " and started from defaults");
        } else {
            Debug::LogWarning("Preferences file " + p.string() + " is corrupt (" + problem +
                              ") and could not be moved aside; started from defaults");
            _pendingSetAside = SetAsideKind::Move;
        }
        return;
    }

    std::string dropped;
    // Entries are judged one by one, so a bad one costs only itself. Values go straight into
    // _values rather than through Put, which leaves the unsaved flag down after a load.
    for (auto& [key, j] : doc.items()) {
        std::string why;
        Value v;
        if (!FromJson(j, v))
            why = j.is_number() ? "out of range" : std::string("a JSON ") + j.type_name();
        else if (_types.Fit(key, v, why))
            _values.emplace(key, std::move(v));
        // Builds a list such as "coins": out of range, "name": a JSON null. An integer of
        // 3000000000 is out of range because it does not fit an int.
        if (!why.empty()) dropped += (dropped.empty() ? "\"" : ", \"") + key + "\": " + why;
    }
    if (dropped.empty()) return;
    // The usable values stay in use; the whole original is kept beside it.
    _setAside = SetAside(true);
    if (_setAside) {
        Debug::LogWarning("Preferences file " + p.string() + ": ignored values it cannot use (" +
                          dropped + "); the original is kept as " + _setAside->string());
    } else {
        Debug::LogWarning("Preferences file " + p.string() + ": ignored values it cannot use (" +
                          dropped + ") and could not keep a copy of the original");
        _pendingSetAside = SetAsideKind::Copy;
    }
}

bool FilePrefs::Save() {
    const fs::path p = path();
    if (_pendingSetAside != SetAsideKind::None) {
        // The file on disk holds what we could not read; never write over it.
        if (auto aside = SetAside(_pendingSetAside == SetAsideKind::Copy)) {
            _setAside = aside;
            // Cleared only once the old file is set aside, so after a failure the next Save tries
            // again.
            _pendingSetAside = SetAsideKind::None;
        } else {
            Debug::LogError("Preferences: not saving over " + p.string() +
                            ", which could not be read nor set aside");
            return false;
        }
    }

    std::error_code ec;
    fs::create_directories(_directory, ec);
    if (ec) {
        Debug::LogError("Preferences: cannot create " + _directory.string() + ": " + ec.message());
        return false;
    }

    // Serialising comes before the temporary is created, so a failure here leaves nothing to clean
    // up.
    std::string text;
    try {
        text = ToJson().dump(2) + "\n";
    } catch (const nlohmann::json::exception& e) {
        Debug::LogError(std::string("Preferences: cannot serialise: ") + e.what());
        return false;
    }

    // The temporary sits in the same directory because rename can replace a file atomically only
    // within one filesystem.
    std::string pattern = (_directory / (std::string(FileName) + TempInfix + "XXXXXX")).string();
    // mkstemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        Debug::LogError("Preferences: cannot create a temporary file in " + _directory.string() +
                        ": " + std::strerror(errno));
        return false;
    }
    const std::string tmp(name.data());
    // Shared clean-up for the steps after mkstemp. The error number is passed by value because
    // close and unlink may change errno before it is logged. A negative fd means the file is
    // already closed.
    auto fail = [&](const char* step, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        Debug::LogError(std::string("Preferences: cannot ") + step + " " + tmp + ": " +
                        std::strerror(err));
        return false;
    };
    if (!WriteAll(fd, text)) return fail("write", errno);
    // The content must be on disk before the rename; otherwise a power cut could leave the real
    // name pointing at an incomplete file.
    if (::fsync(fd) != 0) return fail("sync", errno);
    int closed = ::close(fd);
    // Reset before the result is checked, so that fail does not close the same descriptor number
    // twice.
    fd = -1;
    if (closed != 0) return fail("close", errno);
    // Until this succeeds the previous file is still in place under its own name.
    if (::rename(tmp.c_str(), p.c_str()) != 0) return fail("rename", errno);
    // The rename itself must reach the disk too, or a power cut can undo it.
    int dirFd = ::open(_directory.c_str(), O_RDONLY | O_DIRECTORY);
    // Syncing the directory is best effort: the new file is already in place, so a failure here
    // does not fail the save.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    // Reached only after the rename, so a failed save leaves the unsaved flag as it was.
    _changed = false;
    return true;
}

}  // namespace tanglo
