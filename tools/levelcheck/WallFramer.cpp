// The camera always shows the play area plus a socket's reach between the
// screen's top row of controls and the banner (BoardCameraFit), so a frame
// inside that band, less the fit check's margin, is clear of the controls
// on every screen; a board whose turned camera stands off centre has its
// frame shifted and shortened to stay inside both bands.
#include "tools/levelcheck/WallFramer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/decor/WallBuilder.h"
#include "game/rope/BoardCameraFit.h"
#include "tools/levelcheck/BoardFit.h"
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

WallFramer::Result WallFramer::Choose(const LevelData& d) {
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
    frame.size = {down(2 * allowed.hx - FrameRim), down(2 * allowed.hy - FrameRim)};
    frame.position = {Round4(allowed.cx), Round4(allowed.cy)};

    LayOut(frame);
    LevelData framed = d;
    framed.walls = {frame};
    std::vector<std::string> over = WallCheck::Overlaps(framed);
    if (!over.empty()) {
        out.error = "no frame fits between the pieces and the screen's controls: " + over.front();
        if (over.size() > 1) out.error += " (and " + std::to_string(over.size() - 1) + " more)";
        return out;
    }
    out.note = "frame " + Num(frame.size.x) + " x " + Num(frame.size.y) + " at (" +
               Num(frame.position.x) + ", " + Num(frame.position.y) + ")";
    out.walls.push_back(std::move(frame));
    return out;
}

}  // namespace tanglo
