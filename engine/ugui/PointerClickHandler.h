#pragma once

#include "engine/ugui/PointerEventData.h"

namespace engine::ugui {

// Implemented by a component to hear that the press this object took was released over it.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine::ugui
