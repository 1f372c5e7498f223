// A pin is modelled by the circle its rope corners lie on (its outline's
// farthest vertex plus the navigation stand-off), so a taut rope is a chain
// of tangents between circles and arcs round them. The real rope wraps the
// pin's offset outline, a few hundredths inside that circle; the gaps below
// leave room for that, and the sim has the last word on every board.
#include "tools/levelgen/RopeRouter.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "tools/levelcheck/BoardFit.h"
#include "tools/levelgen/BoostShapes.h"

namespace tanglo {

namespace {

using namespace levelgen;

constexpr float kPi = 3.14159265358979f;
// Arcs are sampled at least this finely (radians).
constexpr float kArcStep = 0.25f;
// Where a fresh rope's end and knob lie from its hole (world axes).
constexpr float kFreshEnd = BoardFit::StartEndOffset;

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

Vector2 Perp(Vector2 v) {
    return {-v.y, v.x};
}

// A circle (or a point, r = 0) the rope passes with it on side s.
struct Node {
    Vector2 c{0.f};
    float r = 0;
    int s = 1;
};

// The tangent from a to b that keeps each circle on its side; the touching
// points, or nothing when the circles are too close for one.
std::optional<std::pair<Vector2, Vector2>> Tangent(const Node& a, const Node& b) {
    Vector2 d = b.c - a.c;
    float len = Magnitude(d);
    if (len < 1e-4f) return std::nullopt;
    float k = static_cast<float>(b.s) * b.r - static_cast<float>(a.s) * a.r;
    if (std::abs(k) >= len * 0.999f) return std::nullopt;
    Vector2 u = d / len;
    float along = k / len;
    Vector2 n = u * along + Perp(u) * std::sqrt(1 - along * along);
    return std::make_pair(a.c - n * (static_cast<float>(a.s) * a.r),
                          b.c - n * (static_cast<float>(b.s) * b.r));
}

struct BendShape {
    Vector2 in{0.f}, out{0.f};  // where the rope meets and leaves the circle
    float turn = 0;             // how far it turns round the pin, radians, > 0
};

}  // namespace

RopeRouter::RopeRouter(const LevelData& board, Settings settings)
    : _board(board), _settings(settings) {
    for (const WallPinData& p : board.wallPins) {
        float reach = 0;
        std::vector<Vector2> outline;
        for (const Vector2& v : p.polygon) {
            reach = std::max(reach, Magnitude(v));
            outline.push_back(p.position + v);
        }
        _wrapRadius.push_back(reach + board.navStandOff * 1.1f);
        _pinOutline.push_back(std::move(outline));
    }
    for (const ObstacleData& o : board.obstacles) {
        std::vector<std::vector<Vector2>> polys;
        for (const auto& poly : o.polygons) {
            std::vector<Vector2> world;
            world.reserve(poly.size());
            for (const Vector2& v : poly) world.push_back(o.position + v);
            polys.push_back(std::move(world));
        }
        _obstacleOutlines.push_back(std::move(polys));
    }
}

int RopeRouter::SocketOf(int hole) const {
    RopeColor c = _board.holes[static_cast<size_t>(hole)].color;
    for (size_t i = 0; i < _board.sockets.size(); ++i)
        if (_board.sockets[i].color == c) return static_cast<int>(i);
    return -1;
}

Vector2 RopeRouter::PinPointOf(int hole) const {
    int s = SocketOf(hole);
    if (s < 0) return _board.holes[static_cast<size_t>(hole)].position;
    const SocketData& socket = _board.sockets[static_cast<size_t>(s)];
    return socket.position + XY(socket.pinPoint);
}

float RopeRouter::Distance(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    return static_cast<float>(bg::distance(ToLine(a), ToLine(b)));
}

// Measured between lines, with a containment test for the case where one
// lies wholly inside the other: Boost's own line-to-polygon distance sets
// off a false "maybe uninitialized" in g++ 12 at -O2.
float RopeRouter::DistanceToOutline(const std::vector<Vector2>& line,
                                    const std::vector<Vector2>& outline) {
    if (line.empty() || outline.empty()) return 1e30f;
    const BPolygon poly = ToPolygon(outline);
    if (bg::covered_by(BPoint(line.front().x, line.front().y), poly)) return 0;
    std::vector<Vector2> ring = outline;
    ring.push_back(outline.front());
    return Distance(line, ring);
}

float RopeRouter::AreaDistance(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    if (a.empty() || b.empty()) return 1e30f;
    const BPolygon pb = ToPolygon(b);
    if (bg::covered_by(BPoint(b.front().x, b.front().y), ToPolygon(a))) return 0;
    std::vector<Vector2> ring = a;
    ring.push_back(a.front());
    if (bg::covered_by(BPoint(a.front().x, a.front().y), pb)) return 0;
    return DistanceToOutline(ring, b);
}

std::vector<RopeRouter::Leg> RopeRouter::Legs(int hole, const std::vector<Bend>& bends) const {
    std::vector<Node> nodes;
    nodes.push_back({_board.holes[static_cast<size_t>(hole)].position, 0, 1});
    for (const Bend& b : bends)
        nodes.push_back(
            {_board.wallPins[static_cast<size_t>(b.pin)].position, WrapRadius(b.pin), b.side});
    nodes.push_back({PinPointOf(hole), 0, 1});

    std::vector<std::pair<Vector2, Vector2>> tangents;
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        auto t = Tangent(nodes[i], nodes[i + 1]);
        if (!t) return {};
        tangents.push_back(*t);
    }
    std::vector<Leg> legs;
    for (size_t i = 0; i < tangents.size(); ++i) {
        int from = i == 0 ? -1 : bends[i - 1].pin;
        int to = i + 1 == tangents.size() ? -1 : bends[i].pin;
        legs.push_back({{tangents[i].first, tangents[i].second}, from, to});
        if (i + 1 == tangents.size()) break;
        // The arc round bend i, from where this tangent meets the circle to
        // where the next one leaves it.
        const Node& n = nodes[i + 1];
        Vector2 dIn = tangents[i].second - tangents[i].first;
        Vector2 dOut = tangents[i + 1].second - tangents[i + 1].first;
        float turn = std::atan2(Cross(dIn, dOut), glm::dot(dIn, dOut)) * static_cast<float>(n.s);
        if (turn < 0) turn += 2 * kPi;
        if (turn < _settings.minTurn || turn > _settings.maxTurn) return {};
        Vector2 from0 = tangents[i].second - n.c;
        float a0 = std::atan2(from0.y, from0.x);
        int steps = std::max(1, static_cast<int>(std::ceil(turn / kArcStep)));
        Leg arc{{}, bends[i].pin, bends[i].pin};
        for (int k = 0; k <= steps; ++k) {
            float a = a0 + static_cast<float>(n.s) * turn * static_cast<float>(k) /
                               static_cast<float>(steps);
            arc.line.push_back(n.c + Vector2(std::cos(a), std::sin(a)) * n.r);
        }
        legs.push_back(std::move(arc));
    }
    return legs;
}

