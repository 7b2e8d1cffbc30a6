#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::core {

// Everything under the resource root (the program's assets/Resources/), addressed by a path
// without extension such as "Level/00001" or "Jsons\\LevelConfigInfo": "\" and "/" both
// separate folders. A path with "..", a leading separator, a drive letter or a control
// character is refused with an error naming it, so a name from data never leaves the root. A
// resource that is not there gives none without a log: the caller says what was missing.
class Resources {
public:
    // A root that is not a folder is logged as an error (and kept: nothing will be found).
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The first of <path>.json, <path>.txt, <path>.bytes and <path> that exists, as text (a
    // leading UTF-8 byte order mark dropped).
    static std::optional<std::string> LoadText(std::string_view path);
    // LoadText parsed with its member order kept; a parse error is logged with the path.
    static std::optional<nlohmann::ordered_json> LoadJson(std::string_view path);

    // The file <path><extension> for the first extension (with its dot, or empty) that exists.
    static std::optional<std::filesystem::path> ResolveFile(std::string_view path,
                                                            std::span<const std::string_view> extensions);
    static std::optional<std::filesystem::path> ResolveFile(std::string_view path,
                                                            std::initializer_list<std::string_view> extensions) {
        return ResolveFile(path, std::span<const std::string_view>(extensions.begin(), extensions.size()));
    }

    // The names (with extension) of the files directly in a folder, sorted; none when the folder
    // is not there. The empty path is the root.
    static std::optional<std::vector<std::string>> ListFolder(std::string_view path);
    static bool ExistsFolder(std::string_view path);
};

}  // namespace engine::core
