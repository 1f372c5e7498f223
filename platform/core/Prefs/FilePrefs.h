// Preferences kept in one JSON file in the user data directory. Saving is
// atomic (a crash mid-save leaves the old file), and a file that cannot be
// read is moved aside so the game starts from defaults without losing it.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/core/Prefs/MemoryPrefs.h"
#include "platform/core/Prefs/PrefsKeyTypes.h"

namespace tanglo {

class FilePrefs : public MemoryPrefs {
public:
    static constexpr const char* FileName = "prefs.json";
    // Save writes "prefs.json.tmp-XXXXXX" first; a load removes any that a
    // killed process left.
    static constexpr const char* TempInfix = ".tmp-";

    // Reads <directory>/prefs.json if there is one. Nothing is written, and
    // no directory made, before the first Save. A value of another type
    // than `types` gives its key is dropped like an unreadable one.
    explicit FilePrefs(std::filesystem::path directory = DefaultDirectory(),
                       PrefsKeyTypes types = {});

    // $XDG_DATA_HOME/tanglo, else $HOME/.local/share/tanglo, else the
    // account's home from the password database, else ./tanglo-data.
    static std::filesystem::path DefaultDirectory();
    // The same rule over given variables (null or empty counts as unset; a
    // relative XDG_DATA_HOME is ignored, as the XDG rules ask).
    static std::filesystem::path DirectoryFrom(const char* xdgDataHome, const char* home);

    const std::filesystem::path& directory() const { return _directory; }
    std::filesystem::path path() const { return _directory / FileName; }
    // Where the load moved or copied an unreadable file, if it did.
    const std::optional<std::filesystem::path>& setAside() const { return _setAside; }

    // Writes a temporary file beside the real one, syncs it and renames it
    // over, creating the directory first when needed.
    bool Save() override;

private:
    void Load();
    void RemoveStaleTemporaries();
    // Moves (or copies, keeping the original) the file to a timestamped
    // name; the new name, or nothing when that failed.
    std::optional<std::filesystem::path> SetAside(bool keepOriginal);

    // A file that could not be read and could not be set aside at load
    // stays untouched: Save tries again to set it aside and refuses to
    // write over it until that works.
    enum class SetAsideKind { None, Move, Copy };

    std::filesystem::path _directory;
    PrefsKeyTypes _types;
    std::optional<std::filesystem::path> _setAside;
    SetAsideKind _pendingSetAside = SetAsideKind::None;
};

}  // namespace tanglo
