// The one drag controller: highlights the socket under a pulled rope's
// knob and, when the touch ends, snaps and pins the rope or puts the
// highlight out.
#pragma once

#include <vector>

#include "game/rope/RopeColor.h"
#include "game/rope/RopeDragListener.h"

namespace tanglo {

class Rope3D;
class RopeSocket;

class RopeDragController : public RopeDragListener {
public:
    static constexpr int Order = 0;
    int ExecutionOrder() const override { return Order; }

    void Init() {}
    void SetPulledRope(Rope3D* rope) override;
    RopeSocket* FindNearSocket(Rope3D* rope);

    bool IsInputStarted() const;
    bool IsInputHold() const;
    bool IsInputEnded() const;

    bool Dragging() const { return _dragging; }
    Rope3D* PulledRope() const { return _pulledRope.Get(); }
    tanglo::RopeColor PulledColor() const { return _pulledColor; }

protected:
    void Update() override;

private:
    // FindNearSocket's copy of the level's sockets, kept between frames.
    std::vector<Ref<RopeSocket>> _socketWalk;
    bool _dragging = false;
    Ref<Rope3D> _pulledRope;
    tanglo::RopeColor _pulledColor = tanglo::RopeColor::Gray;
};

}  // namespace tanglo
