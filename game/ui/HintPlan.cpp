// The stored solution is a sequence from a fresh board, so it still holds
// only while no rope has gone astray: pinned ropes are judged by the game
// when pinned, but a rope moved from its start that crosses something,
// touches a pin of another colour or hangs free, wrapped round a pin,
// breaks the sequence.
#include "game/ui/HintPlan.h"

#include "game/level/Level.h"
#include "game/level/LevelData.h"
#include "game/level/RopeHole.h"
#include "game/rope/Rope3D.h"
#include "platform/core/Node.h"

namespace tanglo {

namespace {

bool Astray(const Rope3D& rope) {
    // A rope as the board lays it out may start across a pin (some turned
    // replays do); the stored way starts from there, so that is no fault.
    if (rope.IsFresh()) return false;
    if (rope.Intersecting()) return true;
    if (rope.IsPinned) return false;
    for (const auto& wall : rope.IntersectionWalls())
        if (wall) return true;
    return false;
}

}  // namespace

HintPlan HintPlan::For(const LevelData& data, const Level& level) {
    HintPlan plan;
    const auto& holes = level.RopeHoles();
    for (const auto& h : holes) {
        const Rope3D* rope = h ? h->Rope.Get() : nullptr;
        if (rope && Astray(*rope)) {
            plan.kind = Kind::Retry;
            return plan;
        }
    }
    for (size_t i = 0; i < data.solution.size(); ++i) {
        const SolutionMove& move = data.solution[i];
        if (move.hole < 0 || static_cast<size_t>(move.hole) >= holes.size()) continue;
        const RopeHole* hole = holes[static_cast<size_t>(move.hole)].Get();
        const Rope3D* rope = hole ? hole->Rope.Get() : nullptr;
        if (!rope || rope->IsPinned) continue;
        plan.kind = Kind::Rope;
        plan.move = static_cast<int>(i);
        plan.hole = move.hole;
        Vector3 knob = rope->GetKnobPosition();
        plan.path.push_back({knob.x, knob.y, 0.f});
        // Waypoints are board coordinates: the level's root carries the
        // replay's turn, so its transform places them as the player sees.
        for (const Vector2& w : move.waypoints) {
            Vector3 p = level.node().TransformPoint(Vector3(w, 0.f));
            plan.path.push_back({p.x, p.y, 0.f});
        }
        return plan;
    }
    return plan;
}

}  // namespace tanglo
