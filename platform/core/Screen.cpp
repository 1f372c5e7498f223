/*
 * Keeps one width and height per world and clamps them on writing, so readers need no check:
 * SetResolution(0, 720) stores 1 by 720.
 */
#include "platform/core/Screen.h"

#include "platform/core/WorldLocal.h"

namespace tanglo {

namespace {

struct ScreenSize {
    int width = 1080;
    int height = 1920;
};

}  // namespace

int Screen::width() { return WorldLocalCarried<ScreenSize>().width; }
int Screen::height() { return WorldLocalCarried<ScreenSize>().height; }

void Screen::SetResolution(int width, int height) {
    auto& s = WorldLocalCarried<ScreenSize>();
    s.width = width < 1 ? 1 : width;
    s.height = height < 1 ? 1 : height;
}

}  // namespace tanglo
