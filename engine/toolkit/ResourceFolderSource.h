#pragma once

#include <string>

#include "engine/toolkit/PackageSource.h"

namespace engine::toolkit {

// The files of one folder of the resources (core::Resources), by file name with extension.
class ResourceFolderSource final : public PackageSource {
public:
    // "" is the resource root.
    explicit ResourceFolderSource(std::string folder);

    std::vector<std::string> Names() const override;
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const override;
    std::string Describe() const override;

private:
    std::string folder;
};

}  // namespace engine::toolkit
