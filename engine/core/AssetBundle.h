#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::core {

class AssetBundleCreateRequest;

// Our bundle file: "VMAB", a version, an index of entries (name, offset, size) and the blobs, all
// integers little-endian. Names are relative paths with '/' and keep their extension; an entry is
// asked for by its path without extension ('\' works as '/'), or by its full name. Bytes on disk
// carry an inverted prefix (InvertPrefix); Parse takes them restored.
class AssetBundle {
public:
    static constexpr std::uint32_t Version = 1;
    static constexpr std::string_view Magic = "VMAB";

    // Null, with an error naming the bundle and the fault, for bytes that are not a bundle of this
    // version, an index past the end, overlapping blobs, or duplicate or unsafe names.
    static std::unique_ptr<AssetBundle> Parse(std::vector<std::uint8_t> bytes, std::string_view name);
    // Parse on a later frame, as an operation a routine waits on.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(std::vector<std::uint8_t> bytes,
                                                                          std::string name);

    // Complements the first BundleInvertedPrefix bytes (all of them when fewer); twice restores.
    static void InvertPrefix(std::span<std::uint8_t> bytes);
    // A relative path of plain parts: no "..", ".", empty parts, leading '/', '\', ':' or control
    // characters.
    static bool IsSafeEntryName(std::string_view name);
    // The name without its extension: the key entries are found by.
    static std::string EntryKey(std::string_view name);

    const std::string& name() const { return bundleName; }
    // Entry names with their extensions, sorted.
    std::vector<std::string> Names() const;
    bool Contains(std::string_view path) const;
    // None when there is no such entry (no log: the caller says what was missing).
    std::optional<std::span<const std::uint8_t>> LoadBytes(std::string_view path) const;
    std::optional<std::string> LoadText(std::string_view path) const;
    // The full name of the entry a path finds.
    std::optional<std::string> EntryName(std::string_view path) const;

private:
    struct Entry {
        std::string name;
        std::uint64_t offset;
        std::uint64_t size;
    };

    AssetBundle(std::string name, std::vector<std::uint8_t> bytes);
    const Entry* Find(std::string_view path) const;

    std::string bundleName;
    std::vector<std::uint8_t> data;
    std::vector<Entry> entries;
    std::map<std::string, std::size_t, std::less<>> byKey;
    std::map<std::string, std::size_t, std::less<>> byName;
};

}  // namespace engine::core
