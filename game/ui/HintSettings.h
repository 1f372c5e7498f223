// What a hint costs, read from settings/hint.json in the asset folder, so
// the price can be tuned without a new build of the code.
#pragma once

#include <filesystem>

namespace tanglo {

class AssetValue;

struct HintSettings {
    static constexpr const char* RelativePath = "settings/hint.json";
    static constexpr int DefaultCost = 100;
    static constexpr int MaxCost = 1000000;

    // Gems one hint costs; 0 makes hints free.
    int HintCost = DefaultCost;

    static std::filesystem::path DefaultPath();
    // Throws an AssetError naming the file and the field for a bad file; a
    // missing one gives the defaults.
    static HintSettings Load(const std::filesystem::path& file = DefaultPath());
    // The same, but a bad file is logged and the defaults stand in: the game
    // must start regardless.
    static HintSettings LoadOrDefault(const std::filesystem::path& file = DefaultPath());
    static HintSettings Parse(const AssetValue& root);
};

}  // namespace tanglo
