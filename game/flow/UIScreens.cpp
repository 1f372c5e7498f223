/*
 * Turns a screen identifier into a string literal, so the caller never frees the result; UIManager
 * prints it when a change names a screen that is not registered.
 */
#include "game/flow/UIScreens.h"

namespace tanglo {

const char* UIScreensName(UIScreens s) {
    switch (s) {
        case UIScreens::Start:
            return "Start";
        case UIScreens::Game:
            return "Game";
        case UIScreens::Win:
            return "Win";
        case UIScreens::Skins:
            return "Skins";
        case UIScreens::Gift:
            return "Gift";
        case UIScreens::Exit:
            return "Exit";
        case UIScreens::Loading:
            return "Loading";
        case UIScreens::Debug:
            return "Debug";
    }
    return "";
}

}  // namespace tanglo
