/*
 * Derives a type's bare class name, from which the header's templates build asset paths.
 */
#include "app/ResourceManager.h"

#include <typeindex>

#include "engine/framework/TypeNames.h"

std::string ResourceManager::ShortName(const std::type_info& type) {
    std::string name = engine::framework::TypeNames::Readable(std::type_index(type));
    // For "app::Panel" rfind gives 3, and substr(5) leaves "Panel".
    const std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}
