// What the finger touches: root canvases by sort order (then scene order),
// their graphics in hierarchy order (children over parents, later siblings
// over earlier), and the topmost graphic at a point that takes touches.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace tanglo {

class World;
class Canvas;
class Graphic;

class UIRaycaster {
public:
    // Lists a caller keeps between raycasts, so that one allocates nothing
    // once they have grown.
    struct Scratch {
        std::vector<Canvas*> canvases;
        std::vector<Graphic*> graphics;
    };

    // Active root canvases, bottom first.
    static std::vector<Canvas*> CanvasesInDrawOrder(const World& world);
    static void CanvasesInDrawOrder(const World& world, std::vector<Canvas*>& out);
    // Every live graphic under those canvases, bottom first: the order the
    // renderer draws them in.
    static std::vector<Graphic*> GraphicsInDrawOrder(const World& world);
    // Into scratch.graphics.
    static void GraphicsInDrawOrder(const World& world, Scratch& scratch);
    // The topmost graphic at the point that is a raycast target, inside its
    // masks and not in a canvas group that lets touches through; null when
    // the point is over no UI. Lay out first (UILayout::Rebuild).
    static Graphic* Raycast(const World& world, const Vector2& screen);
    static Graphic* Raycast(const World& world, const Vector2& screen, Scratch& scratch);
    // Whether this one graphic would take a touch at the point, ignoring
    // what lies above it.
    static bool Catches(const Graphic& g, const Vector2& screen);
};

}  // namespace tanglo
