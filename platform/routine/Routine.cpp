/*
 * Drives routines by calling a step, storing the wait it returns and calling the step again once
 * that wait is over. Start and nested waits run their first step at once; after that the
 * fixed-step, after-update and end-of-frame phases pick the states that are due and pass them to
 * Advance, where steps are called. Finish hands control back to a waiting parent, while Kill ends
 * a whole chain of parents and children. Ended states stay in _all, marked finished, until a phase
 * closes with Prune.
 */
#include "platform/routine/Routine.h"

#include <algorithm>

namespace tanglo {

namespace {
// Float noise in accumulated frame times must not push a wait a frame late.
constexpr double kTimeSlack = 1e-6;
}  // namespace

bool RoutineHandle::Running() const {
    auto s = _state.lock();
    return s && !s->finished;
}

std::shared_ptr<RoutineState> RoutineRunner::Make(Component& owner, Routine r,
                                                  std::weak_ptr<RoutineState> parent) {
    auto s = std::make_shared<RoutineState>();
    s->owner = Ref<Component>(&owner);
    s->step = std::move(r);
    s->parent = std::move(parent);
    // Listed before its first step runs, so StopAll can already find a routine whose step switches
    // its owner off.
    _all.push_back(s);
    return s;
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine r) {
    if (!owner.isActiveAndEnabled() || !r) return {};
    auto s = Make(owner, std::move(r), {});
    Advance(s);
    return RoutineHandle(s);
}

bool RoutineRunner::OwnerGone(const RoutineState& s) const {
    return !s.owner || !s.owner->isActiveAndEnabled();
}

void RoutineRunner::Advance(const std::shared_ptr<RoutineState>& s) {
    // Goes round again only for an Async wait that is already over; other waits return and leave
    // the resuming to a phase or to a child's Finish.
    while (!s->finished) {
        if (OwnerGone(*s)) {
            Kill(s);
            return;
        }
        // Held here while it runs: a step that stops its own routine (say by
        // switching its owner off) must not destroy the function it is in.
        auto step = std::move(s->step);
        Wait w = step();
        if (s->finished) return;  // stopped from inside its own step
        // Put back before the switch, since an Async wait that is already over loops round and
        // calls it again.
        s->step = std::move(step);
        const TimeState& t = _world.time();
        s->waiting = w.kind;
        s->sinceFrame = t.frameCount;
        switch (w.kind) {
            case Wait::Kind::Done:
                Finish(s);
                return;
            case Wait::Kind::Seconds:
                s->until = t.time + w.seconds;
                return;
            case Wait::Kind::RealSeconds:
                s->until = t.realtimeSinceStartup + w.seconds;
                return;
            case Wait::Kind::Frame:
            case Wait::Kind::EndOfFrame:
            case Wait::Kind::FixedStep:
                return;
            case Wait::Kind::Async:
                s->op = std::move(w.op);
                if (!s->op || s->op->isDone) continue;
                return;
            case Wait::Kind::Nested: {
                if (!s->owner) {
                    Kill(s);
                    return;
                }
                auto child = Make(*s->owner.Get(), std::move(w.nested), s);
                // Linked before the child runs: Finish resumes the parent only if its child is
                // this one, so a child ending in its first step would otherwise leave the parent
                // waiting.
                s->child = child;
                Advance(child);
                // A nested routine that ended in its first step resumed us already.
                return;
            }
        }
    }
}

void RoutineRunner::Finish(const std::shared_ptr<RoutineState>& s) {
    s->finished = true;
    s->step = nullptr;
    if (auto p = s->parent.lock()) {
        if (!p->finished && p->child == s) {
            // Cleared first, because the parent's next step may wait on another nested routine and
            // set child anew.
            p->child.reset();
            Advance(p);
        }
    }
}

void RoutineRunner::Kill(const std::shared_ptr<RoutineState>& s) {
    if (s->finished) return;
    // Set before the calls below, so that child and parent do not go on killing each other.
    s->finished = true;
    s->step = nullptr;
    if (s->child) Kill(s->child);
    // A parent waiting on a killed child ends too: it belongs to the same owner.
    if (auto p = s->parent.lock())
        if (!p->finished && p->child == s) Kill(p);
}

void RoutineRunner::Stop(const RoutineHandle& h) {
    if (auto s = h.state().lock()) Kill(s);
}

void RoutineRunner::StopAll(const Component& owner) {
    for (size_t i = 0; i < _all.size(); ++i) {
        auto s = _all[i];
        if (!s->finished && s->owner.RawUnchecked() == &owner) Kill(s);
    }
}

void RoutineRunner::OnObjectDestroyed(Object& o) {
    if (auto* c = dynamic_cast<Component*>(&o)) StopAll(*c);
}

size_t RoutineRunner::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(_all.begin(), _all.end(), [](auto& s) { return !s->finished; }));
}

