// Replays turn every other pass by 180 degrees so a returning player does
// not simply see the same boards again; the turn is on the holder, so the
// template itself never knows.
#include "game/flow/LevelManager.h"

#include <cmath>
#include <string>

#include "game/flow/GameManager.h"
#include "game/flow/PlayerManager.h"
#include "game/level/Level.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelLoader.h"
#include "platform/core/Assets.h"
#include "platform/core/Debug.h"

namespace tanglo {

namespace {
constexpr const char* kLevelFolder = "levels";
}  // namespace

void LevelManager::Init() {
    // Templates handed in through SetLevels (the sim, tests) are kept.
    if (!_levels.empty()) return;
    std::vector<LevelData> boards;
    try {
        boards = LoadAllLevels(Assets::Path(kLevelFolder));
    } catch (const AssetError& e) {
        // Skipping one bad board would shift every later level onto the
        // wrong template, so a bad folder loads nothing.
        Debug::LogError(std::string("LevelManager: no levels loaded: ") + e.what());
        return;
    }
    _levels.reserve(boards.size());
    for (auto& b : boards)
        _levels.push_back(MakeLevelTemplate(std::make_shared<const LevelData>(std::move(b))));
}

bool LevelManager::IsReplay(int userLevel) const {
    int n = static_cast<int>(_levels.size());
    return n > FirstReplayTemplate && userLevel >= n;
}

int LevelManager::GetLevelIndex(int userLevel) const {
    int n = static_cast<int>(_levels.size());
    if (n == 0 || userLevel < 0) return -1;
    if (userLevel < n) return userLevel;
    if (n <= FirstReplayTemplate) return userLevel % n;
    return FirstReplayTemplate + (userLevel - n) % (n - FirstReplayTemplate);
}

const LevelTemplate* LevelManager::GetLevel(int userLevel) const {
    int i = GetLevelIndex(userLevel);
    return i < 0 ? nullptr : &_levels[static_cast<size_t>(i)];
}

int LevelManager::RotationFor(int userLevel) const {
    if (!IsReplay(userLevel)) return 0;
    int n = static_cast<int>(_levels.size());
    // Single precision on purpose: the pass number must come out the same
    // as it always has for players already deep into the replays.
    float pass =
        std::ceil(static_cast<float>(userLevel - 9) / static_cast<float>(n - FirstReplayTemplate));
    int k = static_cast<int>(pass);
    return k % 2 == 1 ? 0 : 180;
}

void LevelManager::CreateLevel() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->PlayerManager) {
        Debug::LogError(
            "LevelManager: no game manager with a player manager to read the level index from");
        return;
    }
    int userLevel = gm->PlayerManager->CurrentLevel();
    const LevelTemplate* t = GetLevel(userLevel);
    if (!t) {
        Debug::LogError("LevelManager: no level template for level index " +
                        std::to_string(userLevel));
        return;
    }
    CreateLevelFrom(*t, userLevel);
}

void LevelManager::CreateLevelFrom(const LevelTemplate& t, int userLevel) {
    CreateLevelFrom(t, userLevel, IsReplay(userLevel) ? RotationFor(userLevel) : -1);
}

void LevelManager::CreateLevelFrom(const LevelTemplate& t, int userLevel, int rotation) {
    // Level::Init finds its pieces by a scene-wide search, so the old board
    // must be gone before the new one initialises.
    if (_levelHolder) world().Destroy(_levelHolder.Get());
    _levelHolder = nullptr;
    CurrentLevel = nullptr;

    Node& holder = world().CreateNode("Level_" + std::to_string(userLevel));
    _levelHolder = &holder;
    _levelRotation = 0;
    // -1: not a replay, so no "_Rot" holder at all.
    if (rotation >= 0) {
        _levelRotation = rotation;
        holder.SetName("Level_" + std::to_string(userLevel) + "_Rot");
        holder.SetRotation(AngleAxis(static_cast<float>(_levelRotation), Vector3(0, 0, 1)));
    }

    if (!t.build) {
        Debug::LogError("LevelManager: level template \"" + t.name + "\" has no builder");
        return;
    }
    Node& root = world().Instantiate(t.build, &holder);
    Level* level = root.GetComponent<Level>();
    if (!level) {
        Debug::LogError("LevelManager: level template \"" + t.name + "\" has no Level on its root");
        return;
    }
    CurrentLevel = level;
    level->Init(_levelRotation == 180);
}

}  // namespace tanglo
