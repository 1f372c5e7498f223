// Sizes the board camera from the screen's shape, so the whole play area
// and the pieces on its edge are on screen on every portrait screen from
// 3:4 to 9:21; the play area itself, where a rope's end can go, never moves.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tanglo {

class BoardCameraFit : public Component {
public:
    // The view boards were first authored for: a 9:16 screen at half
    // height 5. The rope's play area is a fixed part of it.
    static constexpr float ReferenceSize = 5.f;
    static constexpr float ReferenceAspect = 16.f / 9.f;  // height / width
    // How far a piece may reach past the play area: the widest round
    // piece, a socket, centred on its edge.
    static constexpr float PieceReach = 0.42f;
    // Windows wider than 3:4 (desktop windows, tablets turned) show the
    // game in a centred column of this width over height.
    static constexpr float ColumnWidthOverHeight = 3.f / 4.f;
    // Strips larger than this (a screen so flat the controls would take
    // most of it) are cut to it, so the board never vanishes.
    static constexpr float MaxStrip = 0.3f;

    // The camera for a screen of height / width `aspect` whose top and
    // bottom strips (fractions of its height) are taken by controls and
    // the banner: half the view height, and how far the camera stands
    // above the board's centre so the board lies centred between the
    // strips. Taller screens are fitted by the width, wider ones by the
    // height.
    struct Fit {
        float size = ReferenceSize;
        float lift = 0;
    };
    static Fit FitFor(float aspect, float topStrip = 0, float bottomStrip = 0);
    // Half the view height without strips.
    static float OrthographicSizeFor(float aspect);
    // World width and height of the view at that size.
    static Vector2 ViewFor(float aspect);
    // The view boards were first authored for (5.625 × 10).
    static Vector2 ReferenceView();
    // Half the play area's width and height (2.7 × 4.8).
    static Vector2 PlayHalfExtents();

    // Screen pixels at the top and bottom the board must stay out of (the
    // screen's top row of controls, the banner); unset reads as none.
    std::function<float()> TopStripPixels;
    std::function<float()> BottomStripPixels;

    // Sets the camera on this node for the current screen.
    void Apply();

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace tanglo
