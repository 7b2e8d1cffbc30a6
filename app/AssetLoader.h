/*
 * Gives the loading templates one interface for every kind of asset: Load by resource path,
 * FromBundle by entry name, and Copy for a caller that asks for an instance. The specialisation is
 * picked at compile time from the asset type. A null result means that nothing was served, which
 * is how AssetBundleManager::LoadResource knows to go on from the resources to the bundle. Texts,
 * sprites and clips can come from both places, atlases and object templates from the resources
 * only.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/PrefabAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/core/TextAsset.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

// How each kind of asset the loaders serve is read from the resources or from a bundle entry, and
// copied. Kinds without a specialisation answer nothing with an error.
template <class T>
struct AssetLoader {
    // Used when T has no specialisation below: the call compiles for such a type and fails at run
    // time. LoadResource then goes on to FromBundle, so one request for an unserved kind can log
    // an error from each.
    static std::shared_ptr<T> Load(std::string_view path) {
        engine::core::Log::Error("No resource of this kind can be loaded: " + std::string(path));
        return nullptr;
    }
    static std::shared_ptr<T> FromBundle(const engine::core::AssetBundle& bundle, std::string_view name) {
        engine::core::Log::Error("Asset bundle " + bundle.name() + " serves no asset of this kind: " +
                                 std::string(name));
        return nullptr;
    }
    // Returns the same pointer, so the caller shares the object with every other holder.
    static std::shared_ptr<T> Copy(const std::shared_ptr<T>& asset) { return asset; }
};

template <>
struct AssetLoader<engine::core::TextAsset> {
    static std::shared_ptr<engine::core::TextAsset> Load(std::string_view path) {
        return engine::core::TextAsset::Load(path);
    }
    static std::shared_ptr<engine::core::TextAsset> FromBundle(const engine::core::AssetBundle& bundle,
                                                               std::string_view name) {
        auto text = bundle.LoadText(name);
        // A missing entry has to return here, since the next step dereferences the result. The
        // asset is named by the entry alone, while a sprite's label also carries the bundle name.
        if (!text) return nullptr;
        return std::make_shared<engine::core::TextAsset>(std::string(name), std::move(*text));
    }
    // Makes a separate TextAsset through its copy constructor, so replacing the caller's object
    // leaves the cached one as it was.
    static std::shared_ptr<engine::core::TextAsset> Copy(const std::shared_ptr<engine::core::TextAsset>& asset) {
        return std::make_shared<engine::core::TextAsset>(*asset);
    }
};

template <>
struct AssetLoader<engine::render::Sprite> {
    static std::shared_ptr<engine::render::Sprite> Load(std::string_view path) {
        return engine::render::SpriteAtlas::LoadSprite(path);
    }
    static std::shared_ptr<engine::render::Sprite> FromBundle(const engine::core::AssetBundle& bundle,
                                                              std::string_view name) {
        auto bytes = bundle.LoadBytes(name);
        if (!bytes) return nullptr;
        // The picture is decoded anew on each call; keeping the result is up to the caller, as
        // LoadResource does with its cache. The entry "bed" of the bundle placegroup2 is labelled
        // "placegroup2/bed".
        return engine::render::SpriteAtlas::DecodeSprite(*bytes, bundle.name() + "/" + std::string(name));
    }
    // A copy shares the decoded picture.
    static std::shared_ptr<engine::render::Sprite> Copy(const std::shared_ptr<engine::render::Sprite>& asset) {
        return std::make_shared<engine::render::Sprite>(*asset);
    }
};

template <>
struct AssetLoader<engine::render::SpriteAtlas> {
    static std::shared_ptr<engine::render::SpriteAtlas> Load(std::string_view path) {
        return engine::render::SpriteAtlas::Load(path);
    }
    static std::shared_ptr<engine::render::SpriteAtlas> FromBundle(const engine::core::AssetBundle& bundle,
                                                                   std::string_view name) {
        // Bundles are not even searched for atlases. When LoadResource misses an atlas in the
        // resources and the bundle is loaded, this error is followed by its own "Resource not
        // found" line.
        engine::core::Log::Error("Asset bundle " + bundle.name() + " holds no atlases: " + std::string(name));
        return nullptr;
    }
    static std::shared_ptr<engine::render::SpriteAtlas> Copy(
        const std::shared_ptr<engine::render::SpriteAtlas>& asset) {
        // Unlike clips and templates, an atlas gets a new object here; what the two share depends
        // on SpriteAtlas's copy constructor.
        return std::make_shared<engine::render::SpriteAtlas>(*asset);
    }
};

template <>
struct AssetLoader<engine::audio::AudioClip> {
    static std::shared_ptr<engine::audio::AudioClip> Load(std::string_view path) {
        return engine::audio::AudioClip::Load(path);
    }
    static std::shared_ptr<engine::audio::AudioClip> FromBundle(const engine::core::AssetBundle& bundle,
                                                                std::string_view name) {
        // As with sprites, a missing entry gives null before any decoding is tried.
        auto bytes = bundle.LoadBytes(name);
        if (!bytes) return nullptr;
        return engine::audio::AudioClip::Decode(*bytes, std::string(name));
    }
    // Clips are never changed by their users: the copy is the clip itself.
    static std::shared_ptr<engine::audio::AudioClip> Copy(const std::shared_ptr<engine::audio::AudioClip>& asset) {
        return asset;
    }
};

template <>
struct AssetLoader<PrefabAsset> {
    // Since Copy returns its argument, all users of a loaded template hold the same object and a
    // change to it would reach them all.
    static std::shared_ptr<PrefabAsset> Load(std::string_view path) { return PrefabAsset::Load(path); }
    static std::shared_ptr<PrefabAsset> FromBundle(const engine::core::AssetBundle& bundle, std::string_view name) {
        engine::core::Log::Error("Asset bundle " + bundle.name() + " holds no object templates: " + std::string(name));
        return nullptr;
    }
    // The object copy is made by whoever places it (Instantiate).
    static std::shared_ptr<PrefabAsset> Copy(const std::shared_ptr<PrefabAsset>& asset) { return asset; }
};
