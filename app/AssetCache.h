#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

// Loaded assets of any kind by key, each kept as a std::shared_ptr of its own type. Looked up
// without building a key string, since tiles ask for their atlas on every draw set-up.
class AssetCache {
public:
    bool Contains(std::string_view key) const { return entries.find(key) != entries.end(); }
    // The asset under key when it is a T; null when it is missing or of another kind.
    template <class T>
    std::shared_ptr<T> Get(std::string_view key) const {
        auto found = entries.find(key);
        if (found == entries.end()) return nullptr;
        const auto* asset = std::any_cast<std::shared_ptr<T>>(&found->second);
        return asset == nullptr ? nullptr : *asset;
    }
    // The same without taking a share of the asset, for hot paths; null when missing or of another kind.
    template <class T>
    const T* Peek(std::string_view key) const {
        auto found = entries.find(key);
        if (found == entries.end()) return nullptr;
        const auto* asset = std::any_cast<std::shared_ptr<T>>(&found->second);
        return asset == nullptr ? nullptr : asset->get();
    }
    template <class T>
    void Put(std::string key, std::shared_ptr<T> asset) {
        entries[std::move(key)] = std::move(asset);
    }
    std::size_t Count() const { return entries.size(); }
    void Clear() { entries.clear(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    std::unordered_map<std::string, std::any, Hash, std::equal_to<>> entries;
};
