#pragma once

#include <string>
#include <vector>

namespace engine::toolkit {

// A named switch of a component with numbered pages; pages may be named too.
struct ControllerDescription {
    std::string name;
    std::vector<std::string> pages;
    int selected = 0;
};

}  // namespace engine::toolkit
