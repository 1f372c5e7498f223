// `tanglo`: the game in a resizable, high-DPI aware SDL window with an
// OpenGL ES 3.0 context; the mouse (or a touch screen) is the finger and
// Escape is the back key. Frames follow the display's vsync at 60 per
// second; a hidden window waits for events instead of drawing.
#pragma once

#include <iosfwd>

#include "app/DesktopOptions.h"

namespace tanglo {

class DesktopApp {
public:
    // Exit code: 0 after the window is closed, 1 when the window, the GL
    // context or the data folder could not be had.
    static int Run(const DesktopOptions& options, std::ostream& err);
};

}  // namespace tanglo
