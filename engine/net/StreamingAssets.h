#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

// The folder of the packed bundles (StreamingAssets/ of the build tree, or beside the program), and
// the addresses its files are fetched by.
class StreamingAssets {
public:
    // A folder that is not there is logged as an error (and kept: every read then fails).
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The folder and name joined, as an address: '\' becomes '/'; an address with "://" stays as it
    // is; any other gets "file:///" in front (never "file:////").
    static std::string FileUrl(std::string_view path);
    // The file a "file://" address names when it lies inside the root; else the error text.
    static std::optional<std::filesystem::path> Resolve(std::string_view url, std::string& error);
};

}  // namespace engine::net
