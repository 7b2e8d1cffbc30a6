/*
 * Serves package blobs from one resource folder, opening the file anew at each Read and keeping
 * nothing but the folder's path.
 */
#include "engine/toolkit/ResourceFolderSource.h"

#include <fstream>
#include <iterator>

#include "engine/core/Resources.h"

namespace engine::toolkit {

ResourceFolderSource::ResourceFolderSource(std::string folderPath) : folder(std::move(folderPath)) {}

std::vector<std::string> ResourceFolderSource::Names() const {
    // No listing counts as an empty one.
    return core::Resources::ListFolder(folder).value_or(std::vector<std::string>{});
}

std::optional<std::vector<std::uint8_t>> ResourceFolderSource::Read(std::string_view name) const {
    const std::string path = folder.empty() ? std::string(name) : folder + "/" + std::string(name);
    const auto file = core::Resources::ResolveFile(path, {""});
    if (!file) return std::nullopt;
    // Binary mode and buffer iterators keep each byte as it is, whitespace included; an empty file
    // gives an empty vector, not none.
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ResourceFolderSource::Describe() const { return "resources \"" + folder + "\""; }

}  // namespace engine::toolkit
