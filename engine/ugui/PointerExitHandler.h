#pragma once

#include "engine/ugui/PointerEventData.h"

namespace engine::ugui {

// Implemented by a component to hear that the pointer left the object and its children.
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace engine::ugui
