// A tween of one value reached through a getter and a setter: float, int,
// Vector2, Vector3 or Color. The start value is read when the delay ends,
// so a tween appended to a sequence starts from where the one before left.
#pragma once

#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace tanglo {

template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter getter, Setter setter, T end, float duration, Ease ease);

    const T& startValue() const { return _start; }
    const T& endValue() const { return _end; }

protected:
    void Startup() override;
    void Apply(int loopIndex, float p) override;
    void ReleaseExtra() override;

private:
    Getter _getter;
    Setter _setter;
    T _endInput;
    T _start{};
    T _end{};
};

extern template class ValueTween<float>;
extern template class ValueTween<int>;
extern template class ValueTween<Vector2>;
extern template class ValueTween<Vector3>;
extern template class ValueTween<Color>;

}  // namespace tanglo
