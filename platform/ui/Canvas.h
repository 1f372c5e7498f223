// A screen-space overlay canvas, the root of a UI tree: placed in screen
// pixels and scaled by its scale factor, so everything below is laid out in
// reference units. Canvases draw and take touches in ascending sort order.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace tanglo {

class Canvas : public Component {
public:
    int sortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    // Pixels per reference unit: the canvas scaler's when the node has an
    // enabled one, else the one set here (1 unless changed).
    float scaleFactor() const;
    // Ignored non-positive or non-finite values keep the previous factor.
    void SetScaleFactor(float f);

    // No canvas above it. A nested canvas lays out as a plain rectangle of
    // its parent and draws in its parent's order.
    bool isRootCanvas() const;
    // A root canvas on a screen wider than this (width / height) keeps to
    // a centred column of that shape; 0, the default, spans any screen.
    // Negative or non-finite values are refused with a log line.
    float maxWidthOverHeight() const { return _maxWidthOverHeight; }
    void SetMaxWidthOverHeight(float ratio);
    // The part of the screen the canvas covers, in pixels: the whole screen,
    // or the centred column.
    Rect screenRect() const;
    // The size of that part in pixels (width, height).
    Vector2 screenSize() const;
    // The canvas in reference units.
    Vector2 size() const;

protected:
    void Awake() override;

private:
    int _sortOrder = 0;
    float _scaleFactor = 1.f;
    float _maxWidthOverHeight = 0.f;
};

}  // namespace tanglo
