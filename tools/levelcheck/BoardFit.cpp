// The fit is tested on what a player sees: discs for holes, sockets and the
// fresh knob, outlines for pins and obstacles. Positions a rope has to reach
// (the start of each rope, every pin point, every wall pin) are tested
// against the input area, because a rope's end can never leave it.
#include "tools/levelcheck/BoardFit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/rope/BoardCameraFit.h"

namespace tanglo {

// These are half extents about the board's centre, so Reach can test a point by the absolute value
// of each coordinate.
const float BoardFit::InputHalfWidth = BoardCameraFit::PlayHalfExtents().x;
const float BoardFit::InputHalfHeight = BoardCameraFit::PlayHalfExtents().y;

// The list is built on the first call and the same vector is returned from then on. Faults relies
// on that when it compares the address of a screen with that of the first one.
const std::vector<BoardFit::ScreenShape>& BoardFit::Screens() {
    static const std::vector<ScreenShape> screens = {
        {"9:16", 1080, 1920}, {"9:19.5", 1080, 2340}, {"9:21", 1080, 2520}, {"3:4", 1536, 2048}};
    return screens;
}

namespace {

struct Box {
    float left, right, bottom, top;
};

// Rounds to two decimals, and the stream drops trailing zeros: 0.128 becomes 12.8, then 13, and
// prints as 0.13.
std::string Num(float v) {
    std::ostringstream s;
    s << std::round(v * 100) / 100;
    return s.str();
}

// Collects the faults of one board, in one orientation, on one screen. Disc and Outline reduce a
// piece to its bounding box in world coordinates and pass it to Drawn, while Reach tests a single
// point. The Shown is held by reference and must outlive the Fitter.
class Fitter {
public:
    Fitter(bool turned, const BoardFit::Shown& shown)
        : _turned(turned), _shown(shown), _where(" at " + shown.screen) {}

    // Board coordinates to world coordinates as shown.
    Vector2 World(Vector2 p) const { return _turned ? -p : p; }

    // The centre must already be in world coordinates. Outline instead takes board coordinates and
    // turns them itself, so passing it a turned position would turn the piece twice.
    void Disc(const std::string& piece, Vector2 worldCentre, float r) {
        Drawn(piece, {worldCentre.x - r, worldCentre.x + r, worldCentre.y - r, worldCentre.y + r});
    }
    void Outline(const std::string& piece, Vector2 position, const std::vector<Vector2>& poly) {
        // The box starts inside out, so the first corner sets all four sides. With no corners it
        // stays that way, and Drawn then finds nothing to report.
        Box b{1e30f, -1e30f, 1e30f, -1e30f};
        for (const Vector2& v : poly) {
            // The corner is added to the position before turning, so the piece turns about the
            // board's centre and not its own.
            Vector2 w = World(position + v);
            b = {std::min(b.left, w.x), std::max(b.right, w.x), std::min(b.bottom, w.y),
                 std::max(b.top, w.y)};
        }
        Drawn(piece, b);
    }
    void Reach(const std::string& piece, const std::string& what, Vector2 worldPoint) {
        // The small slack lets a point exactly on the edge pass in spite of float rounding.
        if (std::abs(worldPoint.x) <= BoardFit::InputHalfWidth + 1e-4f &&
            std::abs(worldPoint.y) <= BoardFit::InputHalfHeight + 1e-4f)
            return;
        // The words "input area" are more than wording: the Faults that runs over all screens
        // searches for them to drop repeats. Change both together.
        faults.push_back(piece + ": " + what + " (" + Num(worldPoint.x) + ", " + Num(worldPoint.y) +
                         ") lies outside the input area (x within ±" +
                         Num(BoardFit::InputHalfWidth) + ", y within ±" +
                         Num(BoardFit::InputHalfHeight) + "), where no rope can reach");
    }

