// Wall pieces are measured from the same nodes the game builds (the stored
// values, not the layout), so what is checked is what a player sees.
#include "tools/levelcheck/WallCheck.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/decor/WallBuilder.h"
#include "platform/render/MeshFilter.h"

namespace tanglo {

namespace {

// Rounds to two decimals for messages only; an excess of 0.004 therefore reads as 0 although it
// was reported.
std::string Num(float v) {
    std::ostringstream s;
    s << std::round(v * 100) / 100;
    return s.str();
}

std::string WallName(const LevelData& d, size_t i) {
    return "walls[" + std::to_string(i) + "] (" + WallKindName(d.walls[i].kind) + ")";
}

// An axis-aligned box with y pointing up. Overlaps widens it by the gap on all four sides and
// needs both axes to meet; the comparisons are strict, so boxes exactly the gap apart do not
// count. With a gap of 0.05, a right edge at 1.00 meets a left edge at 1.04 but not one at 1.06.
struct Box {
    float left, right, bottom, top;
    bool Overlaps(const Box& o, float gap) const {
        return right + gap > o.left && left - gap < o.right && top + gap > o.bottom &&
               bottom - gap < o.top;
    }
};

// The square around the circle, so a wall piece near a diagonal can count as overlapping without
// touching the circle itself.
Box Disc(Vector2 c, float r) {
    return {c.x - r, c.x + r, c.y - r, c.y + r};
}

// The polygon's points are offsets from its position. With no points the box stays inside out,
// left at 1e30 and right at -1e30, and so overlaps nothing.
Box Outline(Vector2 at, const std::vector<Vector2>& poly) {
    Box b{1e30f, -1e30f, 1e30f, -1e30f};
    for (const Vector2& v : poly)
        b = {std::min(b.left, at.x + v.x), std::max(b.right, at.x + v.x),
             std::min(b.bottom, at.y + v.y), std::max(b.top, at.y + v.y)};
    return b;
}

// The board's pieces as BoardFit draws them, with the fresh knob on both
// sides of its hole (turned, it still lies to the right on the screen).
std::vector<std::pair<std::string, Box>> BoardPieces(const LevelData& d) {
    std::vector<std::pair<std::string, Box>> out;
    auto name = [](const char* list, size_t i) {
        return std::string(list) + "[" + std::to_string(i) + "]";
    };
    for (size_t i = 0; i < d.holes.size(); ++i) {
        const HoleData& h = d.holes[i];
        out.push_back({name("holes", i), Disc(h.position, BoardFit::HoleRadius)});
        // The knob's distance from the hole's centre: the common offset plus the hole's own.
        const float k = BoardFit::StartEndOffset + h.knobOffset;
        for (float side : {1.f, -1.f})
            out.push_back({name("holes", i) + " (its knob)",
                           Disc(h.position + Vector2(side * k, 0), BoardFit::KnobRadius)});
    }
    for (size_t i = 0; i < d.sockets.size(); ++i)
        out.push_back({name("sockets", i), Disc(d.sockets[i].position, BoardFit::SocketRadius)});
    for (size_t i = 0; i < d.wallPins.size(); ++i)
        out.push_back(
            {name("wallPins", i), Outline(d.wallPins[i].position, d.wallPins[i].polygon)});
    // Each polygon gets a box of its own under the obstacle's name, so the space between two
    // polygons of one obstacle stays free for walls.
    for (size_t i = 0; i < d.obstacles.size(); ++i)
        for (const auto& poly : d.obstacles[i].polygons)
            out.push_back({name("obstacles", i), Outline(d.obstacles[i].position, poly)});
    return out;
}

// Walks the children of n depth first and adds a box for each mesh drawn; n itself is not
// measured, so names start below the wall's own node. An inactive node is skipped with all that
// hangs under it. The wall index is left at 0 for Pieces to fill in.
void Measure(const Node& n, const std::string& prefix, std::vector<WallCheck::Drawn>& out) {
    for (size_t i = 0; i < n.childCount(); ++i) {
        const Node& c = *n.GetChild(i);
        if (!c.activeSelf()) continue;
        std::string path = prefix.empty() ? c.name() : prefix + "/" + c.name();
        const MeshFilter* f = c.GetComponent<MeshFilter>();
        // Only the plate's own mesh is left out; the walk still goes on into its children.
        const bool plate = c.name() == "Bg";
        if (f && f->mesh() && !plate && !f->mesh()->vertices.empty()) {
            WallCheck::Drawn b{path, 1e30f, -1e30f, 1e30f, -1e30f};
            // Every vertex is transformed before the extremes are taken, so the box stays right
            // for scaled or rotated nodes.
            for (const Vector3& v : f->mesh()->vertices) {
                Vector3 w = c.TransformPoint(v);
                b.left = std::min(b.left, w.x);
                b.right = std::max(b.right, w.x);
                b.bottom = std::min(b.bottom, w.y);
                b.top = std::max(b.top, w.y);
            }
            out.push_back(std::move(b));
        }
        Measure(c, path, out);
    }
}

}  // namespace

// Builds each wall in a throwaway world and keeps only names and numbers, so nothing returned
// refers to its nodes.
std::vector<WallCheck::Drawn> WallCheck::Pieces(const LevelData& d) {
    std::vector<Drawn> out;
    World scratch;
    Node& root = scratch.CreateNode("Walls");
    for (size_t i = 0; i < d.walls.size(); ++i) {
        // A fresh list per wall, so that the index and the name prefix go onto this wall's pieces
        // alone.
        std::vector<Drawn> some;
        Measure(WallBuilder::Build(scratch, root, d.walls[i], i), "", some);
        for (Drawn& b : some) {
            b.name = "walls[" + std::to_string(i) + "] " + b.name;
            b.wall = i;
            out.push_back(std::move(b));
        }
    }
    return out;
}

// A missing frame does not end the check: stale walls are still listed beside it, and only the
// overlap test waits for both to be clear.
std::vector<std::string> WallCheck::Faults(const LevelData& d) {
    std::vector<std::string> out;
    bool framed = std::any_of(d.walls.begin(), d.walls.end(),
                              [](const WallData& w) { return w.kind == WallKind::FlexWallGroup; });
    if (!framed) out.push_back("the board has no frame (a FlexWallGroup); run levelwalls on it");
    for (size_t i = 0; i < d.walls.size(); ++i) {
        std::vector<std::string> diff = WallBuilder::Differences(d.walls[i]);
        if (diff.empty()) continue;
        std::string shown;
        // At most three differences are spelled out; with five, the message ends in "and 2 more".
        for (size_t k = 0; k < diff.size() && k < 3; ++k) shown += (k ? "; " : "") + diff[k];
        if (diff.size() > 3) shown += "; and " + std::to_string(diff.size() - 3) + " more";
        out.push_back(WallName(d, i) + ": the stored pieces are not what its layout gives (run " +
                      "levelwalls on the board): " + shown);
    }
    if (!out.empty()) return out;
    // The pieces are only measured once they are known to be laid out.
    return Overlaps(d);
}

std::vector<std::string> WallCheck::Overlaps(const LevelData& d) {
    std::vector<std::string> out;
    const auto board = BoardPieces(d);
    for (const Drawn& w : Pieces(d)) {
        Box wb{w.left, w.right, w.bottom, w.top};
        for (const auto& [name, b] : board)
            if (wb.Overlaps(b, PieceGap)) {
                out.push_back(w.name + " is drawn over " + name + " or within " + Num(PieceGap) +
                              " of it");
                // One message per wall piece, naming the first board piece it meets in the order
                // of BoardPieces: holes with their knobs, sockets, wall pins, obstacles.
                break;
            }
    }
    return out;
}

// Checks one way up on one screen, so a caller covers a board by calling it for each pair.
std::vector<std::string> WallCheck::Faults(const LevelData& d, bool turned,
                                           const BoardFit::Shown& shown) {
    std::vector<std::string> out;
    const BoardFit::Cover& v = shown.view;
    const float m = BoardFit::Margin;
    for (const Drawn& w : Pieces(d)) {
        // A half turn about the origin negates both axes, so opposite edges also trade places to
        // keep left below right: 1 to 3 becomes -3 to -1.
        Box b = turned ? Box{-w.right, -w.left, -w.top, -w.bottom}
                       : Box{w.left, w.right, w.bottom, w.top};
        // The largest excess over the four sides, negative when the piece is well inside. For a
        // view ending at 5 with a margin of 0.2, a right edge at 4.9 is 0.1 over.
        const float over = std::max({(v.left + m) - b.left, b.right - (v.right - m),
                                     (v.bottom + m) - b.bottom, b.top - (v.top - m)});
        // The small tolerance keeps float rounding from failing a piece that lies right on the
        // margin.
        if (over > 1e-4f)
            out.push_back(w.name + ": drawn " + Num(over) + " past the margin of the screen at " +
                          shown.screen);
        // The frame may run under what floats over the board before play
        // (the start screen's buttons and hint): it hides no piece there.
        const bool frame =
            w.wall < d.walls.size() && d.walls[w.wall].kind == WallKind::FlexWallGroup;
        // Each control brings its own margin as the gap, and a piece under several is reported for
        // each. Inner walls get no exemption for controls shown before play.
        for (const BoardFit::Cover& c : shown.controls)
            if (!(frame && c.beforePlay) &&
                b.Overlaps({c.left, c.right, c.bottom, c.top}, c.margin))
                out.push_back(w.name + ": drawn under " + c.name + " at " + shown.screen);
    }
    return out;
}

}  // namespace tanglo
