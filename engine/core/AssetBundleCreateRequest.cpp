/*
 * Stores the loader's result and completes the request.
 */
#include "engine/core/AssetBundleCreateRequest.h"

#include <utility>

#include "engine/core/AssetBundle.h"

namespace engine::core {

// Defined here because the unique_ptr member needs the full AssetBundle type.
AssetBundleCreateRequest::AssetBundleCreateRequest() = default;
AssetBundleCreateRequest::~AssetBundleCreateRequest() = default;

void AssetBundleCreateRequest::Finish(std::unique_ptr<AssetBundle> result) {
    // Stored first, because callbacks run inside Complete.
    bundle = std::move(result);
    Complete();
}

}  // namespace engine::core
