/*
 * Runs a tween between two values by reading the start once, fixing the end beside it, and writing
 * a blend of the two through the setter. Startup has to run before Apply, because Apply only reads
 * the _start and _end that Startup stores. ReleaseExtra empties both callbacks, after which Apply
 * does nothing.
 */
#include "platform/tween/ValueTween.h"

#include <cmath>

namespace tanglo {

namespace {
// start + change * f, per type; ints round to the nearest whole value.
float Step(float start, float end, float f) {
    return start + (end - start) * f;
}
int Step(int start, int end, float f) {
    // The product is taken in double because float holds whole numbers exactly only up to 2^24.
    // From 10 to 15 at f = 0.5 gives 12.5, which lround takes to 13.
    return static_cast<int>(std::lround(start + static_cast<double>(end - start) * f));
}
Vector2 Step(const Vector2& start, const Vector2& end, float f) {
    return start + (end - start) * f;
}
Vector3 Step(const Vector3& start, const Vector3& end, float f) {
    return start + (end - start) * f;
}
Color Step(const Color& s, const Color& e, float f) {
    return {Step(s.r, e.r, f), Step(s.g, e.g, f), Step(s.b, e.b, f), Step(s.a, e.a, f)};
}

float Add(float a, float b) {
    return a + b;
}
int Add(int a, int b) {
    return a + b;
}
Vector2 Add(const Vector2& a, const Vector2& b) {
    return a + b;
}
Vector3 Add(const Vector3& a, const Vector3& b) {
    return a + b;
}
Color Add(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
}  // namespace

template <class T>
ValueTween<T>::ValueTween(Getter getter, Setter setter, T end, float duration, Ease ease)
    : Tween(duration, ease),
      _getter(std::move(getter)),
      _setter(std::move(setter)),
      _endInput(end) {}

template <class T>
void ValueTween<T>::Startup() {
    _start = _getter ? _getter() : T{};
    // A relative tween takes its input as an offset: start 3 and input 2 end at 5.
    _end = relative() ? Add(_start, _endInput) : _endInput;
}

template <class T>
void ValueTween<T>::Apply(int loopIndex, float p) {
    if (!_setter) return;
    float f = Eased(p);
    // Each loop index shifts the blend by one whole range: from 2 to 5 at loopIndex 2 and eased
    // 0.5, f is 2.5 and the value 9.5.
    if (incremental()) f += static_cast<float>(loopIndex);
    _setter(Step(_start, _end, f));
}

template <class T>
void ValueTween<T>::ReleaseExtra() {
    _getter = nullptr;
    _setter = nullptr;
}

// The member bodies are visible only in this file, so each type the header declares extern has to
// be instantiated here.
template class ValueTween<float>;
template class ValueTween<int>;
template class ValueTween<Vector2>;
template class ValueTween<Vector3>;
template class ValueTween<Color>;

}  // namespace tanglo
