// The game state held in GameManager::GameState.
#pragma once

namespace tanglo {

enum class State : int { WaitingToStart = 0, Playing = 1, Lost = 2, Won = 3 };

const char* StateName(State s);

}  // namespace tanglo
