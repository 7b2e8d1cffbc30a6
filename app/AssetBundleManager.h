#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/AssetCache.h"
#include "app/AssetLoader.h"
#include "app/Dbg.h"
#include "engine/core/AssetBundle.h"
#include "engine/core/Routine.h"
#include "engine/framework/ResourceComponent.h"

namespace GameMain {

// Loads the 25 asset bundles from the streaming assets at start-up, adds and removes the toolkit's
// room packages they hold, and loads assets from the resources or a bundle with a cache. It fills the
// framework's resource slot.
class AssetBundleManager : public engine::framework::ResourceComponent {
public:
    static constexpr int BundleCount = 25;
    // A bundle whose bytes could not be read is kept as null: it counts, and serves nothing.
    using BundleMap = std::map<std::string, std::shared_ptr<const engine::core::AssetBundle>, std::less<>>;

    AssetBundleManager();
    ~AssetBundleManager() override;

    const BundleMap& allBundleDic() const { return bundles; }
    // The cache of LoadResource, by folder + "/" + name; it only grows.
    AssetCache ht;
    // The room packages added to the toolkit, in the order they were added.
    std::vector<int> addedIds;

    // Starts LoadCo on this component.
    void Load();
    // gameui, then placegroup1 to placegroup24, one after another; a failure does not stop the chain.
    engine::core::Routine LoadCo();
    // Fetches, restores and opens one bundle, and keeps it under name.
    engine::core::Routine LoadAB(std::string name);

    float LoadedProgress() const { return static_cast<float>(bundles.size()) / BundleCount; }
    bool IsInited() const { return bundles.size() == BundleCount; }
    // The chain has ended short of 25: the loading wait can end with an error.
    bool HasLoadFailed() const { return chainEnded && !IsInited(); }

    // The asset of bundle abName; null when no such bundle is loaded (an unreadable one is logged).
    template <class T>
    std::shared_ptr<T> LoadGameRes(std::string_view abName, std::string_view resName) {
        auto found = bundles.find(abName);
        if (found == bundles.end()) return nullptr;
        if (!found->second) {
            Dbg::LogError("Asset bundle " + std::string(abName) + " could not be read; no " + std::string(resName));
            return nullptr;
        }
        return AssetLoader<T>::FromBundle(*found->second, resName);
    }

    // From the resources, else from the bundle named floderName; cached under floderName/name. A
    // miss logs "Resource not found " + key and caches nothing.
    template <class T>
    std::shared_ptr<T> LoadResource(std::string_view floderName, std::string_view name, bool instantiate = false) {
        const std::string key = std::string(floderName) + "/" + std::string(name);
        if (ht.Contains(key)) return ht.Get<T>(key);
        std::shared_ptr<T> asset = AssetLoader<T>::Load(key);
        if (!asset) asset = LoadGameRes<T>(floderName, name);
        if (!asset) {
            Dbg::LogError("Resource not found " + key);
            return nullptr;
        }
        ht.Put(key, asset);
        return instantiate ? AssetLoader<T>::Copy(asset) : asset;
    }

    // Makes the added room packages those of ids: adds the new ones in order, removes the others.
    void SyncHomeAssets(const std::vector<int>& ids);
    // Adds the toolkit package a loaded bundle holds; false (logged) when it cannot.
    bool AddPackage(std::string_view bundleName, std::string_view packageName);

private:
    BundleMap bundles;
    bool chainEnded = false;
};

}  // namespace GameMain
