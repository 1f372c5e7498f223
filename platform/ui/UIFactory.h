// The widget kit the game's screens are built from in code: rectangles,
// shape pictures, labels and buttons placed in reference units (1080 x 1920).
// Only controls catch touches; pictures and labels let them through to the
// board unless asked otherwise.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/ui/TextAnchor.h"

namespace tanglo {

class Button;
class Image;
class InputField;
class Text;

// Where a rectangle sits in its parent.
struct UIPlace {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{0.f, 0.f};
    Vector2 size{100.f, 100.f};

    // Anchored to one point of the parent (0..1 on each axis), the pivot at
    // the same relative point of the rectangle itself.
    static UIPlace At(Vector2 anchor, Vector2 position, Vector2 size) {
        return {anchor, anchor, anchor, position, size};
    }
    static UIPlace Center(Vector2 position, Vector2 size) {
        return At({0.5f, 0.5f}, position, size);
    }
    // The parent's whole rectangle.
    static UIPlace Fill() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }
    // The parent's whole rectangle and far past it on every side, for a
    // screen's backdrop: a canvas kept to a column in a wide window, or one
    // that leaves a tall phone's top strip free, still dims (and takes the
    // touches of) the whole window.
    static constexpr float BackdropSpill = 8000.f;
    static UIPlace Backdrop() {
        return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {2 * BackdropSpill, 2 * BackdropSpill}};
    }
};

class UIFactory {
public:
    // 0xRRGGBBAA.
    static Color Rgba(uint32_t packed);

    // An empty rectangle.
    static Node& Panel(Node& parent, std::string name, const UIPlace& place);
    // A procedural shape ("roundedRect", "circle", "ring", "star", "gem",
    // "hand", "video", "retry") tinted by `color`.
    static Image& Picture(Node& parent, std::string name, const UIPlace& place, std::string shape,
                          Color color, bool catchesTouches = false);
    static Text& Label(Node& parent, std::string name, const UIPlace& place, std::string text,
                       int fontSize, Color color, TextAnchor alignment = TextAnchor::MiddleCenter);
    // A button drawn by its own shape picture (the one touches land on).
    static Button& MakeButton(Node& parent, std::string name, const UIPlace& place,
                              std::string shape, Color color);
    // A text field on a rounded white box: its label inset from the edges
    // (top-left for a multi-line field, else middle-left) and its caret.
    static InputField& MakeInputField(Node& parent, std::string name, const UIPlace& place,
                                      std::string placeholder, int fontSize,
                                      bool multiLine = false);
};

}  // namespace tanglo
