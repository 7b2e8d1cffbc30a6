/*
 * Maps resource paths to files under one root folder and reads them as text, JSON or folder
 * listings. Every lookup passes through Locate, which checks the path and builds the file-system
 * path segment by segment. ResolveFile then tries extensions in the caller's order, and LoadJson
 * builds on LoadText. SetRoot has to come first; with an empty root each lookup logs an error and
 * gives none.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine::core {

namespace {

std::filesystem::path& RootPath() {
    static std::filesystem::path root;
    return root;
}

// The path as it can be shown in a log line: quoted, control characters escaped.
std::string Quoted(std::string_view path) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char c : path) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; the cast lets UTF-8 text through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

bool Refuse(std::string_view path, std::string_view reason) {
    Log::Error("Resources: refused " + Quoted(path) + ": " + std::string(reason));
    return false;
}

bool CheckRoot() {
    if (!RootPath().empty()) return true;
    Log::Error("Resources: the resource root is not set");
    return false;
}

// The file-system path a resource path names under the root, or none (logged) when the path
// would leave the root.
std::optional<std::filesystem::path> Locate(std::string_view path) {
    if (!CheckRoot()) return std::nullopt;
    if (std::any_of(path.begin(), path.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 || byte == 0x7f;
        })) {
        Refuse(path, "it holds a control character");
        return std::nullopt;
    }
    if (!path.empty() && (path.front() == '/' || path.front() == '\\')) {
        Refuse(path, "it is absolute");
        return std::nullopt;
    }
    // std::isalpha needs a value in the unsigned char range, and an empty path has no front to
    // read.
    const auto letter = static_cast<unsigned char>(path.empty() ? 0 : path.front());
    if (path.size() >= 2 && std::isalpha(letter) && path[1] == ':') {
        Refuse(path, "it names a drive");
        return std::nullopt;
    }

    std::filesystem::path located = RootPath();
    std::size_t start = 0;
    // The bound includes path.size(), so an empty path or a trailing separator yields one last
    // empty segment, which is skipped. "Level//./00001" becomes Level/00001 under the root, and
    // the empty path becomes the root itself.
    while (start <= path.size()) {
        std::size_t stop = path.find_first_of("/\\", start);
        if (stop == std::string_view::npos) stop = path.size();
        const std::string_view segment = path.substr(start, stop - start);
        // Refused wherever it stands, so "a/../b" fails too although it would stay inside the
        // root.
        if (segment == "..") {
            Refuse(path, "it leaves the resource root");
            return std::nullopt;
        }
        if (!segment.empty() && segment != ".") located /= std::string(segment);
        start = stop + 1;
    }
    return located;
}

bool IsFile(const std::filesystem::path& file) {
    // The overload with an error code does not throw on a file-system error; the answer is then
    // false.
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

std::optional<std::filesystem::path> LocateFolder(std::string_view path) {
    auto folder = Locate(path);
    std::error_code error;
    if (!folder || !std::filesystem::is_directory(*folder, error)) return std::nullopt;
    return folder;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    std::error_code error;
    if (!root.empty() && !std::filesystem::is_directory(root, error))
        Log::Error("Resources: the resource root " + Quoted(root.string()) + " is not a folder");
    RootPath() = std::move(root);
}

const std::filesystem::path& Resources::Root() { return RootPath(); }

std::optional<std::filesystem::path> Resources::ResolveFile(std::string_view path,
                                                            std::span<const std::string_view> extensions) {
    const auto located = Locate(path);
    // A path such as "" or "." names the root itself. Adding an extension to it would name a file
    // beside the root folder instead of one in it.
    if (!located || located->empty() || *located == RootPath()) return std::nullopt;
    for (std::string_view extension : extensions) {
        std::filesystem::path file = *located;
        // += extends the last name, where /= would start a new folder level: 00001 becomes
        // 00001.json.
        file += std::string(extension);
        if (IsFile(file)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // The order decides between files of the same name: x.json hides x.txt. The empty extension
    // comes last and lets callers write the full file name.
    static constexpr std::array<std::string_view, 4> extensions = {".json", ".txt", ".bytes", ""};
    const auto file = ResolveFile(path, extensions);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Separates a failed open or read from an empty file, which is valid and gives an empty
    // string.
    if (!in.is_open() || in.bad()) {
        Log::Error("Resources: cannot read " + Quoted(file->string()));
        return std::nullopt;
    }
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

std::optional<nlohmann::ordered_json> Resources::LoadJson(std::string_view path) {
    const auto text = LoadText(path);
    if (!text) return std::nullopt;
    try {
        return nlohmann::ordered_json::parse(*text);
    } catch (const nlohmann::ordered_json::parse_error& error) {
        Log::Error("Resources: broken JSON in " + Quoted(path) + ": " + error.what());
        return std::nullopt;
    }
}

std::optional<std::vector<std::string>> Resources::ListFolder(std::string_view path) {
    const auto folder = LocateFolder(path);
    if (!folder) return std::nullopt;
    std::vector<std::string> names;
    std::error_code error;
    // The error code is tested before the iterator is used, as opening the folder may fail as well
    // as a later step. Subfolders are left out by IsFile.
    for (std::filesystem::directory_iterator it(*folder, error), end; !error && it != end; it.increment(error))
        if (IsFile(it->path())) names.push_back(it->path().filename().string());
    // An error midway drops the names gathered so far, so a caller does not take a partial list
    // for the whole folder.
    if (error) {
        Log::Error("Resources: cannot list " + Quoted(path) + ": " + error.message());
        return std::nullopt;
    }
    // Directory iteration has no fixed order; sorting makes the result the same on each system.
    std::sort(names.begin(), names.end());
    return names;
}

bool Resources::ExistsFolder(std::string_view path) { return LocateFolder(path).has_value(); }

}  // namespace engine::core
