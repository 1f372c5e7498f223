// Any bytes as an authored record: the JSON reader and every record parser
// the game has (level boards, skins, the theme, build and hint settings). Bad input
// must end as an AssetError; anything else escaping is a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/flow/GameScene.h"
#include "game/level/LevelLoader.h"
#include "game/rewards/SkinManager.h"
#include "game/ui/HintSettings.h"
#include "platform/core/Assets.h"
#include "platform/sdk/BuildSettings.h"

using namespace tanglo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json doc;
    try {
        doc = Assets::ParseJson(text, "fuzz.json");
    } catch (const AssetError&) {
        return 0;
    }
    try {
        (void)ParseLevel(doc, "fuzz.json");
    } catch (const AssetError&) {
    }
    try {
        (void)GameScene::ParseTheme(doc, "fuzz.json");
    } catch (const AssetError&) {
    }
    try {
        (void)Assets::ParseRecord(doc, "fuzz.json", &SkinManager::ParseSkin);
    } catch (const AssetError&) {
    }
    try {
        (void)Assets::ParseRecord(doc, "fuzz.json", &BuildSettings::Parse);
    } catch (const AssetError&) {
    }
    try {
        (void)Assets::ParseRecord(doc, "fuzz.json", &HintSettings::Parse);
    } catch (const AssetError&) {
    }
    return 0;
}
