#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"

// The placements the play scene's layouts are written in: a child centred on its parent, or
// covering it with insets.
class LayoutRects {
public:
    static engine::core::RectTransform& Rect(engine::core::GameObject& object);
    // A child centred on its parent's middle, at position with the given size.
    static engine::core::RectTransform& Centred(engine::core::GameObject& parent, std::string name,
                                                engine::core::Vector2 size, engine::core::Vector2 position = {0, 0});
    // A child covering its parent, inset by the offsets from the lower left and the upper right.
    static engine::core::RectTransform& Stretched(engine::core::GameObject& parent, std::string name,
                                                  engine::core::Vector2 offsetMin = {0, 0},
                                                  engine::core::Vector2 offsetMax = {0, 0});
};
