#pragma once

#include <string>
#include <string_view>

namespace engine::anim {

// Where an Animator is: its state, the length of the state's clip and how far it has played, in
// clip lengths (a looping clip counts on past 1; a state without clip reads 1).
struct AnimatorStateInfo {
    std::string name;
    float length = 0;
    float normalizedTime = 0;
    bool loop = false;

    bool IsName(std::string_view state) const { return name == state; }
};

}  // namespace engine::anim
