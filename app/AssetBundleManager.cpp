/*
 * Loads the bundles through a chain of coroutines and keeps the toolkit's room packages in step
 * with a list of wanted ids. LoadCo awaits one LoadAB after another, and each stores its opened
 * bundle in the bundles map, from which AddPackage later builds a package source. SyncHomeAssets
 * therefore needs the bundles of its rooms to be loaded already, and it records what it added in
 * addedIds so that a later call can remove it.
 */
#include "app/AssetBundleManager.h"

#include <algorithm>
#include <utility>

#include "app/BundlePackageSource.h"
#include "engine/core/AssetBundleCreateRequest.h"
#include "engine/core/Log.h"
#include "engine/net/StreamingAssetRequest.h"
#include "engine/net/StreamingAssets.h"
#include "engine/toolkit/Package.h"

namespace GameMain {

namespace {

std::string RoomPackage(int id) { return "PlaceGroup" + std::to_string(id) + "Package"; }

}  // namespace

AssetBundleManager::AssetBundleManager() = default;
AssetBundleManager::~AssetBundleManager() = default;

void AssetBundleManager::Load() { StartRoutine(LoadCo()); }

engine::core::Routine AssetBundleManager::LoadCo() {
    co_await LoadAB("gameui");
    // The loop stops below BundleCount because gameui takes one of the places: 1 + 24 = 25.
    for (int i = 1; i < BundleCount; ++i) co_await LoadAB("placegroup" + std::to_string(i));
    // Set only after the last await, so HasLoadFailed stays false while bundles are still
    // arriving.
    chainEnded = true;
    if (!IsInited())
        Dbg::LogError("Asset bundles: " + std::to_string(bundles.size()) + " of " + std::to_string(BundleCount) +
                      " loaded");
}

// The name is taken by value, so the coroutine owns it across its suspensions.
engine::core::Routine AssetBundleManager::LoadAB(std::string name) {
    const std::string url =
        engine::net::StreamingAssets::FileUrl((engine::net::StreamingAssets::Root() / name).string());
    auto request = engine::net::StreamingAssetRequest::Get(url);
    co_await request;
    // A failed fetch stores no entry, so the count stays short of 25 and IsInited stays false.
    if (!request->error().empty()) {
        engine::core::Log::Error("StreamingAssetRequest load error[" + name + "],error is :" + request->error());
        request->Dispose();
        co_return;
    }
    std::vector<std::uint8_t> bytes = request->TakeData();
    request->Dispose();
    // Changes the bytes in place, so it has to run before they are moved into the load.
    engine::core::AssetBundle::InvertPrefix(bytes);
    auto create = engine::core::AssetBundle::LoadFromMemoryAsync(std::move(bytes), name);
    co_await create;
    bundles[name] = create->TakeBundle();
}

bool AssetBundleManager::AddPackage(std::string_view bundleName, std::string_view packageName) {
    auto found = bundles.find(bundleName);
    if (found == bundles.end()) {
        Dbg::LogError("No asset bundle " + std::string(bundleName) + " for package " + std::string(packageName));
        return false;
    }
    if (!found->second) {
        Dbg::LogError("Asset bundle " + std::string(bundleName) + " could not be read; no package " +
                      std::string(packageName));
        return false;
    }
    // A package is recognised by its description entry: PlaceGroup3Package needs
    // PlaceGroup3Package_desc in the bundle.
    if (!found->second->Contains(std::string(packageName) + "_desc")) {
        Dbg::LogError("Asset bundle " + std::string(bundleName) + " holds no package " + std::string(packageName));
        return false;
    }
    // The source holds the bundle weakly, so the entry in the map is what keeps the package
    // readable.
    auto source = std::make_shared<BundlePackageSource>(found->second);
    engine::toolkit::Package* package = engine::toolkit::Package::AddPackage(std::move(source));
    if (package == nullptr || package->name() != packageName) {
        Dbg::LogError("Package " + std::string(packageName) + " of asset bundle " + std::string(bundleName) +
                      " could not be added");
        return false;
    }
    return true;
}

// With addedIds {1, 2} and ids {2, 3}, room 3 is added first and room 1 removed afterwards, which
// leaves {2, 3}. An id whose package could not be added is not recorded, so the next call tries it
// again.
void AssetBundleManager::SyncHomeAssets(const std::vector<int>& ids) {
    for (int id : ids) {
        if (std::find(addedIds.begin(), addedIds.end(), id) != addedIds.end()) continue;
        if (AddPackage("placegroup" + std::to_string(id), RoomPackage(id))) addedIds.push_back(id);
    }
    // Collected first, because erasing from addedIds while looping over it would invalidate the
    // loop's iterators.
    std::vector<int> removed;
    for (int id : addedIds)
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) removed.push_back(id);
    for (int id : removed) {
        addedIds.erase(std::find(addedIds.begin(), addedIds.end(), id));
        const std::string packageName = RoomPackage(id);
        // The toolkit's list is read afresh for each id: a removed package's pointer dies with it.
        for (engine::toolkit::Package* package : engine::toolkit::Package::Packages())
            if (package->name() == packageName) package->UnloadAssets();
        if (!engine::toolkit::Package::RemovePackage(packageName))
            Dbg::LogError("Package " + packageName + " is no longer in the toolkit");
    }
    // The removed packages' pictures are freed with their last user (shared ownership), so nothing is
    // left for a collection pass to do here.
}

}  // namespace GameMain