    std::vector<std::string> faults;

private:
    void Drawn(const std::string& piece, Box b) {
        const BoardFit::Cover& v = _shown.view;
        const float m = BoardFit::Margin;
        struct Side {
            float over;
            const char* name;
        };
        // Each value is how far the piece reaches past the edge after the margin is taken off, so
        // a positive one is a fault. With the right edge at 3 and a margin of 0.1, a piece
        // reaching 3.05 is 3.05 - 2.9 = 0.15 over. A piece in a corner can report two sides.
        const Side sides[] = {{(v.left + m) - b.left, "left"},
                              {b.right - (v.right - m), "right"},
                              {(v.bottom + m) - b.bottom, "bottom"},
                              {b.top - (v.top - m), "top"}};
        for (const Side& s : sides)
            if (s.over > 1e-4f)
                faults.push_back(piece + ": drawn " + Num(s.over) + " past the " + s.name +
                                 " margin of the screen" + _where);
        for (const BoardFit::Cover& c : _shown.controls) {
            // The same margin as at the screen's edge: a piece flush with
            // a button reads as under it.
            const float cm = c.margin;
            // Two boxes overlap when they do so on both axes. For a control starting at x = 2.2
            // with a margin of 0.1, a piece ending at 2.05 is clear and one ending at 2.15 is
            // under it, if their heights overlap too. Discs are tested by their bounding square,
            // so one near a control's corner can be reported without touching it.
            if (b.right + cm > c.left && b.left - cm < c.right && b.top + cm > c.bottom &&
                b.bottom - cm < c.top)
                faults.push_back(piece + ": drawn under " + c.name + _where);
        }
    }

    bool _turned;
    const BoardFit::Shown& _shown;
    std::string _where;
};

// The name uses the zero-based index, so it matches the entry's place in the level's own list.
std::string Piece(const char* list, size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

}  // namespace

BoardFit::Shown BoardFit::Plain(const ScreenShape& screen, float cameraY) {
    // The casts come before the division, because 1920 / 1080 in integers would give 1 instead of
    // about 1.78.
    float aspect = static_cast<float>(screen.height) / static_cast<float>(screen.width);
    Vector2 view = BoardCameraFit::ViewFor(aspect);
    return {screen.name,
            {"the view", -view.x / 2, view.x / 2, cameraY - view.y / 2, cameraY + view.y / 2},
            {}};
}

std::vector<std::string> BoardFit::Faults(const LevelData& d, bool turned) {
    std::vector<std::string> all;
    for (const ScreenShape& screen : Screens()) {
        // An upright board is seen with the camera at height 0; only the turned one uses the
        // board's own offset.
        std::vector<std::string> some =
            Faults(d, turned, Plain(screen, turned ? d.RotatedOffsetY : 0.f));
        for (std::string& f : some)
            // What a rope can reach is the same on every screen; say it once.
            if (f.find("input area") == std::string::npos || &screen == &Screens().front())
                all.push_back(std::move(f));
    }
    return all;
}

std::vector<std::string> BoardFit::Faults(const LevelData& d, bool turned, const Shown& shown) {
    Fitter f(turned, shown);
    for (size_t i = 0; i < d.holes.size(); ++i) {
        const HoleData& h = d.holes[i];
        Vector2 at = f.World(h.position);
        // The offset is added after the turn, so the fresh end and the knob lie on the same side
        // of the hole on screen in both orientations. Turning them along with the hole would test
        // the wrong places.
        Vector2 end = at + Vector2(StartEndOffset, 0);
        f.Disc(Piece("holes", i), at, HoleRadius);
        f.Disc(Piece("holes", i) + " (its knob)", end + Vector2(h.knobOffset, 0), KnobRadius);
        f.Reach(Piece("holes", i), "the hole", at);
        f.Reach(Piece("holes", i), "the rope's fresh end", end);
    }
    for (size_t i = 0; i < d.sockets.size(); ++i) {
        const SocketData& s = d.sockets[i];
        f.Disc(Piece("sockets", i), f.World(s.position), SocketRadius);
        // The pin point is relative to the socket, so the two are added in board coordinates first
        // and then turned as one.
        f.Reach(Piece("sockets", i), "the pin point", f.World(s.position + XY(s.pinPoint)));
    }
    for (size_t i = 0; i < d.wallPins.size(); ++i) {
        const WallPinData& p = d.wallPins[i];
        f.Outline(Piece("wallPins", i), p.position, p.polygon);
        // Only the pin's position has to be reachable. Its outline may stick out of the input area
        // as long as it stays on the screen.
        f.Reach(Piece("wallPins", i), "the pin", f.World(p.position));
    }
    for (size_t i = 0; i < d.obstacles.size(); ++i) {
        const ObstacleData& o = d.obstacles[i];
        for (size_t k = 0; k < o.polygons.size(); ++k)
            f.Outline(Piece("obstacles", i) + ".polygons[" + std::to_string(k) + "]", o.position,
                      o.polygons[k]);
    }
    return f.faults;
}

namespace {

// A piece as drawn, in world coordinates: a disc (radius > 0) or a polygon.
struct Shape {
    std::string name;
    int owner;  // pieces of one owner (a knob and its hole) never clash
    Vector2 centre{0.f};
    float radius = 0;
    std::vector<Vector2> outline;
};

// Positive when b points counterclockwise from a: (1, 0) and (0, 1) give 1, and parallel vectors
// give 0.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Projects p onto the line and clamps t so that the nearest point stays on the segment. For p =
// (5, 4) and a segment from (0, 0) to (2, 0), t is 2.5, clamped to 1, and the distance to (2, 0)
// is 5. A segment of no length is treated as the point a.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return Magnitude(p - (a + ab * t));
}

// Counts the edges that a ray to the right from p crosses; an odd count means inside, whichever
// way the corners run. Level edges fail the first test, so the division never has a zero divisor.
// An empty polygon skips the loop and gives false.
bool Inside(Vector2 p, const std::vector<Vector2>& poly) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    return in;
}

// Each segment must have its ends on different sides of the other's line. For segments on one line
// all four values are 0 and the answer is false; the corner distances in PolygonToPolygon then
// settle such a pair.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
    float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// Distance from a point to a polygon's area: 0 inside.
float PointToPolygon(Vector2 p, const std::vector<Vector2>& poly) {
    if (Inside(p, poly)) return 0;
    float best = 1e30f;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        best = std::min(best, SegmentDistance(p, poly[j], poly[i]));
    return best;
}

// Neither polygon may be empty, since the first corner of each is read. Once no edges cross, one
// corner is enough to tell whether a polygon lies wholly within the other. If neither does, the
// shortest distance involves a corner of one of them, so measuring the corners both ways finds it.
float PolygonToPolygon(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    for (size_t i = 0, j = a.size() - 1; i < a.size(); j = i++)
        for (size_t k = 0, l = b.size() - 1; k < b.size(); l = k++)
            if (SegmentsCross(a[j], a[i], b[l], b[k])) return 0;
    if (Inside(a[0], b) || Inside(b[0], a)) return 0;
    float best = 1e30f;
    for (const Vector2& p : a) best = std::min(best, PointToPolygon(p, b));
    for (const Vector2& p : b) best = std::min(best, PointToPolygon(p, a));
    return best;
}

// How far apart two drawn pieces are; negative when they overlap (for two
// discs, by how much).
float Gap(const Shape& a, const Shape& b) {
    // The order of the cases matters: after the disc pair is handled, a disc's partner must be a
    // polygon. Discs of radius 0.4 and 0.3 with centres 0.5 apart give -0.2. A disc centred
    // anywhere inside a polygon gives minus its radius, and two polygons never give less than 0.
    if (a.radius > 0 && b.radius > 0) return Magnitude(a.centre - b.centre) - a.radius - b.radius;
    if (a.radius > 0) return PointToPolygon(a.centre, b.outline) - a.radius;
    if (b.radius > 0) return PointToPolygon(b.centre, a.outline) - b.radius;
    return PolygonToPolygon(a.outline, b.outline);
}

}  // namespace

