// Where a label's words are drawn, as opposed to the rectangle it is laid
// out in: the box its laid-out lines take, so a short text in a wide label
// does not claim the whole width.
#pragma once

#include <array>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace tanglo {

class Text;

class TextInk {
public:
    // The lines' box in screen pixels; the label's whole rectangle when no
    // font is at hand or the text is empty.
    static Rect ScreenRect(const Text& text);
    // The same box's corners, in the canvas's world space.
    static std::array<Vector3, 4> WorldCorners(const Text& text);

    // The lines' box in the label's own rectangle units (its whole
    // rectangle as above), and that box on screen: a caller asking every
    // frame lays the text out once and keeps the box while the text, its
    // size and its rectangle stay as they were.
    static Rect LocalBox(const Text& text);
    static Rect ScreenRectOf(const Text& text, const Rect& localBox);
};

}  // namespace tanglo
