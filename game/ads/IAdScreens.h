// What the ad layer asks of the screens above it: a short message when a
// video is not ready, and the game's exit path for the back key. The
// screens manager implements it and hands itself over through AdHooks.
#pragma once

#include <string>

namespace tanglo {

class IAdScreens {
public:
    virtual ~IAdScreens() = default;
    virtual void ShowInfoText(const std::string& info) = 0;
    virtual void ShowExitGame() = 0;
};

}  // namespace tanglo
