// Touch handlers answer true (preventDefault), so the page neither scrolls
// nor zooms under a drag and the browser sends no copied mouse events. The
// back gesture is caught through the history: one entry of our own is
// pushed, and each time the browser goes back past it the game hears the
// back key and the entry is pushed again, as an app's back button would.
#include "platform/backend/web/WebInputSource.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>

// clang-format off
EM_JS(void, tanglo_listen_back, (), {
    if (Module.tangloBackListening) return;
    Module.tangloBackListening = true;
    Module.tangloBackPending = false;
    try {
        history.pushState({tanglo: 1}, "");
        window.addEventListener("popstate", function() {
            Module.tangloBackPending = true;
            history.pushState({tanglo: 1}, "");
        });
    } catch (e) {
    }
});

EM_JS(int, tanglo_take_back, (), {
    var pending = Module.tangloBackPending;
    Module.tangloBackPending = false;
    return pending ? 1 : 0;
});
// clang-format on

namespace tanglo {

namespace {

constexpr FingerQueue::SourceKey kMouse = INT64_MIN;

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* self = static_cast<WebInputSource*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        Vector2 p = self->ToPixels(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
        FingerQueue::SourceKey key = t.identifier;
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                self->queue().Press(key, p);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                self->queue().Move(key, p);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                self->queue().Release(key, p);
                break;
            default:
                self->queue().Release(key, p, TouchPhase::Canceled);
                break;
        }
    }
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* self = static_cast<WebInputSource*>(user);
    Vector2 p = self->ToPixels(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (e->button != 0) return EM_FALSE;
            self->queue().Press(kMouse, p);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            self->queue().Move(kMouse, p);
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (e->button != 0) return EM_FALSE;
            self->queue().Release(kMouse, p);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSELEAVE:
            // The button may come up outside, where the canvas cannot hear it.
            self->queue().Release(kMouse, p, TouchPhase::Canceled);
            return EM_FALSE;
        default:
            return EM_FALSE;
    }
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* user) {
    auto* self = static_cast<WebInputSource*>(user);
    if (!e->repeat && std::strcmp(e->key, "Escape") == 0) {
        self->queue().PressBack();
        return EM_TRUE;
    }
    return EM_FALSE;
}

}  // namespace

namespace {

// Hands the canvas's touch and mouse events and the window's keys to the
// source, or (null) takes them back.
void Listen(const char* canvas, WebInputSource* source) {
    auto touch = source ? OnTouch : nullptr;
    auto mouse = source ? OnMouse : nullptr;
    emscripten_set_touchstart_callback(canvas, source, EM_TRUE, touch);
    emscripten_set_touchmove_callback(canvas, source, EM_TRUE, touch);
    emscripten_set_touchend_callback(canvas, source, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(canvas, source, EM_TRUE, touch);
    emscripten_set_mousedown_callback(canvas, source, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(canvas, source, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(canvas, source, EM_TRUE, mouse);
    emscripten_set_mouseleave_callback(canvas, source, EM_TRUE, mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, source, EM_TRUE,
                                    source ? OnKey : nullptr);
}

}  // namespace

WebInputSource::WebInputSource(std::string canvasSelector) : _canvas(std::move(canvasSelector)) {
    Listen(_canvas.c_str(), this);
    tanglo_listen_back();
}

WebInputSource::~WebInputSource() {
    Listen(_canvas.c_str(), nullptr);
}

void WebInputSource::SetCanvasSize(double cssWidth, double cssHeight, int pixelWidth,
                                   int pixelHeight) {
    _cssWidth = std::max(cssWidth, 1.0);
    _cssHeight = std::max(cssHeight, 1.0);
    _pixelWidth = std::max(pixelWidth, 1);
    _pixelHeight = std::max(pixelHeight, 1);
}

Vector2 WebInputSource::ToPixels(double x, double y) const {
    double sx = _pixelWidth / _cssWidth, sy = _pixelHeight / _cssHeight;
    return {static_cast<float>(x * sx), static_cast<float>(_pixelHeight - y * sy)};
}

InputFrame WebInputSource::Poll() {
    if (tanglo_take_back()) _queue.PressBack();
    return _queue.Poll();
}

}  // namespace tanglo
