#pragma once

#include <string>
#include <typeindex>

namespace engine::framework {

// Readable type names for the framework's log lines.
class TypeNames {
public:
    static std::string Readable(std::type_index type);
};

}  // namespace engine::framework
