/*
 * Joins and splits item addresses at a fixed package id length, so no separator stands between the
 * two ids.
 */
#include "engine/toolkit/ItemAddress.h"

#include "engine/toolkit/PackageDescription.h"

namespace engine::toolkit {

std::string ItemAddress::Make(std::string_view packageId, std::string_view itemId) {
    return std::string(Scheme) + std::string(packageId) + std::string(itemId);
}

std::optional<ItemAddress::Parts> ItemAddress::Parse(std::string_view address) {
    if (!IsAddress(address)) return std::nullopt;
    const std::string_view rest = address.substr(Scheme.size());
    // An address with nothing after the package id is refused too, so a parsed itemId is never
    // empty.
    if (rest.size() <= PackageDescription::IdLength) return std::nullopt;
    return Parts{std::string(rest.substr(0, PackageDescription::IdLength)),
                 std::string(rest.substr(PackageDescription::IdLength))};
}

}  // namespace engine::toolkit
