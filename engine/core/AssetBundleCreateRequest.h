#pragma once

#include <memory>

#include "engine/core/AsyncOperation.h"

namespace engine::core {

class AssetBundle;

// The result of AssetBundle::LoadFromMemoryAsync: once done, the bundle, or null when the bytes
// could not be read (the error is logged).
class AssetBundleCreateRequest final : public AsyncOperation {
public:
    AssetBundleCreateRequest();
    ~AssetBundleCreateRequest() override;

    AssetBundle* assetBundle() const { return bundle.get(); }
    // Hands the bundle to its keeper; assetBundle() is null afterwards.
    std::unique_ptr<AssetBundle> TakeBundle() { return std::move(bundle); }

    // For the loader.
    void Finish(std::unique_ptr<AssetBundle> result);

private:
    std::unique_ptr<AssetBundle> bundle;
};

}  // namespace engine::core
