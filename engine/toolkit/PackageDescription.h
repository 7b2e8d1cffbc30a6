#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/toolkit/ItemDescription.h"

namespace engine::toolkit {

// A package as its description gives it: a name, an 8-character id, the packages it uses and its items.
struct PackageDescription {
    static constexpr std::size_t IdLength = 8;

    std::string name;
    std::string id;
    std::vector<std::string> dependencies;
    std::vector<ItemDescription> items;

    // Null when there is no such item.
    const ItemDescription* FindById(std::string_view itemId) const;
    const ItemDescription* FindByName(std::string_view itemName) const;
};

}  // namespace engine::toolkit
