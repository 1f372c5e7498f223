#include "game/level/BoardFeedback.h"

namespace tanglo {

void BoardFeedback::Raise(Kind kind) const {
    auto listeners = _listeners;  // a listener may add another
    for (auto& l : listeners)
        if (l) l(kind);
}

void BoardFeedback::Raise(World& world, Kind kind) {
    if (auto* s = world.FindService<BoardFeedback>()) s->Raise(kind);
}

}  // namespace tanglo