std::vector<Vector2> RopeRouter::TautPath(int hole, const std::vector<Bend>& bends) const {
    std::vector<Vector2> path;
    for (const Leg& leg : Legs(hole, bends))
        for (const Vector2& p : leg.line)
            if (path.empty() || SqrMagnitude(path.back() - p) > 1e-10f) path.push_back(p);
    return path;
}

std::string RopeRouter::Blocker(int hole, const std::vector<Leg>& legs) const {
    const HoleData& mine = _board.holes[static_cast<size_t>(hole)];
    const int mySocket = SocketOf(hole);
    std::vector<Vector2> path;
    for (const Leg& leg : legs) {
        for (const Vector2& p : leg.line) {
            if (std::abs(p.x) > _settings.halfWidth || std::abs(p.y) > _settings.halfHeight)
                return "it leaves the input area";
            path.push_back(p);
        }
        for (size_t pin = 0; pin < _board.wallPins.size(); ++pin) {
            int ip = static_cast<int>(pin);
            if (ip == leg.from || ip == leg.to) continue;
            float gap =
                _board.wallPins[pin].color == mine.color ? _settings.ownGap : _settings.foreignGap;
            if (DistanceToOutline(leg.line, _pinOutline[pin]) < gap)
                return "it passes too near wallPins[" + std::to_string(pin) + "]";
        }
        for (size_t o = 0; o < _obstacleOutlines.size(); ++o)
            for (const auto& outline : _obstacleOutlines[o])
                if (DistanceToOutline(leg.line, outline) < _settings.foreignGap)
                    return "it passes too near obstacles[" + std::to_string(o) + "]";
    }
    for (size_t h = 0; h < _board.holes.size(); ++h) {
        if (static_cast<int>(h) == hole) continue;
        if (Distance(path, {_board.holes[h].position}) < _settings.holeGap)
            return "it passes over holes[" + std::to_string(h) + "]";
    }
    for (size_t s = 0; s < _board.sockets.size(); ++s) {
        if (static_cast<int>(s) == mySocket) continue;
        if (Distance(path, {_board.sockets[s].position}) < _settings.socketGap)
            return "it passes over sockets[" + std::to_string(s) + "]";
    }
    return {};
}

