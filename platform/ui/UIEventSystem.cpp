/*
 * Turns touches, or calls made by hand, into press, drag and click events for UI handlers. One
 * press is tracked at a time in _press: PointerDown picks its targets by raycast, PointerMove may
 * turn it into a drag, and PointerUp or PointerCancel ends it through Release. Each frame starts
 * with a layout rebuild, then the over-UI answers are stored, and only then are touches read.
 * Click runs a node through the same down and up path after checking that a finger could reach it.
 */
#include "platform/ui/UIEventSystem.h"

#include <cstdio>
#include <memory>

#include "platform/core/Screen.h"
#include "platform/input/InputService.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIPath.h"
#include "platform/ui/UIRaycaster.h"

namespace tanglo {

namespace {

// The nearest live handler at or above the node that wants this kind of
// event; a disabled one is passed over, a non-interactable one is not.
template <class Wants>
PointerHandler* NearestHandler(const Node& from, Wants wants) {
    // Climbs from the hit graphic, so a label or icon inside a button leads to the button.
    for (const Node* n = &from; n; n = n->parent())
        for (auto* h : n->GetComponents<PointerHandler>())
            if (h->isActiveAndEnabled() && wants(*h)) return h;
    return nullptr;
}

bool WantsPress(const PointerHandler& h) {
    return h.HandlesPress();
}
bool WantsDrag(const PointerHandler& h) {
    return h.HandlesDrag();
}

std::string Point(const Vector2& p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.y);
    return buf;
}

}  // namespace

// Shared with the query handed to the input layer, which may outlive us by
// a moment while the world tears its services down.
struct UIEventSystemToken {
    UIEventSystem* system;
};

UIEventSystem::UIEventSystem(World& world) : _world(world) {
    // The query owns the token and this object only watches it. Once the destructor clears the
    // pointer, a late query answers false instead of reaching a dead object.
    auto token = std::make_shared<UIEventSystemToken>(UIEventSystemToken{this});
    _token = token;
    world.Service<InputService>().SetPointerOverUIQuery([token](int fingerId, Vector2 position) {
        return token->system ? token->system->IsPointerOverUI(fingerId, position) : false;
    });
}

UIEventSystem::~UIEventSystem() {
    if (auto token = _token.lock()) token->system = nullptr;
}

void UIEventSystem::OnFrameBegin() {
    UILayout::Rebuild(_world);
    long frame = _world.time().frameCount;
    if (auto* input = _world.FindService<InputService>()) {
        // Stored before ReadTouches, so a touch that closes a panel still counts as over the UI
        // for the rest of this frame.
        for (const Touch& t : input->frame().touches)
            _overUI[t.fingerId] = {
                frame, t.position,
                UIRaycaster::Raycast(_world, t.position, _raycastScratch) != nullptr};
        if (_readsTouches) ReadTouches();
    }
}

// Picks up UI changes made since OnFrameBegin rebuilt the layout.
void UIEventSystem::OnRender() {
    UILayout::Rebuild(_world);
}

void UIEventSystem::ReadTouches() {
    auto* input = _world.FindService<InputService>();
    const auto& touches = input->frame().touches;
    if (_press.down && !_press.fromTouch)
        return;  // a press made by hand runs until released by hand
    if (!_press.down) {
        // Only a touch that has just begun starts a press; a finger still resting after its press
        // was cancelled does not start another.
        if (!touches.empty() && touches[0].phase == TouchPhase::Began) {
            PointerDown(touches[0].position, touches[0].fingerId);
            // Must follow PointerDown, which replaces the whole of _press and would lose the mark.
            _press.fromTouch = true;
        }
        return;
    }
    // Matched by finger id, not by place in the list. Other fingers are ignored while this press
    // lasts.
    const Touch* mine = nullptr;
    for (const Touch& t : touches)
        if (t.fingerId == _press.fingerId) mine = &t;
    if (!mine) {
        PointerCancel();  // the finger vanished without an end
        return;
    }
    switch (mine->phase) {
        case TouchPhase::Began:
            // A new touch of the same finger: the old one ended unseen.
            PointerCancel();
            PointerDown(mine->position, mine->fingerId);
            _press.fromTouch = true;
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            PointerMove(mine->position);
            break;
        case TouchPhase::Ended:
            PointerUp(mine->position);
            break;
        case TouchPhase::Canceled:
            // Moves first so that the handlers' closing events carry the last position; the cancel
            // then ends the press without a click.
            PointerMove(mine->position);
            PointerCancel();
            break;
    }
}

