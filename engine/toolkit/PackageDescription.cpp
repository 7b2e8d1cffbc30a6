/*
 * Searches a package's items one by one for an id or a name and returns the first match or null;
 * the pointers aim into the items vector, so adding or removing items can invalidate them.
 */
#include "engine/toolkit/PackageDescription.h"

#include <algorithm>

namespace engine::toolkit {

const ItemDescription* PackageDescription::FindById(std::string_view itemId) const {
    const auto found =
        std::find_if(items.begin(), items.end(), [&](const ItemDescription& i) { return i.id == itemId; });
    return found == items.end() ? nullptr : &*found;
}

const ItemDescription* PackageDescription::FindByName(std::string_view itemName) const {
    const auto found =
        std::find_if(items.begin(), items.end(), [&](const ItemDescription& i) { return i.name == itemName; });
    return found == items.end() ? nullptr : &*found;
}

}  // namespace engine::toolkit
