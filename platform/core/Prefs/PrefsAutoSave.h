// Saves the preference store at the end of every frame in which a value
// changed, so a level won, gems paid or a skin bought survive the process
// being killed right after: one atomic write per changed frame, none else.
#pragma once

#include "platform/core/World.h"

namespace tanglo {

class PrefsAutoSave : public WorldService {
public:
    // After a failed save (a full disk, a folder made read-only) the next
    // try waits this long, so a broken disk is not hit, and logged, every frame.
    static constexpr double RetrySeconds = 5.0;

    explicit PrefsAutoSave(World& world) : _world(world) {}

    // After every other service's end-of-frame work, end-of-frame routines
    // included, so what they store is in this frame's write.
    int ServiceOrder() const override { return 1 << 20; }
    void OnEndOfFrame() override;

    // Saves now when something is unsaved (quitting, losing focus); true
    // when nothing is left unsaved.
    bool Flush();

    int saves() const { return _saves; }

private:
    World& _world;
    double _retryAt = -1;
    int _saves = 0;
};

}  // namespace tanglo
