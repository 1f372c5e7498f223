// The level keeps references only; the puzzle's state lives in the pieces
// (pinned ropes, the ropes touching each wall pin), so the referee always
// judges what is on the board right now.
#include "game/level/Level.h"

#include "game/level/Obstacle.h"
#include "game/level/RopeHole.h"
#include "game/level/RopeSocket.h"
#include "game/level/WallPin.h"
#include "game/rope/Rope3D.h"
#include "platform/core/World.h"
#include "platform/nav/NavMapComponent.h"
#include "platform/render/Camera.h"

namespace tanglo {

namespace {

template <class T>
std::vector<Ref<T>> Refs(const std::vector<T*>& found) {
    return std::vector<Ref<T>>(found.begin(), found.end());
}

}  // namespace

void Level::Init(bool rotated) {
    _boundary = std::make_unique<LevelBoundary>();
    Map = GetComponent<NavMapComponent>();

    // The previous level is already destroyed, so the search sees this one's pieces only.
    _ropeHoles = Refs(world().FindObjectsOfType<RopeHole>());
    _ropeSockets = Refs(world().FindObjectsOfType<RopeSocket>());
    _obstacles = Refs(world().FindObjectsOfType<Obstacle>());
    _wallPins = Refs(world().FindObjectsOfType<WallPin>());

    for (auto& h : _ropeHoles)
        if (h) h->Init(*this);
    for (auto& s : _ropeSockets)
        if (s) s->Init();
    for (auto& o : _obstacles)
        if (o) o->Init();

    // World positions, after the holder's turn: a turned level is measured turned.
    for (Node* child : node().Children())
        if (!child->IsDestroyed()) _boundary->Encapsulate(child->position());

    if (Camera* cam = Camera::main())
        if (Node* rig = cam->node().parent())
            rig->SetPosition(rotated ? Vector3(0, RotatedOffsetY, 0) : Vector3(0.f));

    Tutorial = nullptr;
    for (const auto& c : node().components())
        if (auto found = InterfaceRef<ILevelTutorial>::Of(c.get())) {
            Tutorial = found;
            break;
        }
}

void Level::EndActiveTutorial() {
    if (ILevelTutorial* t = Tutorial.Get(); t && t->IsActive()) t->EndTutorial();
    // A bought hint plays on the same hand as the lesson, from a tutorial
    // added to the root later, and ends at the same moments.
    for (const auto& c : node().components())
        if (auto other = InterfaceRef<ILevelTutorial>::Of(c.get());
            other && other.Get() != Tutorial.Get() && other->IsActive())
            other->EndTutorial();
}

bool Level::IsLevelWon() const {
    for (auto& h : _ropeHoles)
        if (!h || !h->Rope || !h->Rope->IsPinned) return false;
    for (auto& p : _wallPins)
        if (!p || !p->IsCorrectTouch()) return false;
    return true;
}

std::vector<WallPin*> Level::GetAllUntouchedPins(RopeColor ropeColor) const {
    std::vector<WallPin*> out;
    for (auto& p : _wallPins)
        if (p && p->Color == ropeColor && !p->IsCorrectTouch()) out.push_back(p.Get());
    return out;
}

bool Level::CheckForSnappingRopePinConnections(Rope3D& rope, bool snapped) {
    std::vector<WallPin*> untouched = GetAllUntouchedPins(rope.RopeColor());

    RopeSocket* socket = nullptr;
    for (auto& s : _ropeSockets)
        if (s && s->SocketColor == rope.RopeColor()) {
            socket = s.Get();
            break;
        }
    bool socketSnapped = false;
    if (socket) {
        socket->CheckState(static_cast<int>(untouched.size()));
        socketSnapped = socket->IsSnapped();
    }

    if (!untouched.empty() && (snapped || socketSnapped)) {
        // Blink the pins the player still has to satisfy.
        for (WallPin* p : untouched) p->PlayLostReasonAnimations();
        rope.SetRedColor();
        return false;
    }
    if (!untouched.empty()) {
        for (WallPin* p : untouched) p->KillLostReasonAnimations();
        if (!rope.Intersecting()) rope.SetDefaultColor();
        return false;
    }
    if (!rope.Intersecting()) rope.SetDefaultColor();
    return true;
}

}  // namespace tanglo
