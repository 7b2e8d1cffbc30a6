#pragma once

#include <stdexcept>
#include <string>

namespace engine::toolkit {

// A toolkit object asked for as a kind it is not (Element::As); the message names the expected type.
class CastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::toolkit