std::vector<Vector2> RopeRouter::Waypoints(int hole, const std::vector<Bend>& bends,
                                           float orbit) const {
    std::vector<Vector2> way;
    std::vector<Leg> legs = Legs(hole, bends);
    if (legs.empty()) return way;
    const float knobOffset = _board.holes[static_cast<size_t>(hole)].knobOffset;
    // Legs alternate: tangent, arc, tangent, ..., tangent. The knob follows
    // each arc `orbit` farther out, so the rope's end, trailing it by the
    // knob offset, sweeps round the pin's outer side and the rope catches.
    // Near the edge of the input area the orbit shrinks to fit, but never so
    // far that the trailing end would run into the pin: the rope leaves the
    // pin along a tangent and the knob sits the knob offset beyond its end,
    // so the end stays outside the circle while the knob is farther than
    // sqrt(r² + offset²) from the centre.
    for (size_t i = 1; i < legs.size(); i += 2) {
        const Bend& b = bends[i / 2];
        Vector2 c = _board.wallPins[static_cast<size_t>(b.pin)].position;
        float r = WrapRadius(b.pin);
        // Every arc sample is checked against the edge, but the knob is only
        // steered through one about every 55°: each waypoint must be met
        // closely, and a knob swinging round a corner is hard to place.
        const size_t samples = legs[i].line.size();
        int kept = 0;  // samples of this arc the knob is steered through
        const size_t stride =
            std::max<size_t>(1, static_cast<size_t>(std::round(0.95f / kArcStep)));
        for (size_t k = 0; k < samples; ++k) {
            const Vector2& p = legs[i].line[k];
            Vector2 u = (p - c) / r;
            float reach = r + orbit;
            if (std::abs(u.x) > 1e-6f)
                reach =
                    std::min(reach, (_settings.knobHalfWidth * (u.x > 0 ? 1.f : -1.f) - c.x) / u.x);
            if (std::abs(u.y) > 1e-6f)
                reach = std::min(reach,
                                 (_settings.knobHalfHeight * (u.y > 0 ? 1.f : -1.f) - c.y) / u.y);
            if (reach < std::sqrt(r * r + knobOffset * knobOffset) + 0.08f) return {};
            // The arc's end is left out when a sample past its start is
            // kept: the knob, heading on from there, passes the end anyway,
            // and right at the end of a wrap it swings the most.
            const bool last = k + 1 == samples;
            const bool nearEnd = k > 0 && samples - 1 - k < stride / 2 + 1;
            if ((k % stride == 0 && !nearEnd) || (last && kept < 2)) {
                way.push_back(c + u * reach);
                ++kept;
            }
        }
    }
    const int s = SocketOf(hole);
    const SocketData& socket = _board.sockets[static_cast<size_t>(s)];
    way.push_back(socket.position + XY(socket.snapCenter));
    // Drop arc samples closer than a step to the previous waypoint.
    std::vector<Vector2> out;
    for (const Vector2& p : way)
        if (out.empty() || Magnitude(p - out.back()) > 0.3f || &p == &way.back()) out.push_back(p);
    return out;
}

int RopeRouter::KnobWayCatch(int hole, const std::vector<Bend>& bends,
                             const std::vector<Vector2>& waypoints, float orbit) const {
    // Replays the knob's way stage by stage: while the knob moves from one
    // waypoint to the next, the rope's last segment sweeps the triangle from
    // its current anchor; any pin in there other than the ones meant to be
    // caught would catch the rope.
    const HoleData& h = _board.holes[static_cast<size_t>(hole)];
    std::vector<Leg> legs = Legs(hole, bends);
    if (legs.empty() || waypoints.empty()) return -2;
    Vector2 knob = h.position + Vector2(kFreshEnd + h.knobOffset, 0);
    Vector2 anchor = h.position;
    int lastPin = -1;
    size_t w = 0;
    // The pin the rope would catch on while the knob goes from a to b, or -1.
    auto sweep = [&](Vector2 a, Vector2 b, int skipA, int skipB) {
        std::vector<Vector2> tri = {anchor, a, b};
        bool flat = std::abs(Cross(a - anchor, b - anchor)) < 1e-5f;
        for (size_t pin = 0; pin < _board.wallPins.size(); ++pin) {
            int ip = static_cast<int>(pin);
            if (ip == skipA || ip == skipB) continue;
            float d = flat ? DistanceToOutline({anchor, a, b}, _pinOutline[pin])
                           : AreaDistance(tri, _pinOutline[pin]);
            if (d < _settings.sweepGap) return ip;
        }
        return -1;
    };
    for (size_t i = 1; i < legs.size(); i += 2) {
        const Bend& b = bends[i / 2];
        // Waypoints that belong to this arc: as many as lie near the pin.
        Vector2 c = _board.wallPins[static_cast<size_t>(b.pin)].position;
        float reach = WrapRadius(b.pin) + orbit + 0.05f;
        bool first = true;
        while (w + 1 < waypoints.size() && Magnitude(waypoints[w] - c) <= reach) {
            int caught = sweep(knob, waypoints[w], first ? lastPin : b.pin, first ? b.pin : -1);
            if (caught >= 0) return caught;
            if (first) anchor = legs[i].line.front();
            first = false;
            knob = waypoints[w++];
        }
        anchor = legs[i].line.back();
        lastPin = b.pin;
    }
    return sweep(knob, waypoints.back(), lastPin, -1);
}

