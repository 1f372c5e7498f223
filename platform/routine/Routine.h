// Timed routines: a routine is a step function the runner calls again each
// time the wait it returned is over. Every routine belongs to a component
// and ends at once when that component is disabled, deactivated or
// destroyed, or when it is stopped by its handle.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace tanglo {

struct Wait;
// One call runs one step and says what to wait for before the next.
using Routine = std::function<Wait()>;
// Makes a fresh routine each time it is called.
using RoutineFactory = std::function<Routine()>;

struct Wait {
    enum class Kind { Done, Seconds, RealSeconds, Frame, EndOfFrame, FixedStep, Async, Nested };
    Kind kind = Kind::Done;
    double seconds = 0;
    AsyncOperationPtr op;
    Routine nested;

    static Wait Done() { return {}; }
    static Wait Seconds(double s) { return {Kind::Seconds, s, nullptr, nullptr}; }
    static Wait RealSeconds(double s) { return {Kind::RealSeconds, s, nullptr, nullptr}; }
    static Wait NextFrame() { return {Kind::Frame, 0, nullptr, nullptr}; }
    static Wait EndOfFrame() { return {Kind::EndOfFrame, 0, nullptr, nullptr}; }
    static Wait FixedStep() { return {Kind::FixedStep, 0, nullptr, nullptr}; }
    static Wait For(AsyncOperationPtr op) { return {Kind::Async, 0, std::move(op), nullptr}; }
    static Wait For(Routine nested) { return {Kind::Nested, 0, nullptr, std::move(nested)}; }
};

struct RoutineState;

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : _state(std::move(s)) {}
    bool Running() const;
    explicit operator bool() const { return Running(); }
    const std::weak_ptr<RoutineState>& state() const { return _state; }

private:
    std::weak_ptr<RoutineState> _state;
};

struct RoutineState {
    Ref<Component> owner;
    Routine step;
    Wait::Kind waiting = Wait::Kind::Done;
    double until = 0;     // game or real time the wait ends at
    long sinceFrame = 0;  // frame the wait began in
    AsyncOperationPtr op;
    std::shared_ptr<RoutineState> child;
    std::weak_ptr<RoutineState> parent;
    bool finished = false;
};

class RoutineRunner : public WorldService {
public:
    explicit RoutineRunner(World& w) : _world(w) {}
    int ServiceOrder() const override { return -100; }

    // Runs the first step at once, inside this call.
    RoutineHandle Start(Component& owner, Routine r);
    void Stop(const RoutineHandle& h);
    void StopAll(const Component& owner);
    size_t RunningCount() const;

    void OnFixedStep() override;
    void OnAfterUpdate() override;
    void OnEndOfFrame() override;
    void OnComponentDisabled(Component& c) override { StopAll(c); }
    void OnObjectDestroyed(Object& o) override;

private:
    std::shared_ptr<RoutineState> Make(Component& owner, Routine r,
                                       std::weak_ptr<RoutineState> parent);
    void Advance(const std::shared_ptr<RoutineState>& s);
    void Finish(const std::shared_ptr<RoutineState>& s);
    void Kill(const std::shared_ptr<RoutineState>& s);
    bool OwnerGone(const RoutineState& s) const;
    void Prune();

    World& _world;
    std::vector<std::shared_ptr<RoutineState>> _all;
    // The routines a phase walks: those alive when it began, as routines it
    // resumes may start others. Kept between phases so walking allocates
    // nothing; emptied after each walk so it holds no routine alive.
    std::vector<std::shared_ptr<RoutineState>> _walk;
};

// The current world's runner.
RoutineHandle StartRoutine(Component& owner, Routine r);
void StopRoutine(const RoutineHandle& h);

}  // namespace tanglo
