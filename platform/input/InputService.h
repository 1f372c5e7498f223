// The world's input: polls its source first thing in every frame, so every
// FixedUpdate, Update and LateUpdate of the frame sees the same touches, and
// answers the pointer-over-UI test through the query the UI layer installs.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/World.h"
#include "platform/input/InputSource.h"

namespace tanglo {

class InputService : public WorldService {
public:
    using PointerOverUIQuery = std::function<bool(int fingerId, Vector2 position)>;

    explicit InputService(World& world) : _world(world) {}
    // Before every other service of the frame's first phase.
    int ServiceOrder() const override { return -1000; }
    void OnFrameBegin() override;

    // No source: no touches and no back key.
    void SetSource(std::shared_ptr<InputSource> source);
    const std::shared_ptr<InputSource>& source() const { return _source; }
    void SetPointerOverUIQuery(PointerOverUIQuery query) { _overUI = std::move(query); }

    const InputFrame& frame() const { return _frame; }
    int touchCount() const { return static_cast<int>(_frame.touches.size()); }
    // Throws std::out_of_range for an index not below touchCount().
    const Touch& GetTouch(int index) const;
    bool GetBackKeyDown() const { return _frame.backKeyDown; }
    // The frame's typing (see InputFrame); for the focused text field.
    const std::vector<TextEdit>& textEdits() const { return _frame.textEdits; }
    const std::string& composition() const { return _frame.composition; }
    // Whether a text field has focus; passed to the source when it changes
    // and again to a new source.
    void SetTextInputActive(bool active);
    bool textInputActive() const { return _textInputActive; }
    // Whether the finger's touch of this frame is over a UI control: the
    // source says so, or the installed query does for its position. False
    // for a finger not touching this frame.
    bool IsPointerOverUI(int fingerId) const;

    World& world() const { return _world; }

private:
    World& _world;
    std::shared_ptr<InputSource> _source;
    PointerOverUIQuery _overUI;
    InputFrame _frame;
    bool _textInputActive = false;
};

}  // namespace tanglo
