#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/anim/AnimatorController.h"

namespace engine::anim {

// Reads our JSON format of animator controllers (engine/anim/README.md). A controller with any
// fault is refused whole: the fault is logged with the controller's name and nothing is returned.
class AnimatorControllerReader {
public:
    static std::unique_ptr<AnimatorController> Parse(std::string_view text, std::string_view name);
    static std::unique_ptr<AnimatorController> Read(const nlohmann::ordered_json& json, std::string_view name);
};

}  // namespace engine::anim
