/*
 * Serves a toolkit package from an asset bundle that it holds only weakly. Each method locks the
 * pointer for its own duration, so the bundle cannot go away in the middle of a read.
 */
#include "app/BundlePackageSource.h"

#include <utility>

namespace GameMain {

BundlePackageSource::BundlePackageSource(std::weak_ptr<const engine::core::AssetBundle> bundle)
    : bundle(std::move(bundle)) {}

std::vector<std::string> BundlePackageSource::Names() const {
    auto held = bundle.lock();
    return held ? held->Names() : std::vector<std::string>{};
}

std::optional<std::vector<std::uint8_t>> BundlePackageSource::Read(std::string_view name) const {
    auto held = bundle.lock();
    if (!held) return std::nullopt;
    auto bytes = held->LoadBytes(name);
    if (!bytes) return std::nullopt;
    // Copied into a vector of its own, so the result does not depend on the bundle.
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

std::string BundlePackageSource::Describe() const {
    auto held = bundle.lock();
    return "asset bundle " + (held ? held->name() : std::string("(unloaded)"));
}

}  // namespace GameMain
