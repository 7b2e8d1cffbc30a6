#pragma once

#include <any>

#include "engine/core/Math.h"

namespace engine::toolkit {

class Element;

// What a handler of a toolkit event is told. Touch and click events bubble from the object they
// began on (the initiator) up through its containers; `sender` is the object whose handler runs.
// The pointers are valid for the call only.
struct EventContext {
    Element* sender = nullptr;
    Element* initiator = nullptr;
    // The event's value: the item for a list's item click, the controller for a controller change.
    std::any data;
    // Root coordinates of the pointer (design units, origin top left, y down).
    core::Vector2 position;
    int pointerId = 0;

    // The containers above the sender do not hear of the event.
    void StopPropagation() { stopped = true; }
    bool isPropagationStopped() const { return stopped; }

private:
    bool stopped = false;
};

}  // namespace engine::toolkit
