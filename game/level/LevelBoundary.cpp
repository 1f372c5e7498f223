// Extremes are kept as the first point reaching them, so a level measured
// twice from the same children always gives the same boundary.
#include "game/level/LevelBoundary.h"

#include <cstdio>

namespace tanglo {

namespace {

// Vectors print with two decimals, the way the editor shows them.
std::string Text(const Vector2& v) {
    char buf[64];
    // At most 63 characters are kept; longer text is cut off, not written past the buffer.
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", v.x, v.y);
    return buf;
}

std::string Text(const Vector3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

}  // namespace

// The tests are independent because one point can be extreme on several sides. After (2, 3) alone
// all four extremes are (2, 3); adding (5, 1) moves the right and bottom ones, and the centre
// becomes (3.5, 2, 0). Depth is stored with the point but not measured.
void LevelBoundary::Encapsulate(const Vector3& p) {
    _points.push_back(p);
    if (p.x < _leftExtreme.x) _leftExtreme = {p.x, p.y};
    if (p.x > _rightExtreme.x) _rightExtreme = {p.x, p.y};
    if (p.y > _topExtreme.y) _topExtreme = {p.x, p.y};
    if (p.y < _bottomExtreme.y) _bottomExtreme = {p.x, p.y};
    _center = {(_leftExtreme.x + _rightExtreme.x) / 2, (_topExtreme.y + _bottomExtreme.y) / 2, 0};
}

void LevelBoundary::Encapsulate(const std::vector<Vector3>& points) {
    for (const auto& p : points) Encapsulate(p);
}

// Needs at least one point, as do the extents and edge centres; until then the extremes hold their
// starting limits.
Vector3 LevelBoundary::Size() const {
    return {_rightExtreme.x - _leftExtreme.x, _topExtreme.y - _bottomExtreme.y, 0};
}

LevelBoundaryExtents LevelBoundary::Extents() const {
    return {_leftExtreme.x, _rightExtreme.x, _topExtreme.y, _bottomExtreme.y};
}

// Board y is returned in z with y at 0, unlike Center: the two points above give (3.5, 0, 1).
Vector3 LevelBoundary::BottomCenter() const {
    return {(_leftExtreme.x + _rightExtreme.x) * 0.5f, 0, _bottomExtreme.y};
}

Vector3 LevelBoundary::TopCenter() const {
    return {(_leftExtreme.x + _rightExtreme.x) * 0.5f, 0, _topExtreme.y};
}

Vector3 LevelBoundary::LeftCenter() const {
    return {_leftExtreme.x, 0, (_topExtreme.y + _bottomExtreme.y) * 0.5f};
}

Vector3 LevelBoundary::RightCenter() const {
    return {_rightExtreme.x, 0, (_topExtreme.y + _bottomExtreme.y) * 0.5f};
}

// Picks which measured edge counts as the bottom after the turn; the point itself is not rotated.
// Values other than 90, 180 and -90 use the plain bottom.
Vector3 LevelBoundary::GetBottomCenter() const {
    switch (_rot) {
        case 90:
            return LeftCenter();
        case 180:
            return TopCenter();
        case -90:
            return RightCenter();
        default:
            return BottomCenter();
    }
}

// A quarter turn swaps the sides: a board 3 wide and 2 high reports 2 at 90.
float LevelBoundary::GetWidth() const {
    if (_rot == 0 || _rot == 180) return _rightExtreme.x - _leftExtreme.x;
    return _topExtreme.y - _bottomExtreme.y;
}

std::string LevelBoundary::ToString() const {
    // Keeps the starting limits out of the text.
    if (_points.empty()) return "Boundary is empty.";
    return "C: " + Text(_center) + " L:" + Text(_leftExtreme) + " R:" + Text(_rightExtreme) +
           " T:" + Text(_topExtreme) + " B:" + Text(_bottomExtreme);
}

}  // namespace tanglo