// Orientation matters because a knob keeps its side of the hole on screen. A hole at (1, 0) turns
// to (-1, 0), but its knob is still added at a larger x, so it can meet other neighbours than
// before.
std::vector<std::string> BoardFit::Overlaps(const LevelData& d, bool turned) {
    auto world = [turned](Vector2 p) { return turned ? -p : p; };
    std::vector<Shape> shapes;
    // The counter runs on through all the lists below, so no two pieces share a number except
    // parts that belong together: a hole with its knob, and the polygons of one obstacle.
    int owner = 0;
    for (size_t i = 0; i < d.holes.size(); ++i, ++owner) {
        const HoleData& h = d.holes[i];
        Vector2 at = world(h.position);
        shapes.push_back({Piece("holes", i), owner, at, HoleRadius, {}});
        shapes.push_back({Piece("holes", i) + "'s knob",
                          owner,
                          at + Vector2(StartEndOffset + h.knobOffset, 0),
                          KnobRadius,
                          {}});
    }
    for (size_t i = 0; i < d.sockets.size(); ++i, ++owner)
        shapes.push_back(
            {Piece("sockets", i), owner, world(d.sockets[i].position), SocketRadius, {}});
    auto outline = [&](Vector2 position, const std::vector<Vector2>& poly) {
        std::vector<Vector2> w;
        w.reserve(poly.size());
        for (const Vector2& v : poly) w.push_back(world(position + v));
        return w;
    };
    for (size_t i = 0; i < d.wallPins.size(); ++i, ++owner)
        shapes.push_back({Piece("wallPins", i),
                          owner,
                          {},
                          0,
                          outline(d.wallPins[i].position, d.wallPins[i].polygon)});
    for (size_t i = 0; i < d.obstacles.size(); ++i, ++owner)
        for (size_t k = 0; k < d.obstacles[i].polygons.size(); ++k)
            shapes.push_back({Piece("obstacles", i) + (d.obstacles[i].polygons.size() > 1
                                                           ? ".polygons[" + std::to_string(k) + "]"
                                                           : std::string()),
                              owner,
                              {},
                              0,
                              outline(d.obstacles[i].position, d.obstacles[i].polygons[k])});
    std::vector<std::string> faults;
    for (size_t i = 0; i < shapes.size(); ++i)
        for (size_t j = i + 1; j < shapes.size(); ++j) {
            if (shapes[i].owner == shapes[j].owner) continue;
            // Outlines with fewer than three corners have no area, and an empty one would break
            // the first-corner test in PolygonToPolygon.
            if (shapes[i].radius <= 0 && shapes[i].outline.size() < 3) continue;
            if (shapes[j].radius <= 0 && shapes[j].outline.size() < 3) continue;
            float gap = Gap(shapes[i], shapes[j]);
            // A gap of exactly PieceGap is allowed. Below it the message has three forms: a depth
            // when the gap is negative, no figure when it is 0, and the distance when the pieces
            // are merely too close.
            if (gap >= PieceGap) continue;
            faults.push_back(shapes[i].name + ": drawn " +
                             (gap < 0    ? "on "
                              : gap == 0 ? "on "
                                         : "against ") +
                             shapes[j].name +
                             (gap < 0 ? " (" + Num(-gap) + " deep)"
                              : gap > 0
                                  ? " (" + Num(gap) + " apart, less than " + Num(PieceGap) + ")"
                                  : ""));
        }
    return faults;
}

