/*
 * Turns package item descriptions into live element trees. Build makes an image or movie clip
 * directly; for a component it picks the class, from the registered creators or the described
 * extension, and BuildComponent fills it. There BuildChild makes each child, ApplyChild gives it
 * its settings, and Link ties the children to groups and controllers by name. A child that refers
 * to another component goes back through Build, so an inner component is complete before its
 * parent's settings reach it. The creators live in one table shared by the whole program.
 */
#include "engine/toolkit/ObjectFactory.h"

#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/toolkit/BlurFilter.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/ColorFilter.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Gear.h"
#include "engine/toolkit/Graph.h"
#include "engine/toolkit/Group.h"
#include "engine/toolkit/Image.h"
#include "engine/toolkit/ItemAddress.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/List.h"
#include "engine/toolkit/Loader.h"
#include "engine/toolkit/MovieClip.h"
#include "engine/toolkit/Package.h"
#include "engine/toolkit/ProgressBar.h"
#include "engine/toolkit/RichTextField.h"
#include "engine/toolkit/TextInput.h"

namespace engine::toolkit {

namespace {

// A static inside a function is built on first use, so a Register call made while another source
// file's globals are being initialized finds the table ready. The transparent std::less<> lets it
// be searched by string_view without making a string.
std::map<std::string, ObjectFactory::Creator, std::less<>>& Creators() {
    static std::map<std::string, ObjectFactory::Creator, std::less<>> creators;
    return creators;
}

// Numbers become double even when whole, so a 3 in the description has to be read with
// any_cast<double>; asking for an int fails. Objects and arrays stay JSON, and null gives an empty
// any.
std::any DataOf(const nlohmann::json& data) {
    if (data.is_null()) return {};
    if (data.is_string()) return data.get<std::string>();
    if (data.is_boolean()) return data.get<bool>();
    if (data.is_number()) return data.get<double>();
    return data;
}

// A src or url as an address: addresses stay, item names of the package become addresses.
std::string AddressFor(const Package& package, const std::string& reference) {
    if (reference.empty() || ItemAddress::IsAddress(reference)) return reference;
    const auto found = package.Resolve(reference);
    // An unknown name is handed on unchanged, so the loader or list that later looks it up can
    // name it in its warning.
    return found ? found->package->AddressOf(*found->item) : reference;
}

std::optional<Package::Found> ResolveOfType(const Package& package, const ChildDescription& child, ItemType type,
                                            std::string_view what) {
    // A child without a src gets its placeholder without a warning.
    if (child.src.empty()) return std::nullopt;
    const auto found = package.Resolve(child.src);
    if (found && found->item->type == type) return found;
    core::Log::Warning("toolkit: package \"" + package.name() + "\": child \"" + child.name + "\": \"" + child.src +
                       "\" names no " + std::string(what) + " item; " +
                       (type == ItemType::Component ? "an empty component is built" : "a grey box is shown"));
    return std::nullopt;
}

std::vector<MovieClip::Frame> FramesOf(const Package& package, const ItemDescription& item) {
    std::vector<MovieClip::Frame> frames;
    for (std::size_t i = 0; i < item.frames.size(); ++i)
        frames.push_back({package.TextureOf(item, static_cast<int>(i)), item.frames[i].delay});
    return frames;
}

}  // namespace

void ObjectFactory::Register(std::string address, Creator creator) {
    if (!creator) {
        core::Log::Error("toolkit: ObjectFactory::Register(\"" + address + "\") needs a creator");
        return;
    }
    // A second registration for the same address replaces the first; components already built keep
    // their class.
    Creators()[std::move(address)] = std::move(creator);
}

void ObjectFactory::Unregister(std::string_view address) {
    if (const auto found = Creators().find(address); found != Creators().end()) Creators().erase(found);
}

void ObjectFactory::Clear() { Creators().clear(); }

bool ObjectFactory::IsRegistered(std::string_view address) { return Creators().contains(address); }

// The package must be the one the item belongs to, since the address, the textures and the
// children's references are all looked up through it.
std::unique_ptr<Element> ObjectFactory::Build(const Package& package, const ItemDescription& item) {
    switch (item.type) {
        case ItemType::Image: {
            auto image = std::make_unique<Image>();
            image->SetName(item.name);
            image->url = package.AddressOf(item);
            image->SetTexture(package.TextureOf(item));
            image->SetSize(item.size);
            return image;
        }
        case ItemType::MovieClip: {
            auto clip = std::make_unique<MovieClip>();
            clip->SetName(item.name);
            clip->url = package.AddressOf(item);
            clip->SetFrames(FramesOf(package, item), item.interval);
            clip->SetSize(item.size);
            return clip;
        }
        case ItemType::Component: break;
    }
    std::unique_ptr<Component> component = MakeComponent(package, item);
    component->SetName(item.name);
    component->url = package.AddressOf(item);
    try {
        BuildComponent(*component, package, item);
    } catch (...) {
        // A failure in a child lands here with the component half built; what exists so far is
        // disposed before the exception goes on to the caller.
        component->Dispose();
        throw;
    }
    return component;
}

std::unique_ptr<Component> ObjectFactory::MakeComponent(const Package& package, const ItemDescription& item) {
    // A registered class takes the place of the extension's class, so an item described as a
    // button need not be a Button object. That is why ApplyChild and Link test for one with
    // dynamic_cast.
    const std::string address = package.AddressOf(item);
    if (const auto found = Creators().find(address); found != Creators().end()) {
        if (std::unique_ptr<Component> made = found->second()) return made;
        core::Log::Warning("toolkit: the class registered for \"" + address + "\" made nothing; its kind is built");
    }
    switch (item.component.extension) {
        case ComponentExtension::Button: return std::make_unique<Button>();
        case ComponentExtension::ProgressBar: return std::make_unique<ProgressBar>();
        case ComponentExtension::Label: return std::make_unique<Label>();
        case ComponentExtension::None: break;
    }
    return std::make_unique<Component>();
}

// The order of steps matters: controllers must exist before Link looks them up by name, and gears
// must be attached before ApplyAllControllers puts the starting pages into effect. The construct
// hooks come last, when a Label, for one, can read the text its title child was given.
void ObjectFactory::BuildComponent(Component& component, const Package& package, const ItemDescription& item) {
    const ComponentDescription& description = item.component;
    component.building = true;
    component.SetSize(item.size);
    component.SetOpaque(description.opaque);
    component.SetClip(description.clip);
    // In description order, whatever their sorting orders make of the children's order.
    std::vector<Element*> built;
    // A position in built equals the position in description.children, which Link depends on to
    // pair each element with its description.
    for (const ChildDescription& child : description.children) {
        std::unique_ptr<Element> element = BuildChild(package, child);
        ApplyChild(*element, child, package);
        built.push_back(&component.AddChild(std::move(element)));
    }
    for (const ControllerDescription& controller : description.controllers)
        component.AddController(controller.name, controller.pages, controller.selected);
    for (const TransitionDescription& transition : description.transitions) component.AddTransition(transition);
    Link(component, item, built);
    component.ApplyAllControllers();
    component.building = false;
    component.ConstructExtension(package, item);
    component.ConstructFromDescription(item);
}

std::unique_ptr<Element> ObjectFactory::BuildChild(const Package& package, const ChildDescription& child) {
    switch (child.kind) {
        case ObjectKind::Image: {
            auto image = std::make_unique<Image>();
            // The item may belong to another package, so its address and texture come from
            // found->package. When nothing is found, the image has no url or texture, and only
            // child.size gives it a size.
            if (const auto found = ResolveOfType(package, child, ItemType::Image, "image")) {
                image->url = found->package->AddressOf(*found->item);
                image->SetTexture(found->package->TextureOf(*found->item));
                image->SetSize(found->item->size);
            }
            return image;
        }
        case ObjectKind::MovieClip: {
            auto clip = std::make_unique<MovieClip>();
            if (const auto found = ResolveOfType(package, child, ItemType::MovieClip, "movie clip")) {
                clip->url = found->package->AddressOf(*found->item);
                clip->SetFrames(FramesOf(*found->package, *found->item), found->item->interval);
                clip->SetSize(found->item->size);
            }
            return clip;
        }
        case ObjectKind::Component:
            // The nested component is built with the package it was found in, so names inside it
            // resolve there and not in the package of its parent.
            if (const auto found = ResolveOfType(package, child, ItemType::Component, "component"))
                return Build(*found->package, *found->item);
            return std::make_unique<Component>();
        case ObjectKind::Text: return std::make_unique<TextField>();
        case ObjectKind::RichText: return std::make_unique<RichTextField>();
        case ObjectKind::Input: return std::make_unique<TextInput>();
        case ObjectKind::Loader: return std::make_unique<Loader>();
        case ObjectKind::Graph: return std::make_unique<Graph>();
        case ObjectKind::List: return std::make_unique<List>();
        case ObjectKind::Group: return std::make_unique<Group>();
    }
    // Reached for a kind that no case covers. The result must not be null, as BuildComponent
    // dereferences it right away.
    return std::make_unique<Component>();
}

void ObjectFactory::ApplyChild(Element& element, const ChildDescription& child, const Package& package) {
    element.SetName(child.name);
    // Image, movie clip and component children already have their item's size from BuildChild; a
    // size in the child's own description overrides it, and without one the item's size stays.
    if (child.size) element.SetSize(*child.size);
    element.SetPosition(child.position);
    element.SetScale(child.scale);
    element.SetRotation(child.rotation);
    element.SetPivot(child.pivot, child.pivotAsAnchor);
    element.SetAlpha(child.alpha);
    element.SetVisible(child.visible);
    element.SetTouchable(child.touchable);
    element.SetGrayed(child.grayed);
    element.SetSortingOrder(child.sortingOrder);
    switch (child.filter) {
        case FilterKind::Color: element.SetFilter(std::make_shared<ColorFilter>()); break;
        case FilterKind::Blur: element.SetFilter(std::make_shared<BlurFilter>()); break;
        case FilterKind::None: break;
    }
    element.data = DataOf(child.data);

    // The static casts rest on BuildChild having chosen the class from this same kind.
    switch (child.kind) {
        case ObjectKind::Text:
        case ObjectKind::RichText: static_cast<TextField&>(element).ApplySettings(child.text); break;
        case ObjectKind::Input: static_cast<TextInput&>(element).ApplySettings(child.text); break;
        case ObjectKind::Image: {
            auto& image = static_cast<Image&>(element);
            image.SetColor(child.image.color);
            image.SetFillMethod(child.image.fillMethod);
            image.SetFillOrigin(child.image.fillOrigin);
            image.SetFillAmount(child.image.fillAmount);
            image.SetShader(child.image.shader);
            break;
        }
        case ObjectKind::MovieClip: {
            auto& clip = static_cast<MovieClip&>(element);
            // The frames were set in BuildChild, which has to come first because SetFrame clamps
            // to them: frame 7 of a clip with 4 frames becomes 3.
            clip.SetFrame(child.movieClip.frame);
            clip.SetPlaying(child.movieClip.playing);
            break;
        }
        case ObjectKind::Loader: {
            // A copy, because the description is const and serves later builds too. The url
            // becomes a full address here, as the loader has no package in which to resolve a
            // plain name.
            LoaderSettings settings = child.loader;
            settings.url = AddressFor(package, settings.url);
            static_cast<Loader&>(element).ApplySettings(settings);
            break;
        }
        case ObjectKind::Graph: static_cast<Graph&>(element).ApplySettings(child.graph); break;
        case ObjectKind::List: {
            auto& list = static_cast<List&>(element);
            // The settings go first: they set the default item, which AddItemFromPool falls back
            // to for an entry with an empty url.
            list.ApplySettings(child.list, AddressFor(package, child.list.defaultItem));
            for (const ListItemDescription& entry : child.list.items) {
                Element* item = list.AddItemFromPool(AddressFor(package, entry.url));
                // TakeFromPool has already logged the entry. The others still go in, so those
                // after it end up one index lower than in the description.
                if (!item) continue;
                if (!entry.name.empty()) item->SetName(entry.name);
                if (entry.title) item->SetText(*entry.title);
                if (entry.icon) item->SetIcon(AddressFor(package, *entry.icon));
            }
            break;
        }
        case ObjectKind::Component: {
            const ComponentChildSettings& settings = child.component;
            // The child has been through its construct hooks by now, so these values replace the
            // ones it took from its own item, such as a Label's title.
            if (settings.title) element.SetText(*settings.title);
            if (settings.icon) element.SetIcon(AddressFor(package, *settings.icon));
            if (auto* button = dynamic_cast<Button*>(&element); button && settings.selected)
                button->SetSelected(*settings.selected);
            if (auto* bar = dynamic_cast<ProgressBar*>(&element)) {
                if (settings.min) bar->SetMin(*settings.min);
                if (settings.max) bar->SetMax(*settings.max);
                if (settings.value) bar->SetValue(*settings.value);
            }
            break;
        }
        case ObjectKind::Group: break;
    }
}

// Runs once all children exist, because a child may name a group that comes later in the
// description.
void ObjectFactory::Link(Component& component, const ItemDescription& item, const std::vector<Element*>& built) {
    const auto& children = item.component.children;
    const auto warn = [&](const ChildDescription& child, const std::string& what) {
        core::Log::Warning("toolkit: item \"" + item.name + "\": child \"" + child.name + "\": " + what);
    };
    for (std::size_t i = 0; i < children.size(); ++i) {
        Element* element = built[i];
        const ChildDescription& child = children[i];
        if (!child.group.empty()) {
            // The first group of that name in description order wins; if none matches, the child
            // stays without a group and nothing is logged.
            for (Element* other : built)
                if (auto* group = dynamic_cast<Group*>(other); group && group->name() == child.group) {
                    element->SetGroup(group);
                    break;
                }
        }
        for (RelationType relation : child.relations) element->AddRelation(relation);
        // A gear whose controller does not exist is skipped silently, unlike the related and
        // selection controllers below, which are logged.
        for (const GearDescription& gear : child.gears)
            if (Controller* controller = component.GetController(gear.controller))
                element->AddGear(std::make_unique<Gear>(*element, *controller, gear));
        if (!child.component.relatedController.empty()) {
            auto* button = dynamic_cast<Button*>(element);
            Controller* controller = component.GetController(child.component.relatedController);
            if (button && controller)
                button->SetRelatedController(controller, child.component.relatedPage);
            else
                warn(child, "no button or no controller \"" + child.component.relatedController + "\" to relate");
        }
        if (child.kind == ObjectKind::List && !child.list.selectionController.empty()) {
            if (Controller* controller = component.GetController(child.list.selectionController))
                static_cast<List*>(element)->SetSelectionController(controller);
            else
                warn(child, "no controller \"" + child.list.selectionController + "\" to follow the selection");
        }
    }
}

}  // namespace engine::toolkit
