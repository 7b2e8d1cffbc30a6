#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::store {

// Where the player's saves live: the --data-dir value when given, else $XDG_DATA_HOME/vellomar/, else
// $HOME/.local/share/vellomar/. Folders it creates are private to the user (0700).
class DataFolder {
public:
    // Answers the value of an environment variable, or none when it is unset.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    static constexpr std::string_view AppName = "vellomar";

    // An empty dataDirFlag means the flag was not given. Throws StoreOpenError when nothing names a folder.
    static std::filesystem::path Resolve(std::string_view dataDirFlag);
    static std::filesystem::path Resolve(std::string_view dataDirFlag, const Environment& environment);

    // Creates the folder and any missing parents with mode 0700; folders that already exist keep their
    // mode. Throws StoreOpenError when a part of the path is not a folder or cannot be created.
    static void Create(const std::filesystem::path& folder);

    // Resolve, then Create.
    static std::filesystem::path Prepare(std::string_view dataDirFlag);

    static std::optional<std::string> ProcessEnvironment(const std::string& name);
};

}  // namespace engine::store
