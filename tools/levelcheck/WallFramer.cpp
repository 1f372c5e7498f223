// The camera always shows the play area plus a socket's reach between the
// screen's top row of controls and the banner (BoardCameraFit), so a frame
// inside that band, less the fit check's margin, is clear of the controls
// on every screen; a board whose turned camera stands off centre has its
// frame shifted and shortened to stay inside both bands.
#include "tools/levelcheck/WallFramer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "game/decor/FlexWallHorizontal.h"
#include "game/decor/WallBuilder.h"
#include "game/level/LevelData.h"
#include "game/rope/BoardCameraFit.h"
#include "tools/levelcheck/BoardFit.h"
#include "tools/levelcheck/LevelChecker.h"
#include "tools/levelcheck/WallCheck.h"

namespace tanglo {

namespace {

// Short of the fit check's margin by a little, so rounding in the stored
// pieces never puts the rim on it.
constexpr float kSlack = 0.02f;

float Round4(float v) {
    return std::round(v * 10000.f) / 10000.f;
}

std::string Num(float v) {
    std::ostringstream s;
    s << std::round(v * 1000) / 1000;
    return s.str();
}

}  // namespace

WallFramer::Box WallFramer::Allowed(const LevelData& d) {
    const Vector2 play = BoardCameraFit::PlayHalfExtents();
    const float reach = BoardCameraFit::PieceReach - BoardFit::Margin - kSlack;
    const float hx = play.x + reach, hy = play.y + reach;
    // Turned, the board's y is negated and the camera stands at R: the
    // board's band [-R - hy, -R + hy] must hold the frame as well.
    const float r = d.RotatedOffsetY;
    const float low = std::max(-hy, -r - hy), high = std::min(hy, -r + hy);
    return {0, (low + high) / 2, hx, std::max(0.f, (high - low) / 2)};
}

WallFramer::Box WallFramer::Drawn(const LevelData& d) {
    float l = 1e30f, r = -1e30f, b = 1e30f, t = -1e30f;
    auto add = [&](Vector2 c, float rad) {
        l = std::min(l, c.x - rad);
        r = std::max(r, c.x + rad);
        b = std::min(b, c.y - rad);
        t = std::max(t, c.y + rad);
    };
    for (const HoleData& h : d.holes) {
        add(h.position, BoardFit::HoleRadius);
        const float knob = BoardFit::StartEndOffset + h.knobOffset;
        add(h.position + Vector2(knob, 0), BoardFit::KnobRadius);
        add(h.position - Vector2(knob, 0), BoardFit::KnobRadius);
    }
    for (const SocketData& s : d.sockets) add(s.position, BoardFit::SocketRadius);
    for (const WallPinData& p : d.wallPins)
        for (const Vector2& v : p.polygon) add(p.position + v, 0);
    for (const ObstacleData& o : d.obstacles)
        for (const auto& poly : o.polygons)
            for (const Vector2& v : poly) add(o.position + v, 0);
    if (l > r) return {};
    return {(l + r) / 2, (b + t) / 2, (r - l) / 2, (t - b) / 2};
}

void WallFramer::LayOut(WallData& wall) {
    wall.pieces.clear();
    wall.pieces = WallBuilder::LaidOut(wall);
    // Stored as the file keeps them, so a re-run finds them unchanged.
    for (WallPieceData& p : wall.pieces) {
        p.position = {Round4(p.position.x), Round4(p.position.y), Round4(p.position.z)};
        p.scale = {Round4(p.scale.x), Round4(p.scale.y), Round4(p.scale.z)};
    }
}

std::vector<BoardFit::Cover> WallFramer::Covers(const LevelData& board, LevelChecker& checker) {
    LevelData probe = board;
    probe.walls.clear();
    std::vector<BoardFit::Cover> out;
    auto gather = [&](bool guideOnly) {
        for (bool turned : {false, true}) {
            // The boards that teach are played upright only.
            if (guideOnly && turned) continue;
            for (const BoardFit::ScreenShape& screen : BoardFit::Screens())
                for (BoardFit::Cover c : checker.ShownOn(probe, turned, screen).controls) {
                    if (guideOnly && c.name != LevelChecker::GuideCover) continue;
                    if (turned)
                        c = {c.name, -c.right, -c.left, -c.top, -c.bottom, c.margin, c.beforePlay};
                    out.push_back(std::move(c));
                }
        }
    };
    // Every control that shows from the fifth level on...
    probe.file = (std::filesystem::path(board.file).parent_path() / "099.json").generic_string();
    gather(false);
    // ...and the guide line the first boards show at their own level.
    probe.file = board.file;
    gather(true);
    return out;
}

WallFramer::Result WallFramer::Choose(const LevelData& d,
                                      const std::vector<BoardFit::Cover>& covers) {
    Result out;
    const Box allowed = Allowed(d);
    WallData frame;
    frame.kind = WallKind::FlexWallGroup;
    frame.SecondaryOffset = FrameRim;
    frame.IsSolid = false;
    frame.BgEnabled = true;
    // The rim's outer edge on the allowed box; sizes rounded down to what
    // the file keeps, so the rim never grows past it.
    auto down = [](float v) { return std::floor(v * 100.f + 1e-3f) / 100.f; };
    // The rim's box, shortened at the top or bottom wherever a control
    // reaches over the band the frame runs in.
    const float a = WallBuilder::CornerSize(WallKind::FlexWallGroup);
    const float band = a + FrameRim / 2 + 0.05f;
    float left = allowed.cx - allowed.hx, right = allowed.cx + allowed.hx;
    float bottom = allowed.cy - allowed.hy, top = allowed.cy + allowed.hy;
    for (int pass = 0; pass < 16; ++pass) {
        bool moved = false;
        for (const BoardFit::Cover& c : covers) {
            // The start screen's buttons and hint float over the board
            // before play; the frame may run under them (see WallCheck).
            if (c.beforePlay) continue;
            const float m = c.margin + kSlack;
            const bool overlaps = c.right + m > left && c.left - m < right && c.top + m > bottom &&
                                  c.bottom - m < top;
            const bool inside = c.left - m > left + band && c.right + m < right - band &&
                                c.bottom - m > bottom + band && c.top + m < top - band;
            if (!overlaps || inside) continue;
            if ((c.top + c.bottom) / 2 > (top + bottom) / 2)
                top = std::min(top, c.bottom - m);
            else
                bottom = std::max(bottom, c.top + m);
            moved = true;
        }
        if (!moved) break;
    }
    if (top - bottom < 2 * band + 1) {
        out.error = "the screens' controls leave no room for a frame";
        return out;
    }
    frame.size = {down(right - left - FrameRim), down(top - bottom - FrameRim)};
    frame.position = {Round4((left + right) / 2), Round4((bottom + top) / 2)};

    LayOut(frame);
    LevelData framed = d;
    framed.walls = {frame};
    std::vector<std::string> over = WallCheck::Overlaps(framed);
    if (!over.empty()) {
        out.error = "no frame fits between the pieces and the screen's controls: " + over.front();
        if (over.size() > 1) out.error += " (and " + std::to_string(over.size() - 1) + " more)";
        return out;
    }
    std::vector<WallData> inner =
        Inner(d, {frame.position.x, frame.position.y, frame.size.x / 2 - a, frame.size.y / 2 - a},
              covers);
    out.note = "frame " + Num(frame.size.x) + " x " + Num(frame.size.y) + " at (" +
               Num(frame.position.x) + ", " + Num(frame.position.y) + ")";
    out.walls.push_back(std::move(frame));
    for (WallData& w : inner) {
        out.note += std::string(", ") +
                    (w.kind == WallKind::CircleWall3D ? "a ring of " : "a row of ") +
                    Num(w.size.x) + " at (" + Num(w.position.x) + ", " + Num(w.position.y) + ")";
        out.walls.push_back(std::move(w));
    }
    return out;
}

namespace {

// How far either side of a solution's way a rope may lie.
constexpr float kRopeWay = 0.3f;

struct Keep {
    float cx, cy, hx, hy;  // a box the inner walls keep off
};

// What the inner walls keep off, as boxes: the pieces as drawn, the fresh
// knob and the fresh rope to it on both sides of each hole.
std::vector<Keep> KeepOff(const LevelData& d) {
    std::vector<Keep> out;
    for (const HoleData& h : d.holes) {
        out.push_back({h.position.x, h.position.y, BoardFit::HoleRadius, BoardFit::HoleRadius});
        const float k = BoardFit::StartEndOffset + h.knobOffset;
        for (float side : {1.f, -1.f}) {
            out.push_back({h.position.x + side * k, h.position.y, BoardFit::KnobRadius,
                           BoardFit::KnobRadius});
            out.push_back({h.position.x + side * k / 2, h.position.y, k / 2, 0.12f});
        }
    }
    for (const SocketData& s : d.sockets)
        out.push_back({s.position.x, s.position.y, BoardFit::SocketRadius, BoardFit::SocketRadius});
    auto outline = [&](Vector2 at, const std::vector<Vector2>& poly) {
        float l = 1e30f, r = -1e30f, b = 1e30f, t = -1e30f;
        for (const Vector2& v : poly) {
            l = std::min(l, at.x + v.x);
            r = std::max(r, at.x + v.x);
            b = std::min(b, at.y + v.y);
            t = std::max(t, at.y + v.y);
        }
        out.push_back({(l + r) / 2, (b + t) / 2, (r - l) / 2, (t - b) / 2});
    };
    // The ropes' ways as the stored solution steers them: a ring or a row
    // there would end under a pinned rope.
    for (const SolutionMove& m : d.solution) {
        if (m.hole < 0 || static_cast<size_t>(m.hole) >= d.holes.size()) continue;
        Vector2 from = d.holes[static_cast<size_t>(m.hole)].position;
        for (const Vector2& to : m.waypoints) {
            Vector2 step = to - from;
            float len = std::sqrt(step.x * step.x + step.y * step.y);
            int n = std::max(1, static_cast<int>(std::ceil(len / 0.1f)));
            for (int k = 0; k <= n; ++k) {
                Vector2 p = from + step * (static_cast<float>(k) / static_cast<float>(n));
                out.push_back({p.x, p.y, kRopeWay, kRopeWay});
            }
            from = to;
        }
    }
    for (const WallPinData& p : d.wallPins) outline(p.position, p.polygon);
    for (const ObstacleData& o : d.obstacles)
        for (const auto& poly : o.polygons) outline(o.position, poly);
    return out;
}

// How large a square centred at p may grow before it meets a box (the
// distance in the max norm, less the box's half sizes).
float Room(Vector2 p, const std::vector<Keep>& keep) {
    float room = 1e30f;
    for (const Keep& k : keep)
        room = std::min(room, std::max(std::abs(p.x - k.cx) - k.hx, std::abs(p.y - k.cy) - k.hy));
    return room;
}

constexpr float kGrid = 0.05f;
// How far in from the frame's inner edge a row's line may lie.
constexpr float kRowBand = 0.9f;

}  // namespace

WallFramer::Box WallFramer::InsideFrame(const LevelData& d) {
    Result r = Choose(d);
    if (r.walls.empty()) return {};
    const WallData& f = r.walls.front();
    const float a = WallBuilder::CornerSize(WallKind::FlexWallGroup);
    return {f.position.x, f.position.y, f.size.x / 2 - a, f.size.y / 2 - a};
}

std::vector<WallData> WallFramer::Inner(const LevelData& d, const Box& inside,
                                        const std::vector<BoardFit::Cover>& covers) {
    std::vector<Keep> keep = KeepOff(d);
    for (const BoardFit::Cover& c : covers) {
        const float m = c.margin;
        keep.push_back({(c.left + c.right) / 2, (c.bottom + c.top) / 2, (c.right - c.left) / 2 + m,
                        (c.top - c.bottom) / 2 + m});
    }
    const Vector2 play = BoardCameraFit::PlayHalfExtents();
    const int nx = static_cast<int>(std::round(play.x / kGrid));
    const int ny = static_cast<int>(std::round(play.y / kGrid));
    // How far a point is inside both the play area and the frame.
    auto within = [&](Vector2 p) {
        return std::min({play.x - std::abs(p.x), play.y - std::abs(p.y),
                         inside.hx - std::abs(p.x - inside.cx),
                         inside.hy - std::abs(p.y - inside.cy)});
    };
    // The widest clear spot; nearer the middle wins a tie, then lower, then
    // left, so the choice never depends on the order of the search.
    float bestRoom = -1;
    Vector2 best(0.f);
    for (int j = -ny; j <= ny; ++j)
        for (int i = -nx; i <= nx; ++i) {
            Vector2 p(static_cast<float>(i) * kGrid, static_cast<float>(j) * kGrid);
            float room = std::min(Room(p, keep), within(p));
            if (room > bestRoom + 1e-4f) {
                bestRoom = room;
                best = p;
            }
        }
    std::vector<WallData> out;
    const float ringOuter = std::min(bestRoom - InnerGap, MaxRingRadius);
    if (ringOuter >= MinRingRadius) {
        WallData ring;
        ring.kind = WallKind::CircleWall3D;
        const float ref = static_cast<float>(WallBuilder::CircleReferenceSize);
        ring.size = {std::floor(ringOuter / WallBuilder::CircleOuterRadius * ref), 0};
        ring.position = {Round4(best.x), Round4(best.y)};
        ring.BgEnabled = false;
        LayOut(ring);
        out.push_back(std::move(ring));
        return out;
    }
    // The longest clear line for a row: scan each height for the longest
    // run of clear grid points along x.
    const float a = WallBuilder::CornerSize(WallKind::FlexWallHorizontal);
    const float half = a / 2 + InnerGap;
    float bestLen = 0;
    Vector2 rowAt(0.f);
    for (int j = -ny; j <= ny; ++j) {
        const float y = static_cast<float>(j) * kGrid;
        // Along the frame's top or bottom only, where a row reads as a
        // ledge of the frame and not as a bar across the ropes' way.
        if (within({inside.cx, y}) < half || within({inside.cx, y}) > kRowBand) continue;
        int runStart = 0;
        bool inRun = false;
        for (int i = -nx; i <= nx + 1; ++i) {
            const float x = static_cast<float>(i) * kGrid;
            bool clear = i <= nx && within({x, y}) >= InnerGap;
            if (clear)
                for (const Keep& k : keep)
                    if (std::abs(x - k.cx) < k.hx + InnerGap && std::abs(y - k.cy) < k.hy + half) {
                        clear = false;
                        break;
                    }
            if (clear && !inRun) {
                runStart = i;
                inRun = true;
            } else if (!clear && inRun) {
                inRun = false;
                const float len = static_cast<float>(i - 1 - runStart) * kGrid;
                const float mid = static_cast<float>(i - 1 + runStart) * kGrid / 2;
                if (len > bestLen + 1e-4f ||
                    (std::abs(len - bestLen) <= 1e-4f && std::abs(y) < std::abs(rowAt.y))) {
                    bestLen = len;
                    rowAt = {mid, y};
                }
            }
        }
    }
    const float drawn = std::min(bestLen, MaxRowLength);
    if (drawn >= MinRowLength) {
        WallData row;
        row.kind = WallKind::FlexWallHorizontal;
        // Each cap stands at SizeX / 2 - a / 2 - 0.3 and reaches 1.5 a past
        // that, so the row draws SizeX + 2 a - 0.6 long.
        row.size = {std::floor((drawn - 2 * a + 2 * FlexWallHorizontal::Offset) * 100.f) / 100.f,
                    0};
        row.position = {Round4(rowAt.x), Round4(rowAt.y)};
        row.BgEnabled = false;
        LayOut(row);
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace tanglo
