// Keys and names the whole game agrees on: the stored level key and the
// physics layer names every collider sits on. They live in the lowest room
// so the board rooms can read the layer names their colliders sit on.
#pragma once

namespace tanglo {

struct GameConstants {
    static constexpr const char* LevelKey = "LevelKey";
    static constexpr const char* WallLayer = "Wall";
    static constexpr const char* RopeLayer = "Rope";
    static constexpr const char* PinLayer = "Pin";
    static constexpr const char* ObstacleLayer = "Obstacle";
};

struct EconomyConstants {
    static constexpr int VideoWatchGemPrize = 250;
    static constexpr int CommonUnlockCost = 500;
    static constexpr int RareUnlockCost = 1000;
    static constexpr int LegendaryUnlockCost = 2000;
};

}  // namespace tanglo
