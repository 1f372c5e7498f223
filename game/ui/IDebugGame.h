// What the debug tools and the debug view change in the game: the stored
// level index, the level on the board and the gem balance. The game flow
// implements it and hands it over when it builds them, since these rooms
// sit below the flow and do not reach up into it.
#pragma once

namespace tanglo {

class IDebugGame {
public:
    virtual ~IDebugGame() = default;

    // Whether the game scene is up, so a level can be built.
    virtual bool IsGameReady() = 0;
    // The 0-based level index.
    virtual int GetCurrentLevel() = 0;
    // Stored at once (the game keeps it within its range).
    virtual void SetCurrentLevel(int index) = 0;
    // Builds the level of the stored index and shows the start screen.
    virtual void CreateLevel() = 0;
    virtual int GemBalance() = 0;
    // Stores the gem balance and has the start screen's counter show it.
    virtual void SetGemBalance(int gems) = 0;
};

}  // namespace tanglo
