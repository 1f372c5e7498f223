/*
 * Forwards builder calls to the sequence behind the handle and returns the handle for chaining.
 * Calls on an empty handle or a sequence that has ended are ignored, and the false that Sequence
 * returns for a refused tween is dropped.
 */
#include "platform/tween/SequenceHandle.h"

namespace tanglo {

// The static_cast relies on the constructor, which accepts only a Sequence. Null covers both an
// empty handle and an inactive sequence.
Sequence* SequenceHandle::sequence() const {
    return _tween && _tween->IsActive() ? static_cast<Sequence*>(_tween.get()) : nullptr;
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& t) {
    if (auto* s = sequence()) s->Append(t.shared());
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& t) {
    if (auto* s = sequence()) s->Join(t.shared());
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float at, const TweenHandle& t) {
    if (auto* s = sequence()) s->Insert(at, t.shared());
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (auto* s = sequence()) s->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    if (auto* s = sequence()) s->PrependInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(Tween::Callback cb) {
    if (auto* s = sequence()) s->AppendCallback(std::move(cb));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float at, Tween::Callback cb) {
    if (auto* s = sequence()) s->InsertCallback(at, std::move(cb));
    return *this;
}

}  // namespace tanglo