std::string RopeRouter::Problem(int hole, const std::vector<Bend>& bends) const {
    std::vector<Leg> legs = Legs(hole, bends);
    if (legs.empty())
        return "the bends do not hold: a turn is too small, too large or pins overlap";
    if (std::string why = Blocker(hole, legs); !why.empty()) return why;
    // The knob may circle the pins at any of a few distances; the first that
    // fits and catches nothing on its way is the route's.
    std::string problem;
    for (float orbit : Orbits()) {
        std::vector<Vector2> way = Waypoints(hole, bends, orbit);
        if (way.empty()) {
            if (problem.empty()) problem = "the knob cannot circle a pin inside the input area";
            continue;
        }
        if (int pin = KnobWayCatch(hole, bends, way, orbit); pin >= 0) {
            problem = "the knob's way would catch wallPins[" + std::to_string(pin) + "]";
            continue;
        }
        return {};
    }
    return problem;
}

std::vector<float> RopeRouter::Orbits() const {
    std::vector<float> orbits{_settings.orbit};
    for (float o : {0.4f, 0.3f, 0.65f})
        if (o != _settings.orbit) orbits.push_back(o);
    return orbits;
}

std::optional<RopeRouter::Route> RopeRouter::Check(int hole, const std::vector<Bend>& bends) const {
    if (!Problem(hole, bends).empty()) return std::nullopt;
    Route r;
    r.hole = hole;
    r.bends = bends;
    r.path = TautPath(hole, bends);
    for (size_t k = 1; k < r.path.size(); ++k) r.length += Magnitude(r.path[k] - r.path[k - 1]);
    for (float orbit : Orbits()) {
        std::vector<Vector2> way = Waypoints(hole, bends, orbit);
        if (way.empty() || KnobWayCatch(hole, bends, way, orbit) >= 0) continue;
        r.waypoints = std::move(way);
        r.orbit = orbit;
        break;
    }
    return r;
}

std::vector<RopeRouter::Route> RopeRouter::Routes(int hole, size_t limit) const {
    RopeColor color = _board.holes[static_cast<size_t>(hole)].color;
    std::vector<int> own;
    for (size_t p = 0; p < _board.wallPins.size(); ++p)
        if (_board.wallPins[p].color == color) own.push_back(static_cast<int>(p));
    std::vector<Route> routes;
    do {
        for (unsigned mask = 0; mask < (1u << own.size()); ++mask) {
            std::vector<Bend> bends;
            for (size_t k = 0; k < own.size(); ++k)
                bends.push_back({own[k], (mask >> k) & 1u ? 1 : -1});
            if (auto r = Check(hole, bends)) routes.push_back(std::move(*r));
        }
    } while (std::next_permutation(own.begin(), own.end()));
    std::sort(routes.begin(), routes.end(),
              [](const Route& a, const Route& b) { return a.length < b.length; });
    if (routes.size() > limit) routes.resize(limit);
    return routes;
}

bool RopeRouter::Apart(const Route& a, const Route& b) const {
    return Distance(a.path, b.path) >= _settings.ropeGap;
}

bool RopeRouter::ClearOfFresh(const Route& route, int hole) const {
    // A fresh rope lies to the right of its hole in world terms, so on a
    // board turned by 180° it lies to the left of the hole as authored.
    const HoleData& other = _board.holes[static_cast<size_t>(hole)];
    for (float side : {1.f, -1.f}) {
        if (side < 0 && !_settings.turnedToo) break;
        Vector2 end = other.position + Vector2(side * kFreshEnd, 0);
        Vector2 knob = end + Vector2(side * other.knobOffset, 0);
        if (Distance(route.path, {other.position, end}) < _settings.ropeGap ||
            Distance(route.path, {knob}) < _settings.knobGap)
            return false;
    }
    return true;
}

}  // namespace tanglo
