// The game as the debug tools and the debug view change it: the stored
// level index through PlayerManager, levels built by GameManager, the gem
// balance and the start screen's counter. Lives beside the game manager.
#pragma once

#include "game/ui/IDebugGame.h"
#include "platform/core/Component.h"

namespace tanglo {

class GameDebugHooks : public Component, public IDebugGame {
public:
    bool IsGameReady() override;
    int GetCurrentLevel() override;
    void SetCurrentLevel(int index) override;
    void CreateLevel() override;
    int GemBalance() override;
    void SetGemBalance(int gems) override;
};

}  // namespace tanglo
