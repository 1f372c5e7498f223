// Plans how each rope of a board can run: a rope only bends round wall
// pins, and must bend round every pin of its colour, so a route is an order
// of its own pins and a side for each. The router turns a route into the
// taut path the rope will take, tests it against everything it must keep
// clear of, and plans the knob's way (the solution's waypoints) that makes
// the rope catch on each pin from the right side. Boost.Geometry measures
// the distances.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/level/LevelData.h"
#include "platform/core/Math.h"

namespace tanglo {

class RopeRouter {
public:
    struct Settings {
        // Least distance a rope keeps from a pin of another colour and from
        // an obstacle (the game's sweep radius is 0.1).
        float foreignGap = 0.3f;
        // Least distance from a pin of its own colour it does not bend round
        // (closer, and it might catch there too).
        float ownGap = 0.15f;
        // Least distance between two ropes.
        float ropeGap = 0.3f;
        // Keep clear of fresh ropes as they lie on the board turned by 180°
        // too (replayed boards are), not only upright.
        bool turnedToo = true;
        // Least distance from another rope's hole, socket and fresh knob.
        float holeGap = 0.5f;
        float socketGap = 0.6f;
        float knobGap = 0.35f;
        // A bend turns by at least this much (radians), so it surely catches,
        // and by at most this much.
        float minTurn = 0.2f;
        float maxTurn = 3.4f;
        // How far outside a pin's wrap circle the knob circles it.
        float orbit = 0.5f;
        // The knob's way keeps this far from pins it must not catch.
        float sweepGap = 0.12f;
        // Where ropes may run, and where the knob may be steered (both
        // inside the ropes' input area of ±2.7 × ±4.8). The knob leads the
        // rope's end along its last segment, so it cannot be put just
        // anywhere near the edge: waypoints keep well inside.
        float halfWidth = 2.6f;
        float halfHeight = 4.7f;
        float knobHalfWidth = 2.45f;
        float knobHalfHeight = 4.55f;
    };

    struct Bend {
        int pin = 0;   // index into the board's wall pins
        int side = 1;  // +1: the pin is on the rope's left (it turns left round it); -1: right
    };

    struct Route {
        int hole = 0;
        std::vector<Bend> bends;
        std::vector<Vector2> path;  // the taut rope, hole to pin point, arcs sampled
        float length = 0;
        std::vector<Vector2> waypoints;  // the knob's way, socket last
        float orbit = 0;                 // how far outside each pin the knob circles
    };

    RopeRouter(const LevelData& board, Settings settings);
    RopeRouter(const LevelData& board) : RopeRouter(board, Settings{}) {}

    // Every route of the hole's rope round all pins of its colour that keeps
    // clear of pins, obstacles, other holes and sockets, and whose knob way
    // is safe, shortest first; at most `limit` of them. Fresh ropes depend
    // on the order of play: see ClearOfFresh.
    std::vector<Route> Routes(int hole, size_t limit) const;
    // The route with exactly these bends, when it holds and keeps clear.
    std::optional<Route> Check(int hole, const std::vector<Bend>& bends) const;
    // Why that route does not hold ("it passes too near wallPins[3]"), or
    // empty when it does.
    std::string Problem(int hole, const std::vector<Bend>& bends) const;
    // The taut path of a route, or empty when the bends cannot all hold
    // (a turn too small, too large, or pins overlapping).
    std::vector<Vector2> TautPath(int hole, const std::vector<Bend>& bends) const;
    // Whether two routes keep the rope gap between them.
    bool Apart(const Route& a, const Route& b) const;
    // Whether a route keeps clear of another hole's rope while that rope is
    // still fresh (its short start to the right of the hole, and its knob):
    // needed for every rope pinned after this one.
    bool ClearOfFresh(const Route& route, int hole) const;
    // The knob's way for a taut route, circling each pin `orbit` outside its
    // wrap circle.
    std::vector<Vector2> Waypoints(int hole, const std::vector<Bend>& bends, float orbit) const;

    // Where the rope ends when pinned: the socket of its colour (the first).
    Vector2 PinPointOf(int hole) const;
    int SocketOf(int hole) const;
    // Radius of the circle round a pin that the rope's corners lie on.
    float WrapRadius(int pin) const { return _wrapRadius[static_cast<size_t>(pin)]; }
    // A pin's outline in world coordinates.
    const std::vector<Vector2>& PinOutline(int pin) const {
        return _pinOutline[static_cast<size_t>(pin)];
    }
    const Settings& settings() const { return _settings; }

    // Shortest distance between two polylines, and from a polyline to a
    // closed outline (0 when they meet).
    static float Distance(const std::vector<Vector2>& a, const std::vector<Vector2>& b);
    static float DistanceToOutline(const std::vector<Vector2>& line,
                                   const std::vector<Vector2>& outline);
    // Between two closed outlines (0 when they overlap).
    static float AreaDistance(const std::vector<Vector2>& a, const std::vector<Vector2>& b);

private:
    struct Leg {
        std::vector<Vector2> line;
        int from = -1, to = -1;  // bend pins at its ends, -1 for hole or socket
    };
    // The straight parts and arcs of a taut path, or empty.
    std::vector<Leg> Legs(int hole, const std::vector<Bend>& bends) const;
    // What a taut path comes too near, or empty.
    std::string Blocker(int hole, const std::vector<Leg>& legs) const;
    // The pin the rope would catch on along the knob's way, -1 for none.
    int KnobWayCatch(int hole, const std::vector<Bend>& bends,
                     const std::vector<Vector2>& waypoints, float orbit) const;
    // The knob orbits tried for a route: the settings' first.
    std::vector<float> Orbits() const;

    const LevelData& _board;
    Settings _settings;
    std::vector<float> _wrapRadius;
    std::vector<std::vector<Vector2>> _pinOutline;
    std::vector<std::vector<std::vector<Vector2>>> _obstacleOutlines;
};

}  // namespace tanglo
