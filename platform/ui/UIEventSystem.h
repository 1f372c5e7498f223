// Delivers touch 0 to the UI each frame, right after input polling: presses,
// clicks and drags of the controls under it; answers the input layer's
// pointer-over-UI test; and presses controls by node or path for tests/sim.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/UIRaycaster.h"

namespace tanglo {

class Graphic;
class PointerHandler;
struct UIEventSystemToken;

class UIEventSystem : public WorldService {
public:
    // Right after the input service (-1000) polls, before everything else.
    static constexpr int kServiceOrder = -900;

    explicit UIEventSystem(World& world);
    ~UIEventSystem() override;

    int ServiceOrder() const override { return kServiceOrder; }
    void OnFrameBegin() override;
    // The renderer draws what the frame's changes laid out.
    void OnRender() override;

    // Reads touch 0 from the input service each frame (on by default).
    bool readsTouches() const { return _readsTouches; }
    void SetReadsTouches(bool v) { _readsTouches = v; }
    // Screen pixels a press must travel before it becomes a drag (and no
    // longer a click).
    float dragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float px) { _dragThreshold = px < 0.f ? 0.f : px; }

    // The topmost graphic taking touches at the point, or null.
    Graphic* RaycastGraphic(const Vector2& screen);
    // What a press at the point would go to (nearest live press handler
    // above the graphic hit), or null.
    PointerHandler* PressTargetAt(const Vector2& screen);
    bool IsPointerOverUI(const Vector2& screen);
    // The answer for a finger of this frame: what it was over when the
    // frame's touches were delivered, before handlers changed the UI.
    bool IsPointerOverUI(int fingerId, const Vector2& screen);

    // The finger by hand, in screen pixels (the same path touches take).
    void PointerDown(const Vector2& screen, int fingerId = 0);
    void PointerMove(const Vector2& screen);
    void PointerUp(const Vector2& screen);
    // The finger leaves without a click (touch cancelled).
    void PointerCancel();
    bool pointerDown() const { return _press.down; }
    // The handler that took the current press, if any.
    PointerHandler* pressTarget() const { return _press.pressTarget.Get(); }

    // A control (button, toggle, slider) was clicked, after it handled the
    // click: the game's tap sound listens here rather than on every button.
    UIEvent<> ControlClicked;

    // Presses and releases the control on `node` at its centre through the
    // real hit test. Empty when clicked; otherwise why not (no such node,
    // hidden, not a control, off screen, covered, not interactable).
    std::string Click(Node* node);
    // By "Screen/Control" or "Screen.Control" path.
    std::string Click(const std::string& path);

private:
    struct Press {
        bool down = false;
        int fingerId = 0;
        Vector2 pressPosition{0.f};
        Vector2 position{0.f};
        Ref<PointerHandler> pressTarget;
        Ref<PointerHandler> dragTarget;
        bool dragging = false;
        bool eligibleForClick = false;
        bool fromTouch = false;  // started by touch 0 rather than by hand
    };
    struct FingerOverUI {
        long frame;
        Vector2 position;
        bool over;
    };

    void ReadTouches();
    static PointerEventData EventData(const Press& p, const Vector2& delta = Vector2(0.f));
    void BeginDrag();
    void Release(bool allowClick);

    World& _world;
    Press _press;
    bool _readsTouches = true;
    float _dragThreshold = 10.f;
    std::map<int, FingerOverUI> _overUI;
    std::weak_ptr<UIEventSystemToken> _token;
    // Kept between the frame's raycasts, so a touch held still allocates nothing.
    mutable UIRaycaster::Scratch _raycastScratch;
};

}  // namespace tanglo
