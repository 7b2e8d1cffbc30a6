#pragma once

#include <algorithm>
#include <array>

#include "engine/core/Math.h"
#include "engine/render/Affine.h"

namespace engine::render {

// Four design-space corners, clockwise on screen from the top left: where the top-left, top-right,
// bottom-right and bottom-left of a source rectangle land. Any affine placement of a rectangle is a quad.
struct Quad {
    std::array<core::Vector2, 4> corners;

    static constexpr Quad FromRect(core::Rect r) {
        return {{core::Vector2{r.x, r.y}, core::Vector2{r.xMax(), r.y}, core::Vector2{r.xMax(), r.yMax()},
                 core::Vector2{r.x, r.yMax()}}};
    }

    constexpr Quad Transformed(const Affine& m) const {
        return {{m.Apply(corners[0]), m.Apply(corners[1]), m.Apply(corners[2]), m.Apply(corners[3])}};
    }

    constexpr core::Rect Bounds() const {
        float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        for (const auto& p : corners) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

}  // namespace engine::render
