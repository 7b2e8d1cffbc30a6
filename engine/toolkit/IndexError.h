#pragma once

#include <stdexcept>
#include <string>

namespace engine::toolkit {

// A child, controller or transition asked for at an index that a component does not have; the message
// names the index and the count.
class IndexError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

}  // namespace engine::toolkit
