#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/toolkit/ChildDescription.h"
#include "engine/toolkit/ControllerDescription.h"
#include "engine/toolkit/DescriptionKinds.h"
#include "engine/toolkit/TransitionDescription.h"

namespace engine::toolkit {

struct ButtonSettings {
    ButtonMode mode = ButtonMode::Common;
    bool sound = true;  // plays the toolkit's click sound
    float soundVolume = 1;
};

struct ProgressBarSettings {
    float min = 0;
    float max = 100;
    float value = 50;
};

// What makes up a component item. The positions in the three arrays are the binding indexes.
struct ComponentDescription {
    ComponentExtension extension = ComponentExtension::None;
    bool bind = false;  // the binding generator writes a class for it
    bool opaque = true;
    bool clip = false;  // children are drawn and hit only inside the component's box
    ButtonSettings button;
    ProgressBarSettings progressBar;
    std::vector<ControllerDescription> controllers;
    std::vector<ChildDescription> children;
    std::vector<TransitionDescription> transitions;
};

struct MovieClipFrame {
    std::string file;
    float delay = 0;  // added to the clip's interval for this frame
};

// One item of a package: a component, an image or a movie clip.
struct ItemDescription {
    std::string id;
    std::string name;
    ItemType type = ItemType::Component;
    core::Vector2 size;
    std::string file;  // image: PNG or SVG beside the description; empty for a grey placeholder
    // Movie clips.
    std::vector<MovieClipFrame> frames;
    float interval = 0.1f;
    ComponentDescription component;
};

}  // namespace engine::toolkit
