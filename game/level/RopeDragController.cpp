// The drag controller's frame step: lights the socket under the pulled
// rope's knob while the finger is down and, when it lifts, snaps the rope
// into a free socket of its colour or just puts the highlight out.
#include "game/level/RopeDragController.h"

#include <initializer_list>

#include "game/level/Level.h"
#include "game/level/RopeSocket.h"
#include "game/rope/BoardHooks.h"
#include "game/rope/Rope3D.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"

namespace tanglo {

namespace {

// Touch 0's phase when it is not over the UI. Pointer 0 is the one asked
// about, as the release has always been judged.
bool TouchZeroIn(std::initializer_list<TouchPhase> phases) {
    if (Input::touchCount() == 0) return false;
    TouchPhase phase = Input::GetTouch(0).phase;
    bool match = false;
    for (TouchPhase p : phases) match = match || p == phase;
    return match && !Input::IsPointerOverUI(0);
}

}  // namespace

void RopeDragController::SetPulledRope(Rope3D* rope) {
    _dragging = rope != nullptr;
    _pulledRope = rope;
    _pulledColor = rope ? rope->RopeColor() : tanglo::RopeColor::Gray;
    // The knob takes the touch after this controller's step of the same
    // frame, so the step's began-and-pulled test never sees a new drag:
    // the drag is reported here, where it really starts.
    if (rope)
        if (Level* level = CurrentLevel(world())) level->OnRopeDragStarted();
}

bool RopeDragController::IsInputStarted() const {
    return TouchZeroIn({TouchPhase::Began});
}

bool RopeDragController::IsInputHold() const {
    return TouchZeroIn({TouchPhase::Moved, TouchPhase::Stationary});
}

bool RopeDragController::IsInputEnded() const {
    return TouchZeroIn({TouchPhase::Ended});
}

RopeSocket* RopeDragController::FindNearSocket(Rope3D* rope) {
    if (!rope) return nullptr;
    Level* level = CurrentLevel(world());
    if (!level) return nullptr;
    Vector3 k = rope->GetKnobPosition();
    RopeSocket* found = nullptr;
    // Copied: a socket's highlight change may re-judge the level, which must
    // not disturb this walk. Into a list kept between frames (borrowed, so a
    // walk inside this one would take a fresh one).
    std::vector<Ref<RopeSocket>> sockets;
    sockets.swap(_socketWalk);
    sockets.assign(level->RopeSockets().begin(), level->RopeSockets().end());
    for (const auto& ref : sockets) {
        RopeSocket* socket = ref.Get();
        if (!socket) continue;
        BoxCollider* area = socket->SnapArea();
        if (area && area->bounds().Contains(k)) {
            socket->SetSnap(_pulledColor == socket->SocketColor, _pulledRope.Get());
            found = socket;
        } else {
            socket->SetSnap(false, _pulledRope.Get());
        }
    }
    sockets.clear();
    _socketWalk.swap(sockets);
    return found;
}

void RopeDragController::Update() {
    BoardHooks* hooks = FindBoardHooks(world());
    bool playing = hooks && hooks->GameIsPlaying && hooks->GameIsPlaying();
    if (!playing || Input::touchCount() == 0) return;

    if (IsInputEnded()) {
        if (!_dragging) return;
        Rope3D* rope = _pulledRope.Get();
        if (rope) {
            RopeSocket* socket = FindNearSocket(rope);
            Node* pinPoint = socket ? socket->PinPoint.Get() : nullptr;
            bool ok = socket && _pulledColor == socket->SocketColor && !rope->Intersecting() &&
                      pinPoint && !rope->CheckIntersectionAsPinned(pinPoint->position());
            if (ok && !socket->PinnedRope) {
                rope->SnapTo(pinPoint->position());
                // The socket pins it a frame later (or refuses); the highlight
                // stays on until then.
                socket->PinRope(rope);
            } else if (socket) {
                // The wrong colour, a crossing, or a socket already holding a rope.
                socket->SetSnap(false, rope);
            }
        }
        _pulledRope = nullptr;
        _dragging = false;
        return;
    }

    if (IsInputStarted() && _pulledRope) {
        _dragging = true;
        if (Level* level = CurrentLevel(world())) level->OnRopeDragStarted();
    }

    if (IsInputHold() && _dragging) FindNearSocket(_pulledRope.Get());
}

}  // namespace tanglo
