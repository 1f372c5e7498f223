/*
 * Holds one polled InputFrame per world frame and answers touch queries from it until the next
 * OnFrameBegin replaces it whole. The text input state is kept here as well as passed on, so it
 * outlasts a change of source.
 */
#include "platform/input/InputService.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tanglo {

void InputService::OnFrameBegin() {
    _frame = _source ? _source->Poll() : InputFrame{};
}

void InputService::SetSource(std::shared_ptr<InputSource> source) {
    _source = std::move(source);
    // A new source is told only when text input is active; otherwise it gets no call.
    if (_source && _textInputActive) _source->SetTextInputActive(true);
}

void InputService::SetTextInputActive(bool active) {
    if (active == _textInputActive) return;
    _textInputActive = active;
    if (_source) _source->SetTextInputActive(active);
}

const Touch& InputService::GetTouch(int index) const {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("index: no touch " + std::to_string(index) + " this frame (" +
                                std::to_string(touchCount()) + " touches)");
    return _frame.touches[static_cast<size_t>(index)];
}

bool InputService::IsPointerOverUI(int fingerId) const {
    auto touch = std::find_if(_frame.touches.begin(), _frame.touches.end(),
                              [&](const Touch& t) { return t.fingerId == fingerId; });
    // This comes before the source's own list, so a finger listed there without a touch still
    // gives false.
    if (touch == _frame.touches.end()) return false;
    auto& over = _frame.fingersOverUI;
    if (std::find(over.begin(), over.end(), fingerId) != over.end()) return true;
    return _overUI && _overUI(fingerId, touch->position);
}

}  // namespace tanglo
