#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/toolkit/PackageDescription.h"
#include "ui_bindings/FieldGroup.h"

namespace UIBindings {

// One field of a binding class.
struct BoundField {
    std::string name;     // "m_" + the element's name; a child named like a controller takes "_2"
    std::string element;  // the element's name in the component
    FieldGroup group = FieldGroup::Child;
    int index = 0;  // within its group
    // Children only: the toolkit kind ("image", "text field", "loader", "graph", "list", "group",
    // "movie clip", "component", "button", "progress bar", "label"), or, for an instance of a component
    // of the same package, the name of that component's class.
    std::string kind;
    std::string className;
};

struct BoundClass {
    std::string name;  // "UI_" + the item's name
    std::string item;
    std::string kind;  // "component", "button", "progress bar" or "label"
    std::string url;
    std::vector<BoundField> fields;  // controllers, then children, then transitions
};

struct BoundPackage {
    std::string name;
    std::string id;
    std::string file;
    std::vector<BoundClass> classes;  // in description order
};

// A description as read from its file.
struct DescriptionFile {
    std::string path;
    engine::toolkit::PackageDescription description;
};

// The binding classes of a set of package descriptions: every component item gets one. Components of
// another package of the set are typed by their kind; so are instances across packages.
class BindingModel {
public:
    struct Result {
        std::vector<BoundPackage> packages;
        // Each names the file, the item and the reason; the model is not usable when there is any.
        std::vector<std::string> errors;
    };

    // None, with the parser's error logged, when the file cannot be read or is refused.
    static std::optional<DescriptionFile> Read(const std::string& path);
    static Result Build(const std::vector<DescriptionFile>& files);
};

}  // namespace UIBindings
