/*
 * Picks the folder for the saves and makes sure it exists. Prepare runs the two halves in order:
 * Resolve turns the flag or the environment into a path without touching the disk, then Create
 * walks that path from the root down and hands each part to CreateOne. Resolve takes the
 * environment as a function, so a caller can supply its own values in place of the process's.
 * Failures leave as StoreOpenError.
 */
#include "engine/store/DataFolder.h"

#include "engine/store/StoreOpenError.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine::store {

namespace fs = std::filesystem;

namespace {

// Unset and empty are the same here; a relative XDG_DATA_HOME is invalid and ignored, as XDG asks.
std::optional<fs::path> AbsoluteFromEnvironment(const DataFolder::Environment& environment,
                                                const std::string& name) {
    std::optional<std::string> value = environment(name);
    if (!value || value->empty()) return std::nullopt;
    fs::path path(*value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

// Falls back to the path as given when no absolute form can be had, for instance when the current
// directory cannot be read.
fs::path MadeAbsolute(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute;
}

// Tries mkdir first and looks at the failure afterwards, so a folder that another process makes at
// the same moment counts as already there.
void CreateOne(const fs::path& part, const fs::path& folder) {
    if (::mkdir(part.c_str(), 0700) == 0) {
        // mkdir's mode passes through the umask; the folder must be 0700 whatever the umask says.
        if (::chmod(part.c_str(), 0700) != 0)
            throw StoreOpenError("cannot make the data folder " + part.string() + " private: " +
                                 std::strerror(errno));
        return;
    }
    // Saved at once, because the stat below may overwrite errno.
    int error = errno;
    struct stat info {};
    // stat follows symbolic links, so a link to a folder is accepted as a folder.
    if (error == EEXIST && ::stat(part.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return;
    std::string where = part == folder ? std::string() : part.string() + ": ";
    std::string cause = error == EEXIST || error == ENOTDIR ? part.string() + " is not a folder"
                                                             : where + std::strerror(error);
    throw StoreOpenError("cannot create the data folder " + folder.string() + ": " + cause);
}

}  // namespace

std::optional<std::string> DataFolder::ProcessEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

fs::path DataFolder::Resolve(std::string_view dataDirFlag) { return Resolve(dataDirFlag, ProcessEnvironment); }

fs::path DataFolder::Resolve(std::string_view dataDirFlag, const Environment& environment) {
    if (!dataDirFlag.empty()) return MadeAbsolute(fs::path(dataDirFlag));
    // Only the environment's folders get AppName appended; a folder given by flag is used as it
    // stands.
    if (auto xdg = AbsoluteFromEnvironment(environment, "XDG_DATA_HOME")) return *xdg / AppName;
    if (auto home = AbsoluteFromEnvironment(environment, "HOME"))
        return *home / ".local" / "share" / AppName;
    throw StoreOpenError(
        "no folder for the saves: neither XDG_DATA_HOME nor HOME is set to an absolute path; "
        "give one with --data-dir DIR");
}

void DataFolder::Create(const fs::path& folder) {
    fs::path partial;
    // Parents come before children, since mkdir makes one level only. "/data/saves/" splits into
    // "/", "data", "saves" and an empty last part for the trailing slash; the root and the empty
    // part are skipped, leaving "/data" and "/data/saves" to create.
    for (const fs::path& part : folder.lexically_normal()) {
        if (part.empty()) continue;
        partial /= part;
        if (partial == partial.root_path()) continue;
        CreateOne(partial, folder);
    }
}

fs::path DataFolder::Prepare(std::string_view dataDirFlag) {
    fs::path folder = Resolve(dataDirFlag);
    Create(folder);
    return folder;
}

}  // namespace engine::store
