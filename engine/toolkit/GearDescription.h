#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/toolkit/DescriptionKinds.h"

namespace engine::toolkit {

// A value a gear gives its child on one page: a pair (position, size), a number (alpha, rotation), a
// flag (grayed, touchable), a text (text, icon) or a colour.
using GearValue = std::variant<core::Vector2, float, bool, std::string, core::Color>;

// Per-page values of one property of a child, driven by a controller of the same component. A display
// gear lists the pages on which the child shows; the others give values for some pages, and on the
// remaining pages the child keeps the value it was built with.
struct GearDescription {
    struct PageValue {
        int page = 0;
        GearValue value;
    };

    GearType type = GearType::Display;
    std::string controller;
    std::vector<int> pages;
    std::vector<PageValue> values;
};

}  // namespace engine::toolkit