BoardFit::Band BoardFit::DrawnHeight(const LevelData& d) {
    // Low starts above high, so the first piece sets both. If they are still that way round at the
    // end, nothing was drawn and the band is given as 0 to 0.
    Band b{1e30f, -1e30f};
    auto add = [&](float lo, float hi) {
        b.low = std::min(b.low, lo);
        b.high = std::max(b.high, hi);
    };
    for (const HoleData& h : d.holes) add(h.position.y - HoleRadius, h.position.y + HoleRadius);
    for (const SocketData& s : d.sockets)
        add(s.position.y - SocketRadius, s.position.y + SocketRadius);
    for (const WallPinData& p : d.wallPins)
        for (const Vector2& v : p.polygon) add(p.position.y + v.y, p.position.y + v.y);
    for (const ObstacleData& o : d.obstacles)
        for (const auto& poly : o.polygons)
            for (const Vector2& v : poly) add(o.position.y + v.y, o.position.y + v.y);
    if (b.low > b.high) return {0, 0};
    return b;
}

float BoardFit::SuggestRotatedOffsetY(const LevelData& d) {
    Band b = DrawnHeight(d);
    float offset = -(b.low + b.high);
    // Snaps to steps of 0.05: an offset of 0.33 becomes 6.6, then 7, and comes back as 0.35.
    float r = std::round(offset * 20) / 20;
    // A small negative offset rounds to -0, which compares equal to 0, so it is returned as plain
    // 0.
    return r == 0 ? 0.f : r;
}

// Works on a copy and leaves the argument as it was. A half turn negates x and y, and corners
// relative to a piece need it as much as the position does, or the piece would move without
// turning.
LevelData BoardFit::Turned(const LevelData& d) {
    LevelData t = d;
    auto flip2 = [](Vector2& v) { v = -v; };
    // The turn is about the z axis, so z keeps its sign.
    auto flip3 = [](Vector3& v) { v = Vector3(-v.x, -v.y, v.z); };
    // The knob offset is left alone, in line with Faults and Overlaps, which add it to x after the
    // turn.
    for (HoleData& h : t.holes) flip2(h.position);
    for (SocketData& s : t.sockets) {
        flip2(s.position);
        flip3(s.pinPoint);
        flip3(s.snapCenter);
    }
    for (WallPinData& p : t.wallPins) {
        flip2(p.position);
        for (Vector2& v : p.polygon) flip2(v);
    }
    for (ObstacleData& o : t.obstacles) {
        flip2(o.position);
        for (auto& poly : o.polygons)
            for (Vector2& v : poly) flip2(v);
    }
    if (t.tutorial)
        for (Vector2& v : t.tutorial->path) flip2(v);
    for (SolutionMove& m : t.solution)
        for (Vector2& v : m.waypoints) flip2(v);
    return t;
}

}  // namespace tanglo
