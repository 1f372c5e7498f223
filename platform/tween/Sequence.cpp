/*
 * Plays a list of tweens and callbacks, sorted by start time, as one tween. The builder methods
 * place entries and stretch the duration to cover them; Apply turns loop progress into a playhead
 * time, and DriveTo brings the entries to that time. Nested tweens receive a time counted from
 * their own start, delay included. Kills and target searches recurse into nested sequences.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

namespace tanglo {

Sequence::Sequence() : Tween(0, Ease::Linear) {}

void Sequence::Grow(double end) {
    if (end > duration()) SetDuration(end);
}

// Looks through nested sequences at any depth. Place relies on it to refuse a cycle, which would
// make the recursive walks endless and leave shared pointers owning each other.
bool Sequence::Contains(const Tween* t) const {
    for (const Item& it : _items) {
        if (!it.tween) continue;
        if (it.tween.get() == t) return true;
        if (auto* s = dynamic_cast<const Sequence*>(it.tween.get()); s && s->Contains(t))
            return true;
    }
    return false;
}

bool Sequence::Place(double at, const std::shared_ptr<Tween>& t) {
    if (!t || t->_killed || t->_nested || t.get() == this) return false;
    if (auto* s = dynamic_cast<const Sequence*>(t.get()); s && s->Contains(this)) return false;
    t->_nested = true;
    // Has to happen before Grow: an endless tween reports an infinite FullDuration, which would
    // make the sequence infinitely long.
    if (t->_loops < 0) t->_loops = 1;
    at = std::max(0.0, at);
    Item item;
    item.at = at;
    item.tween = t;
    auto pos = std::upper_bound(_items.begin(), _items.end(), at,
                                [](double a, const Item& i) { return a < i.at; });
    _items.insert(pos, std::move(item));
    _lastPlacedAt = at;
    // The length is read once, here, so a tween's delay and loops need to be set before it is
    // placed. A 2 s tween with a 1 s delay, appended at 3, ends the sequence at 6.
    Grow(at + t->FullDuration());
    return true;
}

// Leaves _lastPlacedAt alone, so a Join after a callback still lines up with the last placed
// tween.
void Sequence::PlaceCallback(double at, Callback cb) {
    if (!cb) return;
    at = std::max(0.0, at);
    Item item;
    item.at = at;
    item.callback = std::move(cb);
    auto pos = std::upper_bound(_items.begin(), _items.end(), at,
                                [](double a, const Item& i) { return a < i.at; });
    _items.insert(pos, std::move(item));
    Grow(at);
}

bool Sequence::Append(const std::shared_ptr<Tween>& t) {
    return Place(duration(), t);
}
bool Sequence::Join(const std::shared_ptr<Tween>& t) {
    return Place(_lastPlacedAt, t);
}
bool Sequence::Insert(float at, const std::shared_ptr<Tween>& t) {
    return Place(at, t);
}

void Sequence::AppendInterval(float seconds) {
    if (seconds > 0) SetDuration(duration() + seconds);
}

void Sequence::PrependInterval(float seconds) {
    if (!(seconds > 0)) return;
    for (Item& it : _items) it.at += seconds;
    _lastPlacedAt += seconds;
    SetDuration(duration() + seconds);
}

void Sequence::AppendCallback(Callback cb) {
    PlaceCallback(duration(), std::move(cb));
}
void Sequence::InsertCallback(float at, Callback cb) {
    PlaceCallback(at, std::move(cb));
}

int Sequence::KillNested(const Object* target, bool complete) {
    int n = 0;
    for (size_t i = 0; i < _items.size(); ++i) {
        // An index and an owning copy are used because completing a tween runs callbacks that may
        // change _items.
        std::shared_ptr<Tween> t = _items[i].tween;
        if (!t || t->_killed) continue;
        if (t->target() == target) {
            t->Kill(complete);
            ++n;
        } else if (auto* s = dynamic_cast<Sequence*>(t.get())) {
            n += s->KillNested(target, complete);
        }
    }
    return n;
}

bool Sequence::HasNestedTarget(const Object* target) const {
    for (const Item& it : _items) {
        if (!it.tween || it.tween->_killed) continue;
        if (it.tween->target() == target) return true;
        if (auto* s = dynamic_cast<const Sequence*>(it.tween.get());
            s && s->HasNestedTarget(target))
            return true;
    }
    return false;
}

void Sequence::Apply(int loopIndex, float p) {
    const double s = Eased(p) * duration();
    if (loopIndex > _lastLoop) {
        // Finish the loop that was playing before starting the next one.
        const bool wasBackwards = loopType() == LoopType::Yoyo && _lastLoop % 2 == 1;
        DriveTo(wasBackwards ? 0 : duration());
        if (!CanGoOn()) return;
        // Restart and incremental loops rewind before playing on, which rearms callbacks the
        // playhead moves back over; a yoyo loop just turns round where it stands.
        if (loopType() != LoopType::Yoyo) DriveTo(0);
        if (!CanGoOn()) return;
    }
    _lastLoop = loopIndex;
    DriveTo(s);
}

void Sequence::DriveTo(double s) {
    const bool forward = s >= _pos;
    _pos = s;
    const size_t count = _items.size();
    for (size_t k = 0; k < count && k < _items.size(); ++k) {
        if (!CanGoOn()) return;
        // Forward in start order; backward in reverse so the earliest tween's start wins.
        const size_t i = forward ? k : _items.size() - 1 - k;
        Item& it = _items[i];
        if (!it.tween) {
            if (forward && !it.fired && s + kTimeSlack >= it.at) {
                it.fired = true;
                Callback cb = it.callback;  // the list may change under it
                if (cb) cb();
            } else if (!forward && s + kTimeSlack < it.at) {
                it.fired = false;
            }
            continue;
        }
        std::shared_ptr<Tween> t = it.tween;
        if (t->_killed) continue;
        // A tween the playhead has not reached is left unstarted, so it reads its start values
        // only after earlier tweens have had their effect.
        if (!t->_started && s + kTimeSlack < it.at) continue;
        // At s = 5 a tween placed at 3 and 1.5 long gets local 1.5, its end; a later s gives 1.5
        // again and is skipped, so OnUpdate does not repeat.
        const double local = std::clamp(s - it.at, 0.0, t->FullDuration());
        if (t->_started && local == t->_time) continue;  // nothing changes for it
        t->Goto(local);
    }
}

void Sequence::ReleaseExtra() {
    for (Item& it : _items)
        if (it.tween) it.tween->Release();
    _items.clear();
}

}  // namespace tanglo
