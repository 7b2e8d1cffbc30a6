#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ugui/RaycastResult.h"

namespace engine::ugui {

// Finds what a screen point hits: every active, enabled graphic with raycastTarget whose rect
// contains the point and whose canvas groups block raycasts. Alpha plays no part, so a clear
// full-screen image takes every press.
class Raycaster {
public:
    // Top-most first: by canvas sorting order, then by draw order.
    static std::vector<RaycastResult> RaycastAll(core::Vector2 screenPoint);
};

}  // namespace engine::ugui
