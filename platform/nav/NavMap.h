// The level's navigation map: the wall pins' outlines grown by a small stand-off
// and merged, plus the shortest-path query a rope uses to detour around them.
// Pure geometry on Vector2; it knows nothing of nodes, colliders or ropes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace tanglo {

// How it is used: the level adds its pins' outlines once, then every rope step
// that finds its last segment blocked asks FindPath for the detour. So the
// expensive work (merging, corner-to-corner visibility) happens once, in
// Prepare or else on the first query after the polygons changed; a query only
// links its own start and end into that graph and runs A* over it.
//
// Stand-off: every outline is grown by kDefaultStandOff = 0.05 world units.
// It must be above 0 so the rope's corners lie just outside the pin colliders
// and the wrap/unwind rays cast from them do not graze the pin they hug, and
// below the rope tracker's sweep radius 0.1 so a rope wrapped around a pin still
// touches that pin. Corners are mitred (a rope bends at one sharp corner, not
// along an arc of many little ones); the miter is capped so that no grown
// corner lies further than kMaxCornerReach (0.09) from its pin, which keeps the
// "still touches" promise at sharp corners too.
//
// Inside rule: a start (or end) strictly inside a grown polygon is legal, since
// the rope's end is pushed only just out of a pin and so often lies within the
// stand-off. The first leg of the path may run inside the grown polygon holding
// the start until it gets out of it, and the last leg inside the one holding
// the end from where it gets in; neither leg may cross that polygon anywhere
// else, nor pass through a pin itself (the outline as added) on the way, and
// every other leg keeps out of all grown polygons. The direct segment is first
// and last leg at once. When pins close in every corner of that polygon (a
// start in the gap between two pins less than two stand-offs apart), the path
// first steps to the nearest point of its outline the start can reach, and
// that point becomes its first corner (likewise at the end). A point exactly on
// an outline is inside nothing. Touching a corner or running along an edge
// never blocks.
//
// Polygons that overlap once grown are merged, so no path squeezes between two
// pins that touch. Enclosed free areas are kept as holes of the merged polygon.
//
// Not thread-safe (the build cache is filled on first use); the game queries it
// from the main thread only.
class NavMap {
public:
    static constexpr float kDefaultStandOff = 0.05f;
    // The rope tracker's sweep radius; the stand-off must stay below it.
    static constexpr float kSweepRadius = 0.1f;
    static constexpr float kMaxCornerReach = 0.09f;

    NavMap();
    ~NavMap();
    NavMap(const NavMap& other);
    NavMap& operator=(const NavMap& other);
    NavMap(NavMap&&) noexcept;
    NavMap& operator=(NavMap&&) noexcept;

    // Adds a wall pin outline in world coordinates: a simple polygon, convex or
    // not, either winding, optionally closed by repeating its first vertex.
    // Throws std::invalid_argument (saying what is wrong) for fewer than three
    // distinct vertices, non-finite coordinates, zero area or self-crossing
    // edges; the map is then unchanged.
    void AddPolygon(const std::vector<Vector2>& worldPolygon);
    // Why AddPolygon would reject this outline, or nullopt when it is usable,
    // so a level loader can report bad data without catching.
    static std::optional<std::string> PolygonError(const std::vector<Vector2>& worldPolygon);

    void Clear();
    // Regrows every outline added so far. Throws std::invalid_argument unless
    // 0 < standOff < kSweepRadius; the map is then unchanged.
    void SetStandOff(float standOff);
    float StandOff() const { return _standOff; }

    // Builds now what the first query after a change would otherwise build
    // (milliseconds on a board of 50 pins), so a level can pay for it while
    // loading rather than in the first drag.
    void Prepare() const { Built(); }

    // The grown, merged polygons as open rings (no repeated first vertex):
    // outer boundaries counter-clockwise, boundaries of enclosed holes
    // clockwise, so the sign of a ring's area tells which it is. Valid until
    // the map next changes.
    const std::vector<std::vector<Vector2>>& Polygons() const;

    // Shortest path from start to end around the grown polygons, start and end
    // included and given back unchanged. Exactly {start, end} when the straight
    // segment is clear; nullopt when no path exists or an input is not finite.
    std::optional<std::vector<Vector2>> FindPath(Vector2 start, Vector2 end) const;

private:
    struct Impl;
    const Impl& Built() const;

    float _standOff = kDefaultStandOff;
    // Owned and never shared between maps; copies deep-copy it.
    mutable std::unique_ptr<Impl> _impl;
};

}  // namespace tanglo
