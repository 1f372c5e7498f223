// Two small tween helpers for sequences: a pure pause, and a switch that
// shows or hides a sprite at its place in the timeline. Both keep the tween
// library's default ease, which changes neither's timing; callers may set
// their own.
#pragma once

#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenHandle.h"

namespace tanglo {

class TweenExtensions {
public:
    // A tween of a private float from 0 to 1 over delaySec that touches
    // nothing else: appended to a sequence it is a pause of that length.
    static TweenHandle Wait(float delaySec);
    // A tween of duration 0 whose update sets the renderer's enabled flag.
    // It targets the renderer, so it ends silently if the renderer goes.
    static TweenHandle TweenVisible(SpriteRenderer& spriteRenderer, bool isVisible);
};

}  // namespace tanglo
