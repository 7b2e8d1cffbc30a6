#pragma once

#include "engine/ugui/PointerEventData.h"

namespace engine::ugui {

// Implemented by a component to hear that the pointer of a drag this object took was released.
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine::ugui
