#pragma once

namespace engine::ugui {

// Where content sits in a rect: a text's lines, a layout group's children.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left, 0.5 centre, 1 right.
constexpr float HorizontalFraction(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) % 3) / 2; }
// 0 upper, 0.5 middle, 1 lower: how far down the free space the content sits.
constexpr float VerticalFraction(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) / 3) / 2; }

}  // namespace engine::ugui
