#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::core {

// Builds the bytes of a bundle file (see AssetBundle), inverted prefix included. Entries are
// written sorted by name, so the same entries give the same bytes.
class AssetBundleWriter {
public:
    // The reason an entry is refused (unsafe name, a name taken, or one finding the same key as
    // another), or none when it was added.
    std::optional<std::string> Add(std::string name, std::vector<std::uint8_t> bytes);
    std::size_t Count() const { return entries.size(); }

    // The file as stored: prefix inverted.
    std::vector<std::uint8_t> Write() const;
    // The same before inversion, for tests of the reader.
    std::vector<std::uint8_t> WritePlain() const;

private:
    std::map<std::string, std::vector<std::uint8_t>> entries;
    std::map<std::string, std::string> keys;
};

}  // namespace engine::core
