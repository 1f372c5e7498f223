// Base of every screen UIManager owns: set up once by Init, then shown and
// hidden as the game moves between screens. It sits in ui, below the rooms
// whose screens derive from it (flow, the shop in rewards, ui's own).
#pragma once

#include "platform/core/Component.h"

namespace tanglo {

class UIScreen : public Component {
public:
    // Once, from UIManager::Init, before any Show.
    virtual void Init() = 0;
    // Each time the screen becomes the current one.
    virtual void Show() = 0;
    // Each time another screen takes over (also before it is shown again).
    virtual void Hide() = 0;
};

}  // namespace tanglo
