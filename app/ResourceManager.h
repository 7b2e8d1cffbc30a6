#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "app/AssetCache.h"
#include "app/AssetLoader.h"
#include "app/Dbg.h"
#include "app/PrefabAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// The play scene's loader of resources by path, with an optional cache, and of template copies.
class ResourceManager {
public:
    // Aliases: a name that is a key here is loaded from the path stored under it.
    static inline std::map<std::string, std::string, std::less<>> paths;
    // The cache of LoadResource; it only grows.
    static inline AssetCache ht;

    // The parent of LoadAsset copies when the caller gives none; null puts them at the scene root.
    static engine::core::Transform* DefaultFather() { return defaultFather.Get(); }
    static void DefaultFather(engine::core::Transform* father) { defaultFather = father; }

    // A cached asset of another kind gives null without a log; a missing one logs "Resource not
    // found " + path each time. instantiate gives a copy, except of a cached asset.
    template <class T>
    static std::shared_ptr<T> LoadResource(std::string_view path, bool isCatch = false, bool instantiate = false) {
        if (ht.Contains(path)) return ht.Get<T>(path);
        std::shared_ptr<T> asset = AssetLoader<T>::Load(path);
        if (!asset) {
            Dbg::LogError("Resource not found " + std::string(path));
            return nullptr;
        }
        if (isCatch) ht.Put(std::string(path), asset);
        return instantiate ? AssetLoader<T>::Copy(asset) : asset;
    }

    // A copy of the template at assetName (or its alias) under father, DefaultFather or the scene root;
    // its component T (null, with "clone Object failed " + assetName, when the template is missing).
    template <class T>
    static T* LoadAsset(std::string_view assetName, bool isCache, engine::core::Transform* father = nullptr) {
        auto alias = paths.find(assetName);
        const std::string path = alias == paths.end() ? std::string(assetName) : alias->second;
        std::shared_ptr<PrefabAsset> prefab = LoadResource<PrefabAsset>(path, isCache, false);
        if (!prefab) {
            Dbg::LogError("clone Object failed " + std::string(assetName));
            return nullptr;
        }
        engine::core::Ref<engine::core::GameObject> copy =
            prefab->Instantiate(father != nullptr ? father : DefaultFather());
        if (!copy) return nullptr;
        if constexpr (std::is_same_v<T, engine::core::GameObject>)
            return copy.Get();
        else
            return copy->GetComponent<T>();
    }
    // The template named after T (its class name without namespace), at the scene root.
    template <class T>
    static T* LoadAsset(bool isCache) {
        return LoadAsset<T>(TypeName<T>(), isCache, nullptr);
    }
    // "GameObjectPool\" + T's class name, always cached; isCatch has no effect.
    template <class T>
    static T* LoadGameObjectPool(bool isCatch) {
        (void)isCatch;
        return LoadAsset<T>("GameObjectPool\\" + TypeName<T>(), true, nullptr);
    }

    template <class T>
    static std::string TypeName() {
        return ShortName(typeid(T));
    }

private:
    static std::string ShortName(const std::type_info& type);

    static inline engine::core::Ref<engine::core::Transform> defaultFather;
};