void RoutineRunner::Prune() {
    _all.erase(std::remove_if(_all.begin(), _all.end(), [](auto& s) { return s->finished; }),
               _all.end());
}

void RoutineRunner::OnFixedStep() {
    std::vector<std::shared_ptr<RoutineState>> snapshot;
    snapshot.swap(_walk);
    snapshot.assign(_all.begin(), _all.end());
    for (auto& s : snapshot) {
        if (s->finished || s->waiting != Wait::Kind::FixedStep) continue;
        Advance(s);
    }
    snapshot.clear();
    _walk.swap(snapshot);
    Prune();
}

void RoutineRunner::OnAfterUpdate() {
    std::vector<std::shared_ptr<RoutineState>> snapshot;
    snapshot.swap(_walk);
    snapshot.assign(_all.begin(), _all.end());
    const TimeState& t = _world.time();
    for (auto& s : snapshot) {
        if (s->finished) continue;
        bool ready = false;
        switch (s->waiting) {
            case Wait::Kind::Frame:
                ready = t.frameCount > s->sinceFrame;
                break;
            case Wait::Kind::Seconds:
                // Seconds(0) begun in frame 10 resumes in frame 11 at the earliest. With until at
                // 3.0, a summed time of 2.9999999 counts as reached, as the slack lifts it past
                // 3.0.
                ready = t.frameCount > s->sinceFrame && t.time + kTimeSlack >= s->until;
                break;
            case Wait::Kind::RealSeconds:
                ready =
                    t.frameCount > s->sinceFrame && t.realtimeSinceStartup + kTimeSlack >= s->until;
                break;
            case Wait::Kind::Async:
                // No frame test here: an operation done by this phase resumes its routine even in
                // the frame the wait began.
                ready = !s->op || s->op->isDone;
                break;
            default:
                break;
        }
        // Advance tests the owner itself; the last branch catches owners that go while a wait is
        // still open, nested and fixed-step waits included.
        if (ready)
            Advance(s);
        else if (OwnerGone(*s))
            Kill(s);
    }
    snapshot.clear();
    _walk.swap(snapshot);
    Prune();
}

void RoutineRunner::OnEndOfFrame() {
    // Only routines waiting before this phase began resume now; the ones that
    // start waiting during it get the next frame's end.
    std::vector<std::shared_ptr<RoutineState>> due;
    for (auto& s : _all)
        if (!s->finished && s->waiting == Wait::Kind::EndOfFrame) due.push_back(s);
    // A routine resumed here may stop a later one in the list; Advance does nothing for a finished
    // state.
    for (auto& s : due) Advance(s);
    Prune();
}

RoutineHandle StartRoutine(Component& owner, Routine r) {
    return owner.world().Service<RoutineRunner>().Start(owner, std::move(r));
}

void StopRoutine(const RoutineHandle& h) {
    if (World* w = World::Current()) w->Service<RoutineRunner>().Stop(h);
}

}  // namespace tanglo
