#pragma once

#include "engine/ugui/PointerEventData.h"

namespace engine::ugui {

// Implemented by a component to hear that the press this object took was released, wherever the pointer is.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine::ugui
