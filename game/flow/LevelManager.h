// Chooses the level template for a level index (cycling and turning the
// replayed ones), builds it under a fresh holder node and starts it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/level/LevelTemplate.h"
#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace tanglo {

class Level;
struct LevelData;

class LevelManager : public Component {
public:
    // The first templates are played once only; replays cycle the rest.
    static constexpr int FirstReplayTemplate = 10;

    Ref<tanglo::Level> CurrentLevel;

    // Loads every template under the levels asset folder.
    void Init();
    // Replaces the templates (tests, the sim's single boards).
    void SetLevels(std::vector<LevelTemplate> levels) { _levels = std::move(levels); }
    const std::vector<LevelTemplate>& Levels() const { return _levels; }

    // Index of the template for a level index (-1 when there is none). With
    // ten templates or fewer nothing is left to replay after the first ten,
    // so levels past the last one cycle through all of them.
    int GetLevelIndex(int userLevel) const;
    const LevelTemplate* GetLevel(int userLevel) const;
    // Whether a level index plays a replayed template (holder "..._Rot").
    bool IsReplay(int userLevel) const;
    // 0 or 180 degrees for a level index; always 0 when not a replay.
    int RotationFor(int userLevel) const;
    void CreateLevel();
    // Replaces the current level by `t` built for `userLevel`: holder,
    // replay rotation, instance and Level::Init.
    void CreateLevelFrom(const LevelTemplate& t, int userLevel);
    // The same with the turn given rather than taken from the replay rule:
    // 0 or 180 degrees builds it as a replay (a "..._Rot" holder), -1 as a
    // board that is not one.
    void CreateLevelFrom(const LevelTemplate& t, int userLevel, int rotation);
    // Starts the current level's tutorial when it has an active one.
    void StartLevel();

    // Name of the holder's child that keeps the tutorial's path points.
    static constexpr const char* TutorialPathName = "TutorialPath";

    Node* LevelHolder() const { return _levelHolder.Get(); }
    int LevelRotation() const { return _levelRotation; }
    // The record the current level was built from (its stored solution),
    // or null.
    const std::shared_ptr<const LevelData>& CurrentData() const { return _levelData; }

private:
    std::vector<LevelTemplate> _levels;
    std::shared_ptr<const LevelData> _levelData;
    Ref<Node> _levelHolder;
    int _levelRotation = 0;
};

}  // namespace tanglo
