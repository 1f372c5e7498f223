// The size of the game's screen in pixels, settable so headless runs and
// tests can pick any resolution; cameras take their aspect from it. The
// default is the portrait reference resolution the UI is laid out for.
// Each world keeps its own size.
#pragma once

namespace tanglo {

class Screen {
public:
    static int width();
    static int height();
    // Sizes below one pixel are raised to one, so aspect ratios stay finite.
    static void SetResolution(int width, int height);
};

}  // namespace tanglo
