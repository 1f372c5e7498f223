// Touch input as game code reads it: static calls about the current world's
// input service (no world, no service or no source: no touches). Mouse-as-
// finger on the desktop is a source of its own, not handled here.
#pragma once

#include <memory>

#include "platform/input/InputService.h"

namespace tanglo {

class Input {
public:
    static int touchCount();
    // Throws std::out_of_range for an index not below touchCount().
    static Touch GetTouch(int index);
    // The back key (escape on the desktop) went down this frame.
    static bool GetBackKeyDown();
    static bool IsPointerOverUI(int fingerId);

    // These act on the current world's service and are ignored without a
    // world; the query goes away with its world, so it can never outlive
    // the UI it asks.
    static void SetPointerOverUIQuery(InputService::PointerOverUIQuery query);
    static void SetSource(std::shared_ptr<InputSource> source);
    // The current world's service, made on first use; null without a world.
    // Best made while setting the world up, outside a frame.
    static InputService* Service();
};

}  // namespace tanglo
