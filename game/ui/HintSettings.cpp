/*
 * Reads the hint price from a JSON asset. LoadOrDefault wraps Load, which hands the file's root to
 * Parse through Assets::LoadFile.
 */
#include "game/ui/HintSettings.h"

#include <string>
#include <system_error>

#include "platform/core/Assets.h"
#include "platform/core/Debug.h"

namespace tanglo {

std::filesystem::path HintSettings::DefaultPath() {
    return Assets::Path(RelativePath);
}

HintSettings HintSettings::Parse(const AssetValue& root) {
    // "comment" is accepted but never read, so the file can carry a note.
    root.OnlyKeys({"HintCost", "comment"});
    HintSettings s;
    s.HintCost = root["HintCost"].IntOr(DefaultCost, {0, MaxCost});
    return s;
}

HintSettings HintSettings::Load(const std::filesystem::path& file) {
    std::error_code ec;
    // Only not_found gives defaults here; other states go on to LoadFile. The error_code overload
    // keeps status itself from throwing.
    if (std::filesystem::status(file, ec).type() == std::filesystem::file_type::not_found) {
        Debug::LogWarning("Hint settings " + file.string() + " not found: a hint costs " +
                          std::to_string(DefaultCost) + " gems");
        return {};
    }
    return Assets::LoadFile(file, [](const AssetValue& root) { return Parse(root); });
}

HintSettings HintSettings::LoadOrDefault(const std::filesystem::path& file) {
    try {
        return Load(file);
    } catch (const AssetError& e) {
        // Only AssetError is caught; other exceptions still reach the caller.
        Debug::LogError(std::string("Hint settings not used: ") + e.what());
        return {};
    }
}

}  // namespace tanglo
