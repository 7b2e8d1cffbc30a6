#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ugui/RaycastResult.h"

namespace engine::ugui {

class Camera;

// One pointer as the event system routes it. Positions are screen points (pixels, origin bottom
// left, y up).
struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    // The input layer's pointer number: 0, 1, ... by press; -1 for a mouse moving with no button down.
    int pointerId = 0;
    InputButton button = InputButton::Left;
    core::Vector2 position;
    core::Vector2 pressPosition;
    // The movement since the last event of this pointer.
    core::Vector2 delta;
    // What the pointer is over now.
    RaycastResult pointerCurrentRaycast;
    // What it was over when it pressed.
    RaycastResult pointerPressRaycast;
    // The object that took the press (a press handler, else a click handler); its up follows.
    core::Ref<core::GameObject> pointerPress;
    // The object that takes the drag, when one is under the press.
    core::Ref<core::GameObject> pointerDrag;
    // The object the enter and exit events last reached.
    core::Ref<core::GameObject> pointerEnter;
    bool dragging = false;
    // Cleared once a drag moves the press elsewhere; a click needs it.
    bool eligibleForClick = false;

    // The cameras to read the positions through (null for overlay canvases).
    Camera* pressEventCamera() const { return pointerPressRaycast.camera.Get(); }
    Camera* enterEventCamera() const { return pointerCurrentRaycast.camera.Get(); }
};

}  // namespace engine::ugui
