/*
 * Turns parsed package descriptions into the classes and fields the binding generator is to write.
 * Read loads one file, and Build passes them all to a Builder, whose Run makes a class for each
 * component, with Class adding the fields and Type settling what each child is. A mistake does not
 * stop the walk: Fail collects it in the result beside the packages, so one run can report many,
 * and a caller must look at the errors before using the classes. References between packages
 * resolve only among the files given to the same Build.
 */
#include "ui_bindings/BindingModel.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/toolkit/ItemAddress.h"
#include "engine/toolkit/PackageParser.h"

namespace UIBindings {

namespace {

using engine::toolkit::ChildDescription;
using engine::toolkit::ComponentExtension;
using engine::toolkit::ItemDescription;
using engine::toolkit::ItemType;
using engine::toolkit::ObjectKind;
using engine::toolkit::PackageDescription;

// Checks the part of a name that follows a prefix such as "UI_" or "m_", so a leading digit is
// fine: "2nd" becomes "m_2nd". Only ASCII letters, digits and underscores pass, and an empty name
// fails.
bool IsIdentifierTail(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_') return false;
    }
    return true;
}

// The tail check comes first and refuses an empty text, so text[0] is a real character here.
bool IsIdentifier(const std::string& text) { return IsIdentifierTail(text) && !(text[0] >= '0' && text[0] <= '9'); }

// The words are used as field and class kinds in the model; a component without an extension is a
// plain "component".
std::string KindOf(ComponentExtension extension) {
    switch (extension) {
        case ComponentExtension::Button: return "button";
        case ComponentExtension::ProgressBar: return "progress bar";
        case ComponentExtension::Label: return "label";
        case ComponentExtension::None: break;
    }
    return "component";
}

std::string ItemTypeName(ItemType type) {
    switch (type) {
        case ItemType::Component: return "component";
        case ItemType::Image: return "image";
        case ItemType::MovieClip: return "movie clip";
    }
    return "item";
}

// An item together with the package that owns it, which may differ from the package that refers to
// it. Both pointers are set when Resolve returns one.
struct Found {
    const PackageDescription* package = nullptr;
    const ItemDescription* item = nullptr;
};

// Good for one Run, which moves the result out. It holds pointers into the files it was given, so
// they must outlive it.
class Builder {
public:
    explicit Builder(const std::vector<DescriptionFile>& files) : files(files) {
        // Filled before Run starts, so a package may refer to one that comes later in the list.
        for (const DescriptionFile& file : files) byId.emplace(file.description.id, &file.description);
    }

    BindingModel::Result Run() {
        std::set<std::string> names;
        for (const DescriptionFile& file : files) {
            const PackageDescription& package = file.description;
            // Each package becomes a namespace, so two with one name would write into the same
            // one.
            if (!names.insert(package.name).second) Fail(file, "", "package \"" + package.name + "\" is read twice");
            if (!IsIdentifier(package.name))
                Fail(file, "", "package name \"" + package.name + "\" is no namespace name");
            BoundPackage bound{package.name, package.id, file.path, {}};
            for (const ItemDescription& item : package.items)
                if (item.type == ItemType::Component) bound.classes.push_back(Class(file, item));
            // Needs the finished classes, since it follows the class names that Type has stored in
            // the fields.
            RefuseSelfHolding(file, bound);
            result.packages.push_back(std::move(bound));
        }
        return std::move(result);
    }

private:
    void Fail(const DescriptionFile& file, const std::string& item, const std::string& reason) {
        result.errors.push_back(file.path + ": " + (item.empty() ? "" : "item \"" + item + "\": ") + reason);
    }

    // A component that holds an instance of itself, however deep, could never be built.
    void RefuseSelfHolding(const DescriptionFile& file, const BoundPackage& package) {
        std::map<std::string, const BoundClass*> byName;
        for (const BoundClass& bound : package.classes) byName.emplace(bound.name, &bound);
        std::map<std::string, int> state;  // 1 while its parts are visited, 2 once done
        // Depth-first search that returns true when it meets a class still being visited. If A
        // holds B and B holds A, both are marked 1, and coming back to A finds that 1. The lambda
        // takes itself as `self` because it cannot name itself while it is being defined.
        const auto visit = [&](const auto& self, const BoundClass& bound) -> bool {
            int& mark = state[bound.name];
            // A class marked 2 was already searched without finding a loop, so one shared by
            // several parents is not searched again.
            if (mark != 0) return mark == 1;
            mark = 1;
            // An empty className means no generated class of this package, so there is nothing to
            // follow. A filled one names a component of this package, so the lookup finds it.
            for (const BoundField& field : bound.fields)
                if (!field.className.empty() && self(self, *byName.at(field.className))) return true;
            state[bound.name] = 2;
            return false;
        };
        for (const BoundClass& bound : package.classes)
            if (state[bound.name] == 0 && visit(visit, bound)) {
                // One report per package is enough: the search stops here with its marks half set.
                Fail(file, bound.item, "holds an instance of itself");
                return;
            }
    }

    // A source is either a full address, looked up by package id and item id, or a plain name,
    // looked up in the referring package alone. Nothing is returned when the package or the item
    // is unknown.
    std::optional<Found> Resolve(const PackageDescription& package, const std::string& src) const {
        const ItemDescription* item = nullptr;
        const PackageDescription* owner = &package;
        if (engine::toolkit::ItemAddress::IsAddress(src)) {
            const auto parts = engine::toolkit::ItemAddress::Parse(src);
            // An address that does not parse is treated like an unknown package, so `parts` is not
            // touched after the check below.
            const auto known = parts ? byId.find(parts->packageId) : byId.end();
            if (known == byId.end()) return std::nullopt;
            owner = known->second;
            item = owner->FindById(parts->itemId);
        } else {
            item = package.FindByName(src);
        }
        if (!item) return std::nullopt;
        return Found{owner, item};
    }

