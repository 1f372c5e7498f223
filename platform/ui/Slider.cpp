/*
 * Keeps a number within two bounds and draws it by moving the anchors of a fill and a handle.
 * Changes to the value or the bounds end in Set, which clamps, redraws and then tells the
 * listeners. Pointer input takes the opposite way: a screen point becomes a share of the track,
 * then a value, and goes through the same Set.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Debug.h"
#include "platform/ui/RectTransform.h"

namespace tanglo {

float Slider::Clamped(float v) const {
    // Sorted first because the bounds may be given in descending order, while std::clamp needs lo
    // <= hi.
    float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    v = std::clamp(v, lo, hi);
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) {
        Debug::LogError("Slider " + node().Path() + ": value is not a number");
        return;
    }
    float next = Clamped(v);
    bool changed = next != _value;
    _value = next;
    // Redrawn even when the value stays, since a bound may have moved: value 5 in 0..10 fills
    // half, in 0..20 a quarter.
    ShowValue();
    if (changed && notify) onValueChanged.Invoke(_value);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v)) {
        Debug::LogError("Slider " + node().Path() + ": minimum must be finite");
        return;
    }
    _minValue = v;
    Set(_value, true);
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v)) {
        Debug::LogError("Slider " + node().Path() + ": maximum must be finite");
        return;
    }
    _maxValue = v;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. Descending ones work: 4 between minimum 10 and maximum 0
    // gives -6 / -10 = 0.6.
    if (_maxValue == _minValue) return 0.f;
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float n) {
    if (std::isnan(n)) return;
    SetValue(_minValue + (_maxValue - _minValue) * std::clamp(n, 0.f, 1.f));
}

void Slider::SetDirection(SliderDirection d) {
    _direction = d;
    ShowValue();
}

void Slider::SetFillRect(RectTransform* r) {
    _fillRect = r;
    ShowValue();
}

void Slider::SetHandleRect(RectTransform* r) {
    _handleRect = r;
    ShowValue();
}

void Slider::ShowValue() {
    float n = normalizedValue();
    int axis = horizontal() ? 0 : 1;
    if (auto* fill = _fillRect.Get()) {
        Vector2 mn(0.f), mx(1.f);
        if (reversed())
            mn[axis] = 1.f - n;
        else
            mx[axis] = n;
        fill->SetAnchors(mn, mx);
    }
    if (auto* handle = _handleRect.Get()) {
        Vector2 mn(0.f), mx(1.f);
        // Both anchors meet at one point on the sliding axis and span the parent on the other. At
        // n = 0.25 a reversed handle sits at 0.75.
        mn[axis] = mx[axis] = reversed() ? 1.f - n : n;
        handle->SetAnchors(mn, mx);
    }
}

void Slider::FollowPointer(const Vector2& screen) {
    // The track is the area the fill (or handle) moves in.
    RectTransform* track = nullptr;
    // The fill decides the track when both are set; with neither, or without a parent rectangle,
    // the slider's own rectangle serves.
    RectTransform* moving = _fillRect ? _fillRect.Get() : _handleRect.Get();
    if (moving && moving->node().parent()) track = RectTransform::Of(*moving->node().parent());
    if (!track) track = &RectTransform::Ensure(node());
    Rect r = track->rect();
    Vector2 local = track->ScreenToLocal(screen);
    int axis = horizontal() ? 0 : 1;
    float length = r.size()[axis];
    // Written as a negation so that a NaN length is turned away along with zero and negative ones.
    if (!(length > 0.f) || !std::isfinite(local[axis])) return;
    float n = std::clamp((local[axis] - r.min()[axis]) / length, 0.f, 1.f);
    SetNormalizedValue(reversed() ? 1.f - n : n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e.position);
}

}  // namespace tanglo
