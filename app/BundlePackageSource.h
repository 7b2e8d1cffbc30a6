#pragma once

#include <memory>

#include "engine/core/AssetBundle.h"
#include "engine/toolkit/PackageSource.h"

namespace GameMain {

// A loaded asset bundle as the source of a toolkit package. The bundle stays with the asset-bundle
// manager; once it is gone the source reads nothing.
class BundlePackageSource final : public engine::toolkit::PackageSource {
public:
    explicit BundlePackageSource(std::weak_ptr<const engine::core::AssetBundle> bundle);

    std::vector<std::string> Names() const override;
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const override;
    std::string Describe() const override;

private:
    std::weak_ptr<const engine::core::AssetBundle> bundle;
};

}  // namespace GameMain
