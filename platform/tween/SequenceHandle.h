// Handle of a sequence: the fluent tween setters plus the timeline
// builders. Placing a tween hands it to the sequence for good.
#pragma once

#include "platform/tween/BasicTweenHandle.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenHandle.h"

namespace tanglo {

class SequenceHandle : public BasicTweenHandle<SequenceHandle> {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<Sequence> s) : BasicTweenHandle(std::move(s)) {}

    // A tween that cannot be placed (empty, dead, already nested) is left out.
    SequenceHandle& Append(const TweenHandle& t);
    SequenceHandle& Join(const TweenHandle& t);
    SequenceHandle& Insert(float at, const TweenHandle& t);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& PrependInterval(float seconds);
    SequenceHandle& AppendCallback(Tween::Callback cb);
    SequenceHandle& InsertCallback(float at, Tween::Callback cb);

private:
    Sequence* sequence() const;
};

}  // namespace tanglo
