#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/toolkit/DescriptionKinds.h"
#include "engine/tween/Ease.h"

namespace engine::toolkit {

// The value of a transition item; which fields count follows the item's property.
struct TransitionValue {
    core::Vector2 pair;      // position, size, scale, pivot
    float number = 0;        // alpha, rotation
    bool flag = false;       // visible; for animation: playing
    core::Color color;       // color
    int frame = -1;          // animation: the frame to show, -1 to keep it
    std::string transition;  // transition: the name of the target's transition to play
    int times = 1;           // transition: how many times it plays
};

// One entry of a timeline: at `time`, set a property of a child (by name) or of the component itself
// (empty target), at once or tweened from `from` to `to` over `duration`.
struct TransitionItemDescription {
    float time = 0;
    std::string target;
    TransitionProperty property = TransitionProperty::Alpha;
    bool tweened = false;
    float duration = 0;
    tween::Ease ease = tween::defaultEase;
    TransitionValue from;
    TransitionValue to;  // the value of an instant item
};

struct TransitionLabel {
    std::string name;
    float time = 0;
};

// A named timeline of a component.
struct TransitionDescription {
    std::string name;
    bool autoplay = false;
    int times = 1;  // -1 without end
    float delay = 0;
    std::vector<TransitionLabel> labels;
    std::vector<TransitionItemDescription> items;
};

}  // namespace engine::toolkit
