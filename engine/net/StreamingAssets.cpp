/*
 * Holds one process-wide root folder, builds file addresses from paths and turns addresses back
 * into paths. SetRoot has to come before Resolve, which refuses every address while the root is
 * empty. Resolve compares canonical paths, so links and ".." are followed before a file is judged
 * to be inside.
 */
#include "engine/net/StreamingAssets.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::net {

namespace {

std::filesystem::path& RootPath() {
    static std::filesystem::path root;
    return root;
}

}  // namespace

void StreamingAssets::SetRoot(std::filesystem::path root) {
    std::error_code error;
    if (!root.empty() && !std::filesystem::is_directory(root, error))
        core::Log::Error("The streaming-assets folder " + root.string() + " is not a folder");
    RootPath() = std::move(root);
}

const std::filesystem::path& StreamingAssets::Root() { return RootPath(); }

std::string StreamingAssets::FileUrl(std::string_view path) {
    std::string url(path);
    std::replace(url.begin(), url.end(), '\\', '/');
    if (url.find("://") != std::string::npos) return url;
    url = "file:///" + url;
    if (url.starts_with("file:////")) url.erase(7, 1);
    return url;
}

std::optional<std::filesystem::path> StreamingAssets::Resolve(std::string_view url, std::string& error) {
    constexpr std::string_view scheme = "file://";
    if (!url.starts_with(scheme)) {
        error = "unsupported address " + std::string(url);
        return std::nullopt;
    }
    std::string_view rest = url.substr(scheme.size());
    if (!rest.starts_with('/')) {
        error = "not a local file address " + std::string(url);
        return std::nullopt;
    }
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and would
    // be refused.
    if (std::any_of(rest.begin(), rest.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
        error = "control characters in the address";
        return std::nullopt;
    }
    std::error_code ignored;
    const std::filesystem::path root = std::filesystem::weakly_canonical(Root(), ignored);
    const std::filesystem::path file = std::filesystem::weakly_canonical(std::filesystem::path(rest), ignored);
    // An empty root has no components that could differ, so the comparison below would accept any
    // file.
    if (Root().empty() || root.empty()) {
        error = "no streaming-assets folder is set";
        return std::nullopt;
    }
    // Compares whole components: with the root /data/sa, the file /data/sa2/x differs at sa2 and
    // is refused. The root itself is refused as well, since it leaves fileAt at the end.
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (rootEnd != root.end() || fileAt == file.end()) {
        error = std::string(rest) + " is outside the streaming-assets folder";
        return std::nullopt;
    }
    return file;
}

}  // namespace engine::net
