#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::toolkit {

// Where a package's files come from: named blobs, such as a folder of the resources or an asset
// bundle's entries. The description is the blob whose name holds "_desc"; images are read by the
// names the description gives.
class PackageSource {
public:
    virtual ~PackageSource();

    virtual std::vector<std::string> Names() const = 0;
    // None when there is no blob of that name.
    virtual std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const = 0;
    // Where the blobs are, for messages.
    virtual std::string Describe() const = 0;
};

}  // namespace engine::toolkit
