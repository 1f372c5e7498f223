// Where text sits in its rectangle: three rows by three columns, upper
// first; layout groups place their cells by the same values.
#pragma once

namespace tanglo {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 = left, 0.5 = centre, 1 = right.
inline float HorizontalShare(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// 0 = upper, 0.5 = middle, 1 = lower (measured down from the top).
inline float VerticalShareFromTop(TextAnchor a) {
    // The row of the 3x3 grid of anchors: the truncation is the point.
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;  // NOLINT(bugprone-integer-division)
}

}  // namespace tanglo
