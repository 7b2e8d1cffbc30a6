#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/toolkit/PackageDescription.h"
#include "engine/toolkit/PackageSource.h"

namespace engine::render {
class Texture;
}

namespace engine::toolkit {

class Element;

// A package added to the toolkit: its description, read once, and the images of its items, read from
// its source on first use and shared with the images that show them (UnloadAssets lets go of the
// package's own references; images that still draw keep theirs). The packages added form one list for
// the run; objects are made from their items through the object factory, never by reading JSON again.
class Package {
public:
    struct Found {
        const Package* package = nullptr;
        const ItemDescription* item = nullptr;
    };

    // Reads "<resourcePath>_desc" (the file <Package>_desc.json) and takes the images beside it.
    // Null, with an error, when it is missing or refused. A package already added (same name or id)
    // is not added again: the first one is returned.
    static Package* AddPackage(std::string_view resourcePath);
    // The same from any source of named blobs, such as an asset bundle.
    static Package* AddPackage(std::shared_ptr<const PackageSource> source);
    // By name or id; false when no such package is added.
    static bool RemovePackage(std::string_view nameOrId);
    static void RemoveAllPackages();
    static std::vector<Package*> Packages();
    static Package* GetByName(std::string_view name);
    static Package* GetById(std::string_view id);

    // "ui://" + package id + item id, or "" when either is not there.
    static std::string ItemAddress(std::string_view packageName, std::string_view itemName);
    static std::optional<Found> FindItem(std::string_view address);
    // Built through the object factory; null when the package or the item is not there. Index and
    // cast errors of construction hooks leave to the caller, the partly built object disposed.
    static std::unique_ptr<Element> CreateObject(std::string_view packageName, std::string_view itemName);
    static std::unique_ptr<Element> CreateObject(std::string_view address);

    // The package names of a resource folder: of the texts whose names hold "_desc", the part before
    // the first "_", in folder order.
    static std::vector<std::string> DescriptionNames(std::string_view folder);

    const std::string& name() const { return description.name; }
    const std::string& id() const { return description.id; }
    const PackageDescription& Description() const { return description; }
    std::string AddressOf(const ItemDescription& item) const;
    // A child's src: an item address, or the name of an item of this package.
    std::optional<Found> Resolve(std::string_view src) const;

    // The picture of an image item, or of a movie clip's frame. Null for an item without a file (a grey
    // placeholder) and, after one warning, for a file that cannot be read.
    std::shared_ptr<render::Texture> TextureOf(const ItemDescription& item, int frame = -1) const;
    void UnloadAssets() { textures.clear(); }

private:
    Package(PackageDescription description, std::shared_ptr<const PackageSource> source);

    static std::vector<std::unique_ptr<Package>>& Added();
    static Package* Add(std::shared_ptr<const PackageSource> source, std::string_view descriptionName);

    PackageDescription description;
    std::shared_ptr<const PackageSource> source;
    mutable std::map<std::string, std::shared_ptr<render::Texture>> textures;
};

}  // namespace engine::toolkit
