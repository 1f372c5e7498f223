// The identifiers UIManager switches screens by.
#pragma once

namespace tanglo {

enum class UIScreens : int {
    Start = 0,
    Game = 1,
    Win = 2,
    Skins = 3,
    Gift = 4,
    Exit = 5,
    Loading = 6,
    Debug = 7
};

// "Start", "Game", ...; "" for a value outside the list.
const char* UIScreensName(UIScreens s);

}  // namespace tanglo