    BoundClass Class(const DescriptionFile& file, const ItemDescription& item) {
        const PackageDescription& package = file.description;
        BoundClass bound{"UI_" + item.name, item.name, KindOf(item.component.extension),
                         engine::toolkit::ItemAddress::Make(package.id, item.id), {}};
        // The bare item name is tested, because the "UI_" in front already supplies a valid first
        // character.
        if (!IsIdentifierTail(item.name)) Fail(file, item.name, "\"" + bound.name + "\" is no class name");

        // Gathered before the fields are built, because a child's field name depends on whether a
        // controller shares its name.
        std::set<std::string> controllers;
        for (const auto& controller : item.component.controllers) controllers.insert(controller.name);

        std::map<std::string, std::string> taken;  // field name -> which element took it
        // Reports a bad or repeated name but still stores the field, so the remaining elements are
        // checked too. The message names both elements when two claim one field.
        const auto add = [&](BoundField field) {
            const std::string which = std::string(GroupName(field.group)) + " " + std::to_string(field.index) + " \"" +
                                      field.element + "\"";
            if (!IsIdentifierTail(field.element)) {
                Fail(file, item.name, which + ": \"" + field.name + "\" is no identifier");
            } else if (const auto [at, added] = taken.emplace(field.name, which); !added) {
                Fail(file, item.name, which + ": \"" + field.name + "\" is already bound by " + at->second);
            }
            bound.fields.push_back(std::move(field));
        };

        // Indexes start again at 0 for controllers, children and transitions, as a field is found
        // by its group and its place in that group.
        int index = 0;
        for (const auto& controller : item.component.controllers)
            add({"m_" + controller.name, controller.name, FieldGroup::Controller, index++, "", ""});
        index = 0;
        for (const ChildDescription& child : item.component.children) {
            BoundField field{"m_" + child.name, child.name, FieldGroup::Child, index, "", ""};
            // A controller and a child may share a name: with both called "state", the controller
            // keeps "m_state" and the child becomes "m_state_2". Other clashes are left for `add`
            // to report.
            if (controllers.contains(child.name)) field.name += "_2";
            Type(file, item, child, index, field);
            add(std::move(field));
            ++index;
        }
        index = 0;
        for (const auto& transition : item.component.transitions)
            add({"m_" + transition.name, transition.name, FieldGroup::Transition, index++, "", ""});
        return bound;
    }

    void Type(const DescriptionFile& file, const ItemDescription& item, const ChildDescription& child, int index,
              BoundField& field) {
        // Looks up the child's source and reports one that is missing or of the wrong type. For
        // images and movie clips only the report matters, since their kind is fixed; for
        // components the found item decides the kind.
        const auto needs = [&](ItemType type) -> std::optional<Found> {
            // A child without a source has nothing to check, which is not an error.
            if (child.src.empty()) return std::nullopt;
            const auto found = Resolve(file.description, child.src);
            const std::string which = "child " + std::to_string(index) + " \"" + child.name + "\": ";
            if (!found) {
                Fail(file, item.name, which + "\"" + child.src + "\" names no item of the packages read");
            } else if (found->item->type != type) {
                Fail(file, item.name,
                     which + "\"" + child.src + "\" is " + ItemTypeName(found->item->type) + ", not " + ItemTypeName(type));
                return std::nullopt;
            }
            return found;
        };
        switch (child.kind) {
            case ObjectKind::Image: needs(ItemType::Image); field.kind = "image"; return;
            case ObjectKind::MovieClip: needs(ItemType::MovieClip); field.kind = "movie clip"; return;
            case ObjectKind::Text:
            case ObjectKind::RichText:
            case ObjectKind::Input: field.kind = "text field"; return;
            case ObjectKind::Loader: field.kind = "loader"; return;
            case ObjectKind::Graph: field.kind = "graph"; return;
            case ObjectKind::List: field.kind = "list"; return;
            case ObjectKind::Group: field.kind = "group"; return;
            case ObjectKind::Component: break;
        }
        // Stands as the kind when the source is absent or could not be resolved.
        field.kind = "component";
        const auto found = needs(ItemType::Component);
        if (!found) return;
        field.kind = KindOf(found->item->component.extension);
        // Only a component of the same package gets a class name; one from another package keeps
        // just its kind.
        if (found->package == &file.description) field.className = "UI_" + found->item->name;
    }

    const std::vector<DescriptionFile>& files;
    std::map<std::string, const PackageDescription*> byId;
    BindingModel::Result result;
};

}  // namespace

// Gives nothing when the file cannot be opened or does not parse. The path is kept with the
// description, since later errors begin with it.
std::optional<DescriptionFile> BindingModel::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::core::Log::Error("binding generator: cannot read " + path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto description = engine::toolkit::PackageParser::Parse(text.str(), path);
    if (!description) return std::nullopt;
    return DescriptionFile{path, std::move(*description)};
}

BindingModel::Result BindingModel::Build(const std::vector<DescriptionFile>& files) { return Builder(files).Run(); }

}  // namespace UIBindings
