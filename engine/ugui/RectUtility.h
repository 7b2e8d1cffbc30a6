#pragma once

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

namespace engine::ugui {

class Camera;

// Screen points (pixels, origin bottom left) against rect transforms. Without a camera a screen
// point is a world point, as on an overlay canvas; with one it goes through the camera first, as on
// a camera canvas. Both answer alike for the same layout.
class RectUtility {
public:
    // False for a zero-size rect, a rect scaled to nothing, or a camera that cannot map.
    static bool ContainsScreenPoint(const core::RectTransform& rect, core::Vector2 screenPoint,
                                    const Camera* camera = nullptr);
    // The point in the rect's local space (origin at its pivot). False, with (0, 0), when the point
    // cannot be mapped (a camera that cannot map, a rect scaled to nothing).
    static bool ScreenToLocal(const core::RectTransform& rect, core::Vector2 screenPoint, const Camera* camera,
                              core::Vector2& localPoint);
    static core::Vector2 WorldToScreen(const Camera* camera, core::Vector3 worldPoint);
};

}  // namespace engine::ugui
