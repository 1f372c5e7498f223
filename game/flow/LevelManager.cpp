// Replays turn every other pass by 180 degrees so a returning player does
// not simply see the same boards again; the turn is on the holder, so the
// template itself never knows.
#include "game/flow/LevelManager.h"

#include <cmath>
#include <string>

#include "game/flow/GameManager.h"
#include "game/flow/PlayerManager.h"
#include "game/flow/UIManager.h"
#include "game/decor/DecoratedLevel.h"
#include "game/level/Level.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelLoader.h"
#include "game/ui/Tutorial.h"
#include "platform/core/Assets.h"
#include "platform/core/Debug.h"

namespace tanglo {

namespace {

constexpr const char* kLevelFolder = "levels";

// The board's tutorial block as a Tutorial on the level's root. Its points
// hang under the holder rather than the root, so they turn with a replayed
// board but do not stretch the level's measured bounds.
void AttachTutorial(Node& holder, Node& root, const TutorialData& data) {
    auto& tutorial = root.AddComponent<Tutorial>();
    tutorial.Active = data.Active;
    Node& points = holder.CreateChild(LevelManager::TutorialPathName);
    for (size_t i = 0; i < data.path.size(); ++i) {
        Node& p = points.CreateChild("Point" + std::to_string(i));
        p.SetLocalPosition({data.path[i].x, data.path[i].y, 0.f});
        tutorial.Path.push_back(&p);
    }
}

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
        _levels.push_back(DecoratedLevel::MakeTemplate(std::make_shared<const LevelData>(std::move(b))));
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
    _levelData = nullptr;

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
    if (t.data && t.data->tutorial) AttachTutorial(holder, root, *t.data->tutorial);
    CurrentLevel = level;
    _levelData = t.data;
    level->Init(_levelRotation == 180);
}

void LevelManager::StartLevel() {
    Level* level = CurrentLevel.Get();
    Tutorial* tutorial = level ? level->GetComponent<Tutorial>() : nullptr;
    if (!tutorial || !tutorial->Active) return;
    GameManager* gm = GameManager::Instance();
    UIManager* ui = gm ? gm->UIManager.Get() : nullptr;
    // The lesson's hand takes the place of the tap-to-start hint: the first
    // levels are already in play, and two hands would only confuse.
    if (ui && ui->TapToStart) ui->TapToStart->SetActive(false);
    tutorial->Init(ui ? ui->Hand.Get() : nullptr, ui ? ui->GuideText.Get() : nullptr,
                   gm ? gm->GetCurrentLevel() : 0);
}

}  // namespace tanglo
