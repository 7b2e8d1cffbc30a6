#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/toolkit/Element.h"

// A reward icon about to fly: the picture item of the game package, its amount and the object of the
// main screen it starts from.
struct FlyItemInfo {
    std::string iconName;
    int count = 0;
    engine::core::Ref<engine::toolkit::Element> target;
};
