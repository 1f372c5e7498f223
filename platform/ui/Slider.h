// A value between a minimum and a maximum, shown as a fill (progress bars) and
// optionally a handle. Changes from code or from the finger along the track
// are told to the listeners, unless set without notice.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace tanglo {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    UIEvent<float> onValueChanged;

    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    // Bounds keep the value inside them (telling the listeners if it moves).
    // Non-finite bounds are refused with a log line.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v);

    float value() const { return _value; }
    // Clamped to the bounds (and rounded for whole numbers); NaN is refused.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at the minimum, 1 at the maximum (0 when they are equal).
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    SliderDirection direction() const { return _direction; }
    void SetDirection(SliderDirection d);
    // The fill stretches from the start of its parent to the value; the
    // handle sits at the value. Both optional.
    RectTransform* fillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* r);

    bool HandlesDrag() const override { return true; }
    bool DragsWithoutThreshold() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void ShowValue();
    void FollowPointer(const Vector2& screen);
    bool horizontal() const {
        return _direction == SliderDirection::LeftToRight ||
               _direction == SliderDirection::RightToLeft;
    }
    bool reversed() const {
        return _direction == SliderDirection::RightToLeft ||
               _direction == SliderDirection::TopToBottom;
    }

    float _minValue = 0.f;
    float _maxValue = 1.f;
    bool _wholeNumbers = false;
    float _value = 0.f;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
};

}  // namespace tanglo
