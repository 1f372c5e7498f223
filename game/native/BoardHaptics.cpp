#include "game/native/BoardHaptics.h"

#include "game/level/BoardFeedback.h"
#include "game/native/TapticManager.h"

namespace tanglo {

void BoardHaptics::Attach(World& world) {
    world.Service<BoardFeedback>().AddListener([](BoardFeedback::Kind kind) {
        switch (kind) {
            case BoardFeedback::Kind::Snap:
                TapticManager::Impact(ImpactFeedback::Light);
                break;
            case BoardFeedback::Kind::Pin:
                TapticManager::Impact(ImpactFeedback::Medium);
                break;
            case BoardFeedback::Kind::CorrectTouch:
                TapticManager::Selection();
                break;
        }
    });
}

}  // namespace tanglo
