#pragma once

#include <stdexcept>

namespace engine::store {

// The preference store (or its data folder) cannot be opened at all: no permission, a folder where the
// file should be, a path through a regular file. The message names the path and the cause; the program
// prints it and stops rather than run without saves.
class StoreOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::store
