#pragma once

#include "engine/ugui/PointerEventData.h"

namespace engine::ugui {

// Implemented by a component to hear that the pointer pressed over the object or a child without a handler of its own.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine::ugui
