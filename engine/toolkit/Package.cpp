/*
 * Keeps the run's list of added packages and turns names and addresses into items, objects and
 * textures. Both AddPackage forms pick a description blob and hand it to Add, which reads, parses
 * and stores it; lookups then walk the list in the order of adding, and CreateObject passes what
 * they find to ObjectFactory. The list owns the packages, so the pointers handed out, also those
 * to items, last until the package is removed. Textures are decoded on first request and cached
 * per package.
 */
#include "engine/toolkit/Package.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/toolkit/Element.h"
#include "engine/toolkit/ItemAddress.h"
#include "engine/toolkit/ObjectFactory.h"
#include "engine/toolkit/PackageParser.h"
#include "engine/toolkit/ResourceFolderSource.h"

namespace engine::toolkit {

namespace {

constexpr std::string_view DescriptionMark = "_desc";

// Rounds a positive size to the nearest whole pixel, 10.5 giving 11 and 10.4 giving 10; zero and
// negative sizes give 0.
int Pixels(float size) { return size > 0 ? static_cast<int>(size + 0.5f) : 0; }

}  // namespace

Package::Package(PackageDescription packageDescription, std::shared_ptr<const PackageSource> blobs)
    : description(std::move(packageDescription)), source(std::move(blobs)) {}

// The function-local static is built on the first call, so the list exists even when another
// static initialiser adds a package.
std::vector<std::unique_ptr<Package>>& Package::Added() {
    static std::vector<std::unique_ptr<Package>> added;
    return added;
}

Package* Package::AddPackage(std::string_view resourcePath) {
    // "ui/Main" splits into folder "ui" and leaf "Main", and "Main_desc" is then wanted; a path
    // without a slash has an empty folder.
    const std::size_t slash = resourcePath.find_last_of("/\\");
    const std::string folder(slash == std::string_view::npos ? std::string_view() : resourcePath.substr(0, slash));
    const std::string leaf(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
    auto source = std::make_shared<ResourceFolderSource>(folder);
    const std::string wanted = leaf + std::string(DescriptionMark);
    for (const std::string& blob : source->Names()) {
        // "<leaf>_desc" with any extension (or none).
        if (blob == wanted || (blob.starts_with(wanted) && blob[wanted.size()] == '.'))
            return Add(std::move(source), blob);
    }
    core::Log::Error("toolkit: no package description \"" + wanted + "\" in " + source->Describe());
    return nullptr;
}

Package* Package::AddPackage(std::shared_ptr<const PackageSource> source) {
    if (!source) {
        core::Log::Error("toolkit: AddPackage needs a source");
        return nullptr;
    }
    std::vector<std::string> descriptions;
    for (const std::string& blob : source->Names())
        if (blob.find(DescriptionMark) != std::string::npos) descriptions.push_back(blob);
    if (descriptions.empty()) {
        core::Log::Error("toolkit: " + source->Describe() + " holds no package description (a name with \"_desc\")");
        return nullptr;
    }
    // Sorted so that the choice among several descriptions does not depend on the order in which
    // the source lists its names.
    std::sort(descriptions.begin(), descriptions.end());
    if (descriptions.size() > 1)
        core::Log::Warning("toolkit: " + source->Describe() + " holds several descriptions; \"" + descriptions.front() +
                           "\" is added");
    return Add(std::move(source), descriptions.front());
}

Package* Package::Add(std::shared_ptr<const PackageSource> source, std::string_view descriptionName) {
    const std::string file = source->Describe() + " " + std::string(descriptionName);
    const auto bytes = source->Read(descriptionName);
    if (!bytes) {
        core::Log::Error("toolkit: cannot read " + file);
        return nullptr;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // Drops a UTF-8 byte order mark, three bytes that are not part of the JSON text.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    auto parsed = PackageParser::Parse(text, file);
    if (!parsed) return nullptr;
    // Tested only after parsing, since name and id come from the text: a refused description gives
    // null even when the package is already added. On a match the new source is dropped.
    for (const auto& added : Added())
        if (added->name() == parsed->name || added->id() == parsed->id) return added.get();
    // A missing dependency only warns, since FindItem searches the list at the time of use and the
    // other package may be added later.
    for (const std::string& dependency : parsed->dependencies)
        if (!GetByName(dependency))
            core::Log::Warning("toolkit: package \"" + parsed->name + "\" uses \"" + dependency +
                               "\", which is not added yet");
    // The constructor is private, so make_unique cannot reach it. Growing the vector moves the
    // owning pointers, not the packages, and earlier Package pointers stay valid.
    Added().push_back(std::unique_ptr<Package>(new Package(std::move(*parsed), std::move(source))));
    return Added().back().get();
}

bool Package::RemovePackage(std::string_view nameOrId) {
    return std::erase_if(Added(), [&](const auto& p) { return p->name() == nameOrId || p->id() == nameOrId; }) > 0;
}

void Package::RemoveAllPackages() { Added().clear(); }

std::vector<Package*> Package::Packages() {
    std::vector<Package*> list;
    for (const auto& added : Added()) list.push_back(added.get());
    return list;
}

Package* Package::GetByName(std::string_view packageName) {
    for (const auto& added : Added())
        if (added->name() == packageName) return added.get();
    return nullptr;
}

Package* Package::GetById(std::string_view packageId) {
    for (const auto& added : Added())
        if (added->id() == packageId) return added.get();
    return nullptr;
}

std::string Package::AddressOf(const ItemDescription& item) const { return ItemAddress::Make(id(), item.id); }

std::string Package::ItemAddress(std::string_view packageName, std::string_view itemName) {
    const Package* package = GetByName(packageName);
    const ItemDescription* item = package ? package->description.FindByName(itemName) : nullptr;
    return item ? package->AddressOf(*item) : std::string();
}

std::optional<Package::Found> Package::FindItem(std::string_view address) {
    const auto parts = ItemAddress::Parse(address);
    if (!parts) return std::nullopt;
    const Package* package = GetById(parts->packageId);
    const ItemDescription* item = package ? package->description.FindById(parts->itemId) : nullptr;
    if (!item) return std::nullopt;
    return Found{package, item};
}

// An address may lead to any added package, while a plain name is looked up in this one alone.
std::optional<Package::Found> Package::Resolve(std::string_view src) const {
    if (ItemAddress::IsAddress(src)) return FindItem(src);
    if (const ItemDescription* item = description.FindByName(src)) return Found{this, item};
    return std::nullopt;
}

std::unique_ptr<Element> Package::CreateObject(std::string_view packageName, std::string_view itemName) {
    const Package* package = GetByName(packageName);
    const ItemDescription* item = package ? package->description.FindByName(itemName) : nullptr;
    if (!item) return nullptr;
    return ObjectFactory::Build(*package, *item);
}

std::unique_ptr<Element> Package::CreateObject(std::string_view address) {
    const auto found = FindItem(address);
    if (!found) return nullptr;
    return ObjectFactory::Build(*found->package, *found->item);
}

std::vector<std::string> Package::DescriptionNames(std::string_view folder) {
    std::vector<std::string> names;
    for (const std::string& blob : ResourceFolderSource(std::string(folder)).Names()) {
        if (blob.find(DescriptionMark) == std::string::npos) continue;
        // "Main_desc.json" and "Main_extra_desc.json" both give "Main", which is listed once.
        std::string packageName = blob.substr(0, blob.find('_'));
        if (std::find(names.begin(), names.end(), packageName) == names.end()) names.push_back(std::move(packageName));
    }
    return names;
}

std::shared_ptr<render::Texture> Package::TextureOf(const ItemDescription& item, int frame) const {
    // A frame outside the clip's list, such as the default -1, selects the item's own file.
    const bool isFrame = frame >= 0 && frame < static_cast<int>(item.frames.size());
    const std::string& file = isFrame ? item.frames[static_cast<std::size_t>(frame)].file : item.file;
    if (file.empty()) return nullptr;
    // Frames are cached beside the item's own picture: frame 2 of item "ab" has the key "ab#2".
    const std::string key = isFrame ? item.id + "#" + std::to_string(frame) : item.id;
    if (const auto cached = textures.find(key); cached != textures.end()) return cached->second;
    std::shared_ptr<render::Texture> texture;
    if (const auto bytes = source->Read(file))
        texture = render::Texture::Decode(*bytes, file, Pixels(item.size.x), Pixels(item.size.y));
    if (!texture)
        core::Log::Warning("toolkit: package \"" + name() + "\": cannot show \"" + file + "\" of item \"" + item.name +
                           "\"; it is drawn as a grey box");
    // A null texture is cached too, so a broken file is read and warned about once until
    // UnloadAssets clears the map.
    textures.emplace(key, texture);
    return texture;
}

}  // namespace engine::toolkit