Graphic* UIEventSystem::RaycastGraphic(const Vector2& screen) {
    UILayout::Rebuild(_world);
    return UIRaycaster::Raycast(_world, screen, _raycastScratch);
}

PointerHandler* UIEventSystem::PressTargetAt(const Vector2& screen) {
    Graphic* g = RaycastGraphic(screen);
    return g ? NearestHandler(g->node(), WantsPress) : nullptr;
}

bool UIEventSystem::IsPointerOverUI(const Vector2& screen) {
    return RaycastGraphic(screen) != nullptr;
}

bool UIEventSystem::IsPointerOverUI(int fingerId, const Vector2& screen) {
    auto it = _overUI.find(fingerId);
    // The stored answer holds only for this very frame and point; anything else needs a new
    // raycast.
    if (it != _overUI.end() && it->second.frame == _world.time().frameCount &&
        it->second.position == screen)
        return it->second.over;
    return IsPointerOverUI(screen);
}

PointerEventData UIEventSystem::EventData(const Press& p, const Vector2& delta) {
    PointerEventData e;
    e.fingerId = p.fingerId;
    e.position = p.position;
    e.pressPosition = p.pressPosition;
    e.delta = delta;
    e.dragging = p.dragging;
    return e;
}

void UIEventSystem::PointerDown(const Vector2& screen, int fingerId) {
    if (_press.down) PointerCancel();
    UILayout::Rebuild(_world);
    _press = Press{};
    _press.down = true;
    _press.fingerId = fingerId;
    _press.pressPosition = _press.position = screen;
    Graphic* g = UIRaycaster::Raycast(_world, screen, _raycastScratch);
    PointerHandler* press = g ? NearestHandler(g->node(), WantsPress) : nullptr;
    // A press anywhere but on the focused text field puts the keyboard
    // away, as on a phone.
    for (InputField* field : _world.FindObjectsOfType<InputField>())
        if (field->isFocused() && field != press) field->Blur();
    // The press stays down without targets, so later touches cannot start another until this one
    // ends.
    if (!g) return;
    PointerHandler* drag = NearestHandler(g->node(), WantsDrag);
    // A target that refuses input is dropped, not replaced by one further up. The two searches are
    // separate, so a disabled button inside a draggable parent gets no press while the parent can
    // still be dragged.
    if (drag && drag->AcceptsInput()) _press.dragTarget = drag;
    if (press && press->AcceptsInput()) {
        _press.pressTarget = press;
        _press.eligibleForClick = true;
        press->OnPointerDown(EventData(_press));
    }
    // The press is checked again because OnPointerDown may have ended it.
    if (_press.down && _press.dragTarget && !_press.dragging &&
        _press.dragTarget->DragsWithoutThreshold())
        BeginDrag();
}

void UIEventSystem::BeginDrag() {
    PointerHandler* drag = _press.dragTarget.Get();
    if (!drag) return;
    PointerHandler* press = _press.pressTarget.Get();
    // A handler that is both targets, such as a Slider, keeps its press during the drag and can
    // still be clicked on release.
    if (press && press != drag) {
        // Dragging takes the finger from the control it went down on.
        _press.pressTarget = nullptr;
        _press.eligibleForClick = false;
        press->OnPointerUp(EventData(_press));
    }
    // Set after the other control's OnPointerUp, which therefore still reports no drag, and before
    // OnBeginDrag, which reports one.
    _press.dragging = true;
    drag->OnBeginDrag(EventData(_press));
}

void UIEventSystem::PointerMove(const Vector2& screen) {
    if (!_press.down) return;
    // The delta counts from the last position, the threshold from where the press began, so small
    // steps add up. With a threshold of 10, a press at x = 100 moved to 106 and then 112 has gone
    // 6, then 12: the second move begins the drag and sends OnDrag with a delta of 6.
    Vector2 delta = screen - _press.position;
    _press.position = screen;
    if (_press.dragTarget && !_press.dragging &&
        glm::length(screen - _press.pressPosition) >= _dragThreshold)
        BeginDrag();
    if (_press.dragging)
        if (auto* drag = _press.dragTarget.Get()) drag->OnDrag(EventData(_press, delta));
}

