/*
 * Resolves a picture name to a file, trying the folder's .svg, then its .png, then the listed
 * path.
 */
#include "app/GamePackagePictures.h"

#include <fstream>

namespace fs = std::filesystem;

GamePackagePictures::GamePackagePictures(fs::path assets_)
    : assets(std::move(assets_)), folder(assets / "Bundles" / "gameui") {
    std::ifstream in(folder / "bundle.json");
    // Parsing without exceptions turns malformed text into a discarded value, which fails
    // is_object in Find, so only direct files are found.
    if (in) list = nlohmann::json::parse(in, nullptr, false);
}

std::optional<fs::path> GamePackagePictures::Find(const std::string& name) const {
    for (const char* extension : {".svg", ".png"}) {
        const fs::path file = folder / (name + extension);
        if (fs::is_regular_file(file)) return file;
    }
    if (list.is_object() && list.contains("entries") && list["entries"].contains(name) &&
        list["entries"][name].is_string()) {
        const fs::path file = assets / list["entries"][name].get<std::string>();
        if (fs::is_regular_file(file)) return file;
    }
    return std::nullopt;
}
