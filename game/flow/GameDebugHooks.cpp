/*
 * Passes debug requests on to the running game, looking up GameManager::Instance() when needed and
 * keeping no state. Without a manager the level reads as 0 and level changes are ignored, while
 * the gem balance still works through PlayerManager's static functions.
 */
#include "game/flow/GameDebugHooks.h"

#include "game/flow/GameManager.h"
#include "game/flow/PlayerManager.h"
#include "game/flow/StartScreen.h"
#include "game/flow/UIManager.h"

namespace tanglo {

bool GameDebugHooks::IsGameReady() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->gameSceneLoaded() && gm->PlayerManager;
}

int GameDebugHooks::GetCurrentLevel() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GetCurrentLevel() : 0;
}

// Does not rebuild the board; CreateLevel has to follow for that.
void GameDebugHooks::SetCurrentLevel(int index) {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->PlayerManager) gm->PlayerManager->SetCurrentLevel(index);
}

void GameDebugHooks::CreateLevel() {
    if (IsGameReady()) GameManager::Instance()->CreateLevel();
}

int GameDebugHooks::GemBalance() {
    return PlayerManager::CollectedGemCount();
}

void GameDebugHooks::SetGemBalance(int gems) {
    PlayerManager::SetCollectedGemCount(gems);
    GameManager* gm = GameManager::Instance();
    if (gm && gm->UIManager && gm->UIManager->StartScreen) gm->UIManager->StartScreen->RefreshGem();
}

}  // namespace tanglo
