// Packs one bundle source folder into a bundle file (see engine/core/AssetBundle.h). Every file of the
// folder is an entry under its path inside the folder; a bundle.json in it may list more entries kept
// elsewhere in assets/, so one picture is stored once:
//     { "entries": { "方块图标1": "Resources/Atlas/Square/方块图标1.svg" } }
// (the entry takes the extension of the file it names).
// Files whose names start with '.' are left out. A missing or empty folder packs a valid empty bundle
// and says so. A name or file the loader would refuse stops the packing, naming it. The same sources
// give the same bytes.
//
//   bundle_packer <source folder> <assets folder> <output file> [<depfile>]
//     depfile  where to write the inputs, for the build to repack when any of them changes

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AssetBundle.h"
#include "engine/core/AssetBundleWriter.h"

namespace fs = std::filesystem;

namespace {

std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool Fail(const std::string& message) {
    std::cerr << "bundle_packer: error: " << message << "\n";
    return false;
}

// A .json entry must parse: the loader reads package descriptions as JSON.
bool CheckContent(const std::string& name, const std::vector<std::uint8_t>& bytes, const fs::path& file) {
    if (!name.ends_with(".json")) return true;
    if (nlohmann::json::accept(bytes.begin(), bytes.end())) return true;
    return Fail(file.string() + " (entry \"" + name + "\") is not valid JSON");
}

std::string DepfileEscape(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

bool AddFile(engine::core::AssetBundleWriter& writer, const std::string& name, const fs::path& file,
             std::vector<fs::path>& inputs) {
    auto bytes = ReadFile(file);
    if (!bytes) return Fail("cannot read " + file.string());
    if (!CheckContent(name, *bytes, file)) return false;
    if (auto refused = writer.Add(name, std::move(*bytes))) return Fail(file.string() + ": " + *refused);
    inputs.push_back(file);
    return true;
}

bool AddListed(engine::core::AssetBundleWriter& writer, const fs::path& list, const fs::path& assets,
               std::vector<fs::path>& inputs) {
    inputs.push_back(list);
    std::ifstream in(list, std::ios::binary);
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("entries") || !json["entries"].is_object())
        return Fail(list.string() + " must be an object with an \"entries\" object of name: path");
    const fs::path root = fs::weakly_canonical(assets);
    for (const auto& [name, value] : json["entries"].items()) {
        if (!value.is_string()) return Fail(list.string() + ": the path of \"" + name + "\" is not a text");
        const std::string relative = value.get<std::string>();
        if (!engine::core::AssetBundle::IsSafeEntryName(relative))
            return Fail(list.string() + ": the path \"" + relative + "\" of \"" + name + "\" leaves assets/");
        if (name.empty() || !engine::core::AssetBundle::IsSafeEntryName(name))
            return Fail(list.string() + ": unsafe entry name \"" + name + "\"");
        const fs::path file = fs::weakly_canonical(root / fs::path(relative));
        std::error_code error;
        if (!fs::is_regular_file(file, error) || file.lexically_relative(root).begin()->string() == "..")
            return Fail(list.string() + ": entry \"" + name + "\" names no file under assets/: " + relative);
        // The listed name keeps no extension: the file's own gives the entry its kind.
        if (!AddFile(writer, name + file.extension().string(), file, inputs)) return false;
    }
    return true;
}

bool Pack(const fs::path& source, const fs::path& assets, const fs::path& output, const fs::path& depfile) {
    engine::core::AssetBundleWriter writer;
    std::vector<fs::path> inputs;
    std::error_code error;
    if (fs::is_directory(source, error)) {
        std::vector<fs::path> files;
        for (const auto& item : fs::recursive_directory_iterator(source)) {
            const std::string leaf = item.path().filename().string();
            if (item.is_regular_file() && !leaf.starts_with(".")) files.push_back(item.path());
        }
        for (const fs::path& file : files) {
            const std::string name = file.lexically_relative(source).generic_string();
            if (name == "bundle.json") {
                if (!AddListed(writer, file, assets, inputs)) return false;
            } else if (!AddFile(writer, name, file, inputs)) {
                return false;
            }
        }
    }
    if (writer.Count() == 0)
        std::cout << "bundle_packer: " << source.string() << " has no sources: packed an empty bundle "
                  << output.filename().string() << "\n";

    const std::vector<std::uint8_t> bytes = writer.Write();
    fs::create_directories(output.parent_path(), error);
    const fs::path partial = output.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return Fail("cannot write " + partial.string());
    }
    fs::rename(partial, output, error);
    if (error) return Fail("cannot write " + output.string() + ": " + error.message());

    if (!depfile.empty()) {
        fs::create_directories(depfile.parent_path(), error);
        std::ofstream deps(depfile, std::ios::trunc);
        deps << DepfileEscape(output.string()) << ":";
        for (const fs::path& input : inputs) deps << " \\\n  " << DepfileEscape(input.string());
        deps << "\n";
        if (!deps) return Fail("cannot write " + depfile.string());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: bundle_packer <source folder> <assets folder> <output file> [<depfile>]\n";
        return 2;
    }
    try {
        return Pack(argv[1], argv[2], argv[3], argc == 5 ? fs::path(argv[4]) : fs::path()) ? 0 : 1;
    } catch (const std::exception& exception) {
        std::cerr << "bundle_packer: error: " << exception.what() << "\n";
        return 1;
    }
}
