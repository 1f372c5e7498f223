// The plain tween handle the factories in Tweens return; any other handle
// (sequence, path) converts to it, e.g. to be kept or appended.
#pragma once

#include "platform/tween/BasicTweenHandle.h"

namespace tanglo {

class TweenHandle : public BasicTweenHandle<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tween> t) : BasicTweenHandle(std::move(t)) {}
    template <class Other>
    TweenHandle(const BasicTweenHandle<Other>& other) : BasicTweenHandle(other.shared()) {}
};

}  // namespace tanglo