void UIEventSystem::PointerUp(const Vector2& screen) {
    if (!_press.down) return;
    // The last stretch counts as movement too: a jump past the threshold on release can still
    // begin a drag and cost another control its click.
    PointerMove(screen);
    Release(true);
}

void UIEventSystem::PointerCancel() {
    if (!_press.down) return;
    Release(false);
}

void UIEventSystem::Release(bool allowClick) {
    // Cleared first: handlers may start a new press or click something.
    Press p = _press;
    _press = Press{};
    PointerHandler* press = p.pressTarget.Get();
    // What is under the finger now decides the click, before the release
    // itself changes anything.
    bool clicks = press && allowClick && p.eligibleForClick && PressTargetAt(p.position) == press;
    PointerEventData e = EventData(p);
    if (press) press->OnPointerUp(e);
    // Asked again because OnPointerUp may have destroyed the control or made it refuse input.
    if (clicks && p.pressTarget && press->AcceptsInput()) {
        // Looked up before the click, since the click handler may destroy the control.
        bool control = dynamic_cast<Selectable*>(press) != nullptr;
        press->OnPointerClick(e);
        // After the click: a switch that turns sound on is heard.
        if (control) ControlClicked.Invoke();
    }
    // Comes after any click, and on a cancel as well.
    if (p.dragging)
        if (auto* drag = p.dragTarget.Get()) drag->OnEndDrag(e);
}

std::string UIEventSystem::Click(const std::string& path) {
    Node* node = UIPath::Find(_world, path);
    if (!node) return "no UI node at \"" + path + "\"";
    return Click(node);
}

// Returns an empty string when the click was sent, otherwise the first obstacle found. The checks
// run from the node's own state to its place on screen and then to what covers it.
std::string UIEventSystem::Click(Node* node) {
    if (!node) return "no UI node to click";
    std::string path = node->Path();
    if (node->IsDestroyed()) return path + " is destroyed";
    if (!node->activeInHierarchy()) {
        // Overwritten on the way up, so it ends at the topmost inactive ancestor: showing a lower
        // one alone would not reveal the node.
        const Node* off = node;
        for (const Node* n = node; n; n = n->parent())
            if (!n->activeSelf()) off = n;
        return path + " is hidden (" + off->Path() + " is inactive)";
    }
    PointerHandler* control = nullptr;
    for (auto* h : node->GetComponents<PointerHandler>())
        if (h->HandlesPress()) {
            control = h;
            break;
        }
    if (!control)
        return path + " is not a control (no button, toggle, slider or pointer-down area)";
    if (!control->enabled()) return path + " has its control switched off";
    RectTransform* rt = RectTransform::Of(*node);
    if (!rt || !rt->rootCanvas()) return path + " is not on a canvas";
    // PointerDown would cancel the press in progress.
    if (_press.down) return "cannot click " + path + ": a finger is already down";

    UILayout::Rebuild(_world);
    Vector2 at = rt->screenCenter();
    // The negated form also rejects a NaN centre.
    if (!(at.x >= 0 && at.y >= 0 && at.x <= Screen::width() && at.y <= Screen::height()))
        return path + " is off screen at " + Point(at);
    // Tests the node's own graphics one by one before the full raycast, to tell a control that
    // takes no touch there from one that is covered.
    bool catchesOwn = false;
    for (Graphic* g : node->GetComponentsInChildren<Graphic>())
        if (UIRaycaster::Catches(*g, at)) catchesOwn = true;
    if (!catchesOwn)
        return path + " takes no touch at its centre " + Point(at) +
               ": none of its graphics is a raycast target there";
    // The same search PointerDown makes, so a match here means the press should land on this
    // control.
    Graphic* hit = UIRaycaster::Raycast(_world, at, _raycastScratch);
    PointerHandler* target = hit ? NearestHandler(hit->node(), WantsPress) : nullptr;
    if (target != control)
        return path + " is covered by " + (hit ? hit->node().Path() : std::string("nothing"));
    // PointerDown would drop such a control without a word, so the refusal is reported here.
    if (!control->AcceptsInput()) return path + " is not interactable";

    // Down and up at one point add no movement.
    PointerDown(at);
    PointerUp(at);
    return {};
}

}  // namespace tanglo
