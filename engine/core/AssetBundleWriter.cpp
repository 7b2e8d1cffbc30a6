/*
 * Collects entries in a sorted map and lays them out as header, index and blobs. Add applies the
 * name and key rules that Parse checks, WritePlain produces the layout, and Write inverts its
 * prefix.
 */
#include "engine/core/AssetBundleWriter.h"

#include <utility>

#include "engine/core/AssetBundle.h"

namespace engine::core {

namespace {

void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::optional<std::string> AssetBundleWriter::Add(std::string name, std::vector<std::uint8_t> bytes) {
    // The index stores the name length in two bytes, hence the limit of 0xffff.
    if (!AssetBundle::IsSafeEntryName(name) || name.size() > 0xffff) return "unsafe entry name \"" + name + "\"";
    if (entries.count(name) != 0) return "entry name \"" + name + "\" given twice";
    std::string key = AssetBundle::EntryKey(name);
    if (auto taken = keys.find(key); taken != keys.end())
        return "entries \"" + taken->second + "\" and \"" + name + "\" have the same name without extension";
    keys.emplace(std::move(key), name);
    entries.emplace(std::move(name), std::move(bytes));
    return std::nullopt;
}

std::vector<std::uint8_t> AssetBundleWriter::WritePlain() const {
    // Blob offsets count from the start of the file, so the index size must be known first. One
    // entry "a.txt" gives 4 + 8 + (2 + 5 + 16) = 35, the offset of its blob.
    std::uint64_t indexSize = AssetBundle::Magic.size() + 8;
    for (const auto& [name, bytes] : entries) indexSize += 2 + name.size() + 16;

    std::vector<std::uint8_t> out(AssetBundle::Magic.begin(), AssetBundle::Magic.end());
    Put(out, AssetBundle::Version, 4);
    Put(out, entries.size(), 4);
    std::uint64_t offset = indexSize;
    for (const auto& [name, bytes] : entries) {
        Put(out, name.size(), 2);
        out.insert(out.end(), name.begin(), name.end());
        Put(out, offset, 8);
        Put(out, bytes.size(), 8);
        offset += bytes.size();
    }
    // Must walk the entries in the same order as the index loop, or the offsets would point at the
    // wrong blobs.
    for (const auto& [name, bytes] : entries) out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

std::vector<std::uint8_t> AssetBundleWriter::Write() const {
    std::vector<std::uint8_t> out = WritePlain();
    AssetBundle::InvertPrefix(out);
    return out;
}

}  // namespace engine::core
