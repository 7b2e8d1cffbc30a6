#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/toolkit/PackageDescription.h"

namespace engine::toolkit {

// Reads a package description (`<Package>_desc.json`, the format of README.md). A description that is
// not JSON, lacks its name or id, repeats an item id or name, names an unknown type or kind, gives a
// value of the wrong type, or gears a missing controller or page is refused: none, with one error that
// names the file and the JSON path. An unknown key is a warning, and the rest is read.
class PackageParser {
public:
    // `file` names the description in messages.
    static std::optional<PackageDescription> Parse(std::string_view text, const std::string& file);
};

}  // namespace engine::toolkit
