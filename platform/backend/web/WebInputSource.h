// Touches from the page: touch points and the left mouse button on the
// canvas become fingers, Escape and the browser's back gesture are the back
// key. Positions arrive in CSS pixels and are reported in the canvas's
// drawing pixels with the origin at the bottom-left.
#pragma once

#include <string>

#include "platform/input/FingerQueue.h"
#include "platform/input/InputSource.h"

namespace tanglo {

class WebInputSource : public InputSource {
public:
    // Listens on the canvas named by the CSS selector ("#canvas"), and on
    // the window for releases outside it and keys.
    explicit WebInputSource(std::string canvasSelector);
    ~WebInputSource() override;
    WebInputSource(const WebInputSource&) = delete;
    WebInputSource& operator=(const WebInputSource&) = delete;

    void SetCanvasSize(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight);
    InputFrame Poll() override;
    void CancelAll() { _queue.CancelAll(); }

    Vector2 ToPixels(double cssX, double cssY) const;

    // Called by the html5 callbacks.
    FingerQueue& queue() { return _queue; }

private:
    std::string _canvas;
    double _cssWidth = 1, _cssHeight = 1;
    int _pixelWidth = 1, _pixelHeight = 1;
    FingerQueue _queue;
};

}  // namespace tanglo
