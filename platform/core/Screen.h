// The size of the game's screen in pixels, settable so headless runs and
// tests can pick any resolution; cameras take their aspect from it. The
// default is the portrait reference resolution the UI is laid out for.
#pragma once

namespace tanglo {

class Screen {
public:
    static int width() { return _width; }
    static int height() { return _height; }
    // Sizes below one pixel are raised to one, so aspect ratios stay finite.
    static void SetResolution(int width, int height) {
        _width = width < 1 ? 1 : width;
        _height = height < 1 ? 1 : height;
    }

private:
    static inline int _width = 1080;
    static inline int _height = 1920;
};

}  // namespace tanglo
