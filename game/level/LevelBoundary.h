// Measures a level in the board plane: the extreme points in the four
// directions, the centre and the size.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace tanglo {

// Takes points one at a time and keeps the furthest on each side, updating the centre as each
// arrives; size, extents and edge centres are derived from those when asked. There is no reset, so
// further points can only widen the measure. The stored turn affects GetBottomCenter and GetWidth
// alone.
struct LevelBoundaryExtents {
    float LeftExtreme, RightExtreme, TopExtreme, BottomExtreme;
};

class LevelBoundary {
public:
    void Encapsulate(const Vector3& p);
    void Encapsulate(const std::vector<Vector3>& points);

    Vector3 Center() const { return _center; }
    Vector3 Size() const;
    LevelBoundaryExtents Extents() const;
    Vector3 BottomCenter() const;
    Vector3 TopCenter() const;
    Vector3 LeftCenter() const;
    Vector3 RightCenter() const;
    void SetRandomRotation(int rot) { _rot = rot; }
    Vector3 GetBottomCenter() const;
    float GetWidth() const;
    std::string ToString() const;
    const std::vector<Vector3>& Points() const { return _points; }

private:
    std::vector<Vector3> _points;
    // Each extreme starts at the far end of the float range, so the first ordinary point replaces
    // all four.
    Vector2 _leftExtreme{3.4028235e38f, 3.4028235e38f};
    Vector2 _rightExtreme{-3.4028235e38f, -3.4028235e38f};
    Vector2 _topExtreme{-3.4028235e38f, -3.4028235e38f};
    Vector2 _bottomExtreme{3.4028235e38f, 3.4028235e38f};
    int _rot = 0;
    Vector3 _center{0.f};
};

}  // namespace tanglo
