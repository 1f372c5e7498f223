/*
 * Gives each game state a fixed name; a value outside the enum also reads as "WaitingToStart".
 */
#include "game/flow/State.h"

namespace tanglo {

const char* StateName(State s) {
    switch (s) {
        case State::WaitingToStart: return "WaitingToStart";
        case State::Playing: return "Playing";
        case State::Lost: return "Lost";
        case State::Won: return "Won";
    }
    return "WaitingToStart";
}

}  // namespace tanglo
