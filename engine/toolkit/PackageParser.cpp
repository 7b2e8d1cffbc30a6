/*
 * Turns the JSON text of a package description into a PackageDescription, or logs an error and
 * gives nothing. Parse has the text made into a JSON tree, then a Reader walks it from the root
 * down, its methods calling one another for nested nodes and carrying the node's path for
 * messages. Wrong types, missing required keys and references to unknown controllers throw
 * ParseError, which ends the whole read; unknown keys and a few looser references only warn.
 * Within a component, controllers are read before children and children before transitions,
 * because the later parts are checked against the earlier ones.
 */
#include "engine/toolkit/PackageParser.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/toolkit/HtmlColor.h"

namespace engine::toolkit {

namespace {

using Json = nlohmann::json;

// Thrown by Reader::Fail and caught in Parse. Its text already names the file and the path, so
// Parse only appends that the package is refused, while errors of the JSON library get the file
// name added there.
class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A table from the text in the JSON to the enum value. An initializer_list does not own its
// entries: the tables below keep theirs for the whole run, being namespace constants, while a list
// written inside a call lasts only until that statement ends, so a Reader must not store one.
template <class E>
using Names = std::initializer_list<std::pair<std::string_view, E>>;

// Compares without regard to letter case, so "OutQuad" equals "outquad". The casts are needed
// because tolower is undefined for negative values other than EOF, and a char above 127 can be
// negative.
bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Paths grow by one step per level, so the name of the fourth item reads "/items/3/name". The root
// is the empty path, which Fail and Warn show as "/".
std::string At(const std::string& path, std::string_view key) { return path + "/" + std::string(key); }
std::string At(const std::string& path, std::size_t index) { return path + "/" + std::to_string(index); }

// Matching is exact, so "Image" is refused. A kind added here also needs a case in KindSettings,
// which decides what further keys a child of that kind may have.
const Names<ObjectKind> kindNames{
    {"image", ObjectKind::Image},         {"text", ObjectKind::Text},     {"richtext", ObjectKind::RichText},
    {"input", ObjectKind::Input},         {"loader", ObjectKind::Loader}, {"graph", ObjectKind::Graph},
    {"list", ObjectKind::List},           {"group", ObjectKind::Group},   {"movieclip", ObjectKind::MovieClip},
    {"component", ObjectKind::Component},
};
const Names<HorizontalAlign> alignNames{
    {"left", HorizontalAlign::Left}, {"center", HorizontalAlign::Center}, {"right", HorizontalAlign::Right}};
const Names<VerticalAlign> verticalAlignNames{
    {"top", VerticalAlign::Top}, {"middle", VerticalAlign::Middle}, {"bottom", VerticalAlign::Bottom}};
const Names<GearType> gearNames{
    {"display", GearType::Display},     {"position", GearType::Position}, {"size", GearType::Size},
    {"alpha", GearType::Alpha},         {"rotation", GearType::Rotation}, {"grayed", GearType::Grayed},
    {"touchable", GearType::Touchable}, {"text", GearType::Text},         {"icon", GearType::Icon},
    {"color", GearType::Color},
};
const Names<TransitionProperty> propertyNames{
    {"position", TransitionProperty::Position},   {"size", TransitionProperty::Size},
    {"scale", TransitionProperty::Scale},         {"pivot", TransitionProperty::Pivot},
    {"alpha", TransitionProperty::Alpha},         {"rotation", TransitionProperty::Rotation},
    {"visible", TransitionProperty::Visible},     {"color", TransitionProperty::Color},
    {"animation", TransitionProperty::Animation}, {"transition", TransitionProperty::Transition},
};
const Names<RelationType> relationNames{
    {"left-left", RelationType::LeftLeft},         {"left-center", RelationType::LeftCenter},
    {"left-right", RelationType::LeftRight},       {"center-center", RelationType::CenterCenter},
    {"right-left", RelationType::RightLeft},       {"right-center", RelationType::RightCenter},
    {"right-right", RelationType::RightRight},     {"top-top", RelationType::TopTop},
    {"top-middle", RelationType::TopMiddle},       {"top-bottom", RelationType::TopBottom},
    {"middle-middle", RelationType::MiddleMiddle}, {"bottom-top", RelationType::BottomTop},
    {"bottom-middle", RelationType::BottomMiddle}, {"bottom-bottom", RelationType::BottomBottom},
    {"width-width", RelationType::Width},          {"height-height", RelationType::Height},
};

// Reads one description; the first error throws and refuses it all.
class Reader {
public:
    explicit Reader(const std::string& file) : file(file) {}

    // The noreturn mark lets methods with a result end in a call to this without a return
    // statement. A throw from any depth drops the partly filled description, so Parse gives back a
    // complete package or none.
    [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
        throw ParseError("toolkit: " + file + ": " + (path.empty() ? "/" : path) + ": " + message);
    }
    void Warn(const std::string& path, const std::string& message) const {
        core::Log::Warning("toolkit: " + file + ": " + (path.empty() ? "/" : path) + ": " + message);
    }

    // Called before keys are looked up, since find on a JSON value that is not an object reports
    // the key as absent, and the mistake would pass as a set of missing keys.
    void ExpectObject(const Json& value, const std::string& path) const {
        if (!value.is_object()) Fail(path, "expected an object");
    }

    // Warns about every key of the object that is not known.
    void CheckKeys(const Json& object, const std::string& path, std::initializer_list<std::string_view> known) const {
        // Keys are matched exactly, so a misspelt or wrongly cased key is reported here and an
        // optional setting then keeps its default.
        for (const auto& [key, value] : object.items())
            if (std::find(known.begin(), known.end(), key) == known.end()) Warn(At(path, key), "unknown key");
    }

    const Json* Find(const Json& object, std::string_view key) const {
        // A key whose value is JSON null counts as present, so readers that check the type refuse
        // it rather than taking the fallback.
        const auto found = object.find(key);
        return found == object.end() ? nullptr : &*found;
    }

    // The fallback stands in for a missing key only; a value of another type fails even when the
    // key is optional. An empty text counts as present, so callers that need a filled one test for
    // it themselves.
    std::string String(const Json& object, std::string_view key, const std::string& path, std::string fallback = {},
                       bool required = false) const {
        const Json* value = Find(object, key);
        if (!value) {
            if (required) Fail(At(path, key), "missing");
            return fallback;
        }
        if (!value->is_string()) Fail(At(path, key), "expected a text");
        return value->get<std::string>();
    }

    float Number(const Json& object, std::string_view key, const std::string& path, float fallback) const {
        const Json* value = Find(object, key);
        if (!value) return fallback;
        return NumberValue(*value, At(path, key));
    }

    float NumberValue(const Json& value, const std::string& path) const {
        if (!value.is_number()) Fail(path, "expected a number");
        return value.get<float>();
    }

    // Lets a caller tell a missing number from a given 0. The 0 passed on is never used, as the
    // key is known to be there.
    std::optional<float> OptionalNumber(const Json& object, std::string_view key, const std::string& path) const {
        if (!Find(object, key)) return std::nullopt;
        return Number(object, key, path, 0);
    }

    int Integer(const Json& object, std::string_view key, const std::string& path, int fallback) const {
        const Json* value = Find(object, key);
        if (!value) return fallback;
        // A number written with a decimal point, such as 2.0, is a float to the JSON library and
        // is refused here.
        if (!value->is_number_integer()) Fail(At(path, key), "expected a whole number");
        return value->get<int>();
    }

    bool Flag(const Json& object, std::string_view key, const std::string& path, bool fallback) const {
        const Json* value = Find(object, key);
        if (!value) return fallback;
        return FlagValue(*value, At(path, key));
    }

    bool FlagValue(const Json& value, const std::string& path) const {
        if (!value.is_boolean()) Fail(path, "expected true or false");
        return value.get<bool>();
    }

    core::Color Color(const Json& object, std::string_view key, const std::string& path, core::Color fallback) const {
        const Json* value = Find(object, key);
        if (!value) return fallback;
        return ColorValue(*value, At(path, key));
    }

    core::Color ColorValue(const Json& value, const std::string& path) const {
        const auto color = value.is_string() ? HtmlColor::Parse(value.get<std::string>()) : std::nullopt;
        if (!color) Fail(path, "expected a colour \"#RRGGBB\" or \"#AARRGGBB\"");
        return *color;
    }

    core::Vector2 PairValue(const Json& value, const std::string& path) const {
        // The size test comes before the elements are indexed, so a short array is refused instead
        // of being read past its end; a third number is refused too.
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
            Fail(path, "expected two numbers");
        return {value[0].get<float>(), value[1].get<float>()};
    }

    // With required set the fallback is never used, and callers pass some value just to fill the
    // parameter. A key that is present with an unknown name fails in EnumValue and does not fall
    // back.
    template <class E>
    E Enum(const Json& object, std::string_view key, const std::string& path, Names<E> names, E fallback,
           bool required = false) const {
        const Json* value = Find(object, key);
        if (!value) {
            if (required) Fail(At(path, key), "missing");
            return fallback;
        }
        return EnumValue(*value, At(path, key), names);
    }

    template <class E>
    E EnumValue(const Json& value, const std::string& path, Names<E> names) const {
        if (!value.is_string()) Fail(path, "expected a text");
        const std::string text = value.get<std::string>();
        for (const auto& [name, e] : names)
            if (name == text) return e;
        std::string known;
        for (const auto& [name, e] : names) known += (known.empty() ? "" : ", ") + std::string(name);
        Fail(path, "unknown value \"" + text + "\" (known: " + known + ")");
    }

    const Json& Array(const Json& object, std::string_view key, const std::string& path) const {
        // A missing array reads as empty, so callers loop without a test of their own. The empty
        // array is static because a reference is returned, which has to outlive the call; other
        // results point into the parsed document and live as long as it does.
        static const Json empty = Json::array();
        const Json* value = Find(object, key);
        if (!value) return empty;
        if (!value->is_array()) Fail(At(path, key), "expected an array");
        return *value;
    }

    PackageDescription Package(const Json& root) const {
        ExpectObject(root, "");
        CheckKeys(root, "", {"name", "id", "dependencies", "items"});
        PackageDescription package;
        package.name = String(root, "name", "", {}, true);
        if (package.name.empty()) Fail("/name", "empty");
        package.id = String(root, "id", "", {}, true);
        // The length is counted in bytes, so a character outside ASCII takes up more than one of
        // the eight.
        if (package.id.size() != PackageDescription::IdLength)
            Fail("/id", "a package id has " + std::to_string(PackageDescription::IdLength) + " characters, not \"" +
                            package.id + "\"");
        const Json& dependencies = Array(root, "dependencies", "");
        for (std::size_t i = 0; i < dependencies.size(); ++i) {
            if (!dependencies[i].is_string()) Fail(At("/dependencies", i), "expected a package name");
            package.dependencies.push_back(dependencies[i].get<std::string>());
        }
        // FindById and FindByName return the first match, so a second item with the same id or
        // name could never be found; insert reports the repeat by giving false. Ids are compared
        // with ids and names with names: one item's id may equal another's name.
        std::set<std::string, std::less<>> ids, names;
        const Json& items = Array(root, "items", "");
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string path = At("/items", i);
            ItemDescription item = Item(items[i], path);
            if (!ids.insert(item.id).second) Fail(At(path, "id"), "item id \"" + item.id + "\" is used twice");
            if (!names.insert(item.name).second)
                Fail(At(path, "name"), "item name \"" + item.name + "\" is used twice");
            package.items.push_back(std::move(item));
        }
        return package;
    }

    // Reads the fields shared by the item types, then those of the item's own type. The keys are
    // checked only once the type is known, so "frames" on an image draws a warning and is
    // otherwise ignored.
    ItemDescription Item(const Json& object, const std::string& path) const {
        ExpectObject(object, path);
        ItemDescription item;
        item.id = String(object, "id", path, {}, true);
        item.name = String(object, "name", path, {}, true);
        if (item.id.empty()) Fail(At(path, "id"), "empty");
        if (item.name.empty()) Fail(At(path, "name"), "empty");
        item.type = Enum<ItemType>(
            object, "type", path,
            {{"component", ItemType::Component}, {"image", ItemType::Image}, {"movieclip", ItemType::MovieClip}},
            ItemType::Component, true);
        item.size = {Number(object, "width", path, 0), Number(object, "height", path, 0)};
        if (item.size.x < 0 || item.size.y < 0) Fail(path, "a size is never negative");
        switch (item.type) {
            case ItemType::Image:
                CheckKeys(object, path, {"id", "name", "type", "width", "height", "file"});
                // Optional: without a file, Package::TextureOf returns null for the item.
                item.file = String(object, "file", path);
                break;
            case ItemType::MovieClip: {
                CheckKeys(object, path, {"id", "name", "type", "width", "height", "frames", "interval"});
                item.interval = Number(object, "interval", path, item.interval);
                // The negated comparison refuses NaN as well as 0 and below. A missing interval
                // keeps the initial value of ItemDescription, which goes through the same test.
                if (!(item.interval > 0)) Fail(At(path, "interval"), "a frame interval is above 0");
                const Json& frames = Array(object, "frames", path);
                for (std::size_t i = 0; i < frames.size(); ++i)
                    item.frames.push_back(Frame(frames[i], At(At(path, "frames"), i)));
                break;
            }
            case ItemType::Component:
                // A component's settings lie directly in the item object, beside its id and size,
                // so this list covers the keys that Component reads; Component itself does not
                // check them. A key added there has to be added here, or it is read but reported
                // as unknown.
                CheckKeys(object, path,
                          {"id", "name", "type", "width", "height", "extension", "settings", "bind", "opaque", "clip",
                           "controllers", "children", "transitions"});
                item.component = Component(object, path);
                break;
        }
        return item;
    }

    // Accepts either form: "a.png" gives a frame with that file and the default delay, while
    // {"file": "a.png", "delay": 0.2} sets both. A negative delay becomes 0, but a missing file in
    // the object form fails.
    MovieClipFrame Frame(const Json& value, const std::string& path) const {
        MovieClipFrame frame;
        if (value.is_string()) {
            frame.file = value.get<std::string>();
            return frame;
        }
        ExpectObject(value, path);
        CheckKeys(value, path, {"file", "delay"});
        frame.file = String(value, "file", path, {}, true);
        frame.delay = std::max(0.0f, Number(value, "delay", path, 0));
        return frame;
    }

    // The order is fixed by what later parts look up. Settings needs the extension, the gears of
    // Child need the controllers, and TransitionItem needs the children; swapping them would
    // refuse valid gears or warn about targets that exist. The component is passed down while
    // still being filled, so those methods may use just the parts read before them.
    ComponentDescription Component(const Json& object, const std::string& path) const {
        ComponentDescription component;
        component.extension = Enum<ComponentExtension>(object, "extension", path,
                                                       {{"none", ComponentExtension::None},
                                                        {"button", ComponentExtension::Button},
                                                        {"progressBar", ComponentExtension::ProgressBar},
                                                        {"label", ComponentExtension::Label}},
                                                       ComponentExtension::None);
        component.bind = Flag(object, "bind", path, false);
        component.opaque = Flag(object, "opaque", path, true);
        component.clip = Flag(object, "clip", path, false);
        if (const Json* settings = Find(object, "settings")) Settings(*settings, At(path, "settings"), component);

        const Json& controllers = Array(object, "controllers", path);
        std::set<std::string, std::less<>> controllerNames;
        for (std::size_t i = 0; i < controllers.size(); ++i) {
            const std::string at = At(At(path, "controllers"), i);
            ControllerDescription controller = Controller(controllers[i], at);
            // Gears name their controller, and Gear takes the first with that name, so a second
            // one would be out of reach.
            if (!controllerNames.insert(controller.name).second)
                Fail(At(at, "name"), "controller \"" + controller.name + "\" is named twice");
            component.controllers.push_back(std::move(controller));
        }
        // Only a warning: the button is kept as described. The empty test comes first, as element
        // 0 may be read only when there is one.
        if (component.extension == ComponentExtension::Button &&
            (component.controllers.empty() || component.controllers[0].name != "button"))
            Warn(At(path, "controllers"), "a button's controller 0 is its state controller \"button\"");

        const Json& children = Array(object, "children", path);
        for (std::size_t i = 0; i < children.size(); ++i)
            component.children.push_back(Child(children[i], At(At(path, "children"), i), component));
        // Runs after the loop because a child may name a group that comes later in the list.
        CheckGroups(component, At(path, "children"));

        const Json& transitions = Array(object, "transitions", path);
        for (std::size_t i = 0; i < transitions.size(); ++i)
            component.transitions.push_back(Transition(transitions[i], At(At(path, "transitions"), i), component));
        return component;
    }

    // Which keys are known depends on the extension read before: "max" belongs to a progress bar
    // and draws a warning on a button. Plain components and labels have no settings, so any key in
    // theirs is reported.
    void Settings(const Json& settings, const std::string& path, ComponentDescription& component) const {
        ExpectObject(settings, path);
        switch (component.extension) {
            case ComponentExtension::Button:
                CheckKeys(settings, path, {"mode", "sound", "soundVolume"});
                component.button.mode = Enum<ButtonMode>(
                    settings, "mode", path,
                    {{"common", ButtonMode::Common}, {"check", ButtonMode::Check}, {"radio", ButtonMode::Radio}},
                    ButtonMode::Common);
                component.button.sound = Flag(settings, "sound", path, true);
                component.button.soundVolume = Number(settings, "soundVolume", path, 1);
                break;
            case ComponentExtension::ProgressBar:
                CheckKeys(settings, path, {"min", "max", "value"});
                component.progressBar.min = Number(settings, "min", path, component.progressBar.min);
                component.progressBar.max = Number(settings, "max", path, component.progressBar.max);
                component.progressBar.value = Number(settings, "value", path, component.progressBar.value);
                break;
            case ComponentExtension::None:
            case ComponentExtension::Label: CheckKeys(settings, path, {}); break;
        }
    }

    // Pages are known by index, so their names are free: an empty text is a valid page name, and
    // names may repeat. With pages ["up", "down"] the selected page may be 0 or 1, and 2 is
    // refused.
    ControllerDescription Controller(const Json& object, const std::string& path) const {
        ExpectObject(object, path);
        CheckKeys(object, path, {"name", "pages", "selected"});
        ControllerDescription controller;
        controller.name = String(object, "name", path, {}, true);
        const Json& pages = Array(object, "pages", path);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (!pages[i].is_string()) Fail(At(At(path, "pages"), i), "expected a page name (may be empty)");
            controller.pages.push_back(pages[i].get<std::string>());
        }
        controller.selected = Integer(object, "selected", path, 0);
        // Tested before the range, since with no pages the default selected 0 would fail with a
        // message about a page the file never mentions.
        if (controller.pages.empty()) Fail(At(path, "pages"), "a controller has at least one page");
        if (controller.selected < 0 || controller.selected >= static_cast<int>(controller.pages.size()))
            Fail(At(path, "selected"), "no page " + std::to_string(controller.selected));
        return controller;
    }

    // Reads the settings common to the kinds, then lets KindSettings read the rest. The component
    // is there for the gears, which are checked against its controllers; the siblings read so far
    // are not consulted.
    ChildDescription Child(const Json& object, const std::string& path, const ComponentDescription& component) const {
        ExpectObject(object, path);
        ChildDescription child;
        child.name = String(object, "name", path, {}, true);
        child.kind = Enum<ObjectKind>(object, "kind", path, kindNames, ObjectKind::Component, true);
        // Stored unresolved: an address may point into a package that is added later, and
        // Package::Resolve does the lookup.
        child.src = String(object, "src", path);
        child.position = {Number(object, "x", path, 0), Number(object, "y", path, 0)};
        // A child that gives neither keeps an empty size, which differs from 0 by 0: KindSettings
        // picks another autoSize default for a text without one. Width or height alone is refused.
        const auto width = OptionalNumber(object, "width", path), height = OptionalNumber(object, "height", path);
        if (width || height) {
            if (!width || !height) Fail(path, "a size gives both width and height");
            if (*width < 0 || *height < 0) Fail(path, "a size is never negative");
            child.size = core::Vector2{*width, *height};
        }
        child.scale = {Number(object, "scaleX", path, 1), Number(object, "scaleY", path, 1)};
        child.rotation = Number(object, "rotation", path, 0);
        child.pivot = {Number(object, "pivotX", path, 0), Number(object, "pivotY", path, 0)};
        child.pivotAsAnchor = Flag(object, "pivotAsAnchor", path, false);
        // Out-of-range values are pulled in, not refused: 1.5 becomes 1 and -0.2 becomes 0.
        child.alpha = std::clamp(Number(object, "alpha", path, 1), 0.0f, 1.0f);
        child.visible = Flag(object, "visible", path, true);
        child.touchable = Flag(object, "touchable", path, true);
        child.grayed = Flag(object, "grayed", path, false);
        child.sortingOrder = Integer(object, "sortingOrder", path, 0);
        child.filter = Enum<FilterKind>(
            object, "filter", path,
            {{"none", FilterKind::None}, {"color", FilterKind::Color}, {"blur", FilterKind::Blur}}, FilterKind::None);
        // Whatever JSON value stands here is copied without a type check, so it does not depend on
        // the parsed document staying alive.
        if (const Json* data = Find(object, "data")) child.data = *data;
        child.group = String(object, "group", path);
        const Json& relations = Array(object, "relations", path);
        for (std::size_t i = 0; i < relations.size(); ++i)
            child.relations.push_back(EnumValue(relations[i], At(At(path, "relations"), i), relationNames));
        const Json& gears = Array(object, "gears", path);
        for (std::size_t i = 0; i < gears.size(); ++i)
            child.gears.push_back(Gear(gears[i], At(At(path, "gears"), i), component));

        // Starts with the common keys; KindSettings adds those of the child's kind. Unknown keys
        // can be reported only after that, which is why CheckKeys, with its fixed list, is not
        // used here. The views point at string literals and so never dangle.
        std::vector<std::string_view> known{"name",      "kind",   "src",           "x",      "y",
                                            "width",     "height", "scaleX",        "scaleY", "rotation",
                                            "pivotX",    "pivotY", "pivotAsAnchor", "alpha",  "visible",
                                            "touchable", "grayed", "sortingOrder",  "data",   "group",
                                            "relations", "gears",  "filter"};
        KindSettings(object, path, child, known);
        for (const auto& [key, value] : object.items())
            if (std::find(known.begin(), known.end(), key) == known.end()) Warn(At(path, key), "unknown key");
        return child;
    }

    // Fills the settings block that matches child.kind and leaves the others at their defaults. It
    // needs kind and size already read, and has to add to known the keys it reads, or they are
    // reported as unknown. A key of one kind on a child of another, such as "fontSize" on an
    // image, gets a warning and no effect.
    void KindSettings(const Json& object, const std::string& path, ChildDescription& child,
                      std::vector<std::string_view>& known) const {
        switch (child.kind) {
            case ObjectKind::Text:
            case ObjectKind::RichText:
            case ObjectKind::Input: {
                known.insert(known.end(), {"text", "font", "fontSize", "color", "align", "verticalAlign", "autoSize",
                                           "bold", "italic"});
                TextSettings& text = child.text;
                text.text = String(object, "text", path);
                text.font = String(object, "font", path);
                text.fontSize = Number(object, "fontSize", path, text.fontSize);
                if (!(text.fontSize > 0)) Fail(At(path, "fontSize"), "a font size is above 0");
                text.color = Color(object, "color", path, text.color);
                text.align = Enum(object, "align", path, alignNames, text.align);
                text.verticalAlign = Enum(object, "verticalAlign", path, verticalAlignNames, text.verticalAlign);
                // The default depends on the size read in Child: none for a text that gives width
                // and height, both for one that does not. An autoSize in the file overrides
                // either.
                text.autoSize =
                    Enum<AutoSize>(object, "autoSize", path,
                                   {{"none", AutoSize::None}, {"both", AutoSize::Both}, {"height", AutoSize::Height}},
                                   child.size ? AutoSize::None : AutoSize::Both);
                text.bold = Flag(object, "bold", path, false);
                text.italic = Flag(object, "italic", path, false);
                // Text, rich text and input share one settings block, but only input knows these
                // further keys; "password" on a plain text is reported as unknown and not read.
                if (child.kind == ObjectKind::Input) {
                    known.insert(known.end(), {"promptText", "maxLength", "password"});
                    text.promptText = String(object, "promptText", path);
                    text.maxLength = std::max(0, Integer(object, "maxLength", path, 0));
                    text.password = Flag(object, "password", path, false);
                }
                break;
            }
            case ObjectKind::Image: {
                known.insert(known.end(), {"color", "fillMethod", "fillOrigin", "fillAmount", "shader"});
                ImageSettings& image = child.image;
                image.color = Color(object, "color", path, image.color);
                image.fillMethod = Enum<FillMethod>(object, "fillMethod", path,
                                                    {{"none", FillMethod::None},
                                                     {"horizontal", FillMethod::Horizontal},
                                                     {"vertical", FillMethod::Vertical}},
                                                    image.fillMethod);
                image.fillOrigin = Enum<FillOrigin>(object, "fillOrigin", path,
                                                    {{"left", FillOrigin::Left},
                                                     {"right", FillOrigin::Right},
                                                     {"top", FillOrigin::Top},
                                                     {"bottom", FillOrigin::Bottom}},
                                                    image.fillOrigin);
                // A missing amount is 1, and others are brought into 0 to 1, so 1.2 is stored as
                // 1.
                image.fillAmount = std::clamp(Number(object, "fillAmount", path, 1), 0.0f, 1.0f);
                image.shader = String(object, "shader", path);
                break;
            }
            case ObjectKind::Loader: {
                known.insert(known.end(), {"url", "fill", "align", "verticalAlign", "autoSize", "color"});
                LoaderSettings& loader = child.loader;
                loader.url = String(object, "url", path);
                loader.fill = Enum<LoaderFill>(object, "fill", path,
                                               {{"none", LoaderFill::None},
                                                {"scale", LoaderFill::Scale},
                                                {"scaleMatchHeight", LoaderFill::ScaleMatchHeight},
                                                {"scaleMatchWidth", LoaderFill::ScaleMatchWidth},
                                                {"scaleFree", LoaderFill::ScaleFree},
                                                {"scaleNoBorder", LoaderFill::ScaleNoBorder}},
                                               loader.fill);
                loader.align = Enum(object, "align", path, alignNames, loader.align);
                loader.verticalAlign = Enum(object, "verticalAlign", path, verticalAlignNames, loader.verticalAlign);
                loader.autoSize = Flag(object, "autoSize", path, false);
                loader.color = Color(object, "color", path, loader.color);
                break;
            }
            case ObjectKind::Graph: {
                known.insert(known.end(), {"shape", "fillColor", "lineSize", "lineColor"});
                GraphSettings& graph = child.graph;
                graph.shape = Enum<GraphShape>(
                    object, "shape", path,
                    {{"empty", GraphShape::Empty}, {"rect", GraphShape::Rect}, {"ellipse", GraphShape::Ellipse}},
                    graph.shape);
                graph.fillColor = Color(object, "fillColor", path, graph.fillColor);
                graph.lineSize = std::max(0.0f, Number(object, "lineSize", path, 0));
                graph.lineColor = Color(object, "lineColor", path, graph.lineColor);
                break;
            }
            case ObjectKind::List:
                known.insert(known.end(), {"layout", "lineGap", "columnGap", "defaultItem", "scroll",
                                           "decelerationRate", "selectionMode", "selectionController", "items"});
                List(object, path, child.list);
                break;
            case ObjectKind::MovieClip:
                known.insert(known.end(), {"playing", "frame"});
                child.movieClip.playing = Flag(object, "playing", path, true);
                child.movieClip.frame = Integer(object, "frame", path, 0);
                break;
            case ObjectKind::Component: {
                known.insert(known.end(),
                             {"title", "icon", "selected", "min", "max", "value", "relatedController", "relatedPage"});
                ComponentChildSettings& settings = child.component;
                // Title, icon and selected are assigned only when their keys are present, so a
                // child that leaves them out keeps the fields as they were made. OptionalNumber
                // likewise gives min, max and value no number when the key is missing.
                if (Find(object, "title")) settings.title = String(object, "title", path);
                if (Find(object, "icon")) settings.icon = String(object, "icon", path);
                if (Find(object, "selected")) settings.selected = Flag(object, "selected", path, false);
                settings.min = OptionalNumber(object, "min", path);
                settings.max = OptionalNumber(object, "max", path);
                settings.value = OptionalNumber(object, "value", path);
                settings.relatedController = String(object, "relatedController", path);
                settings.relatedPage = Integer(object, "relatedPage", path, 0);
                break;
            }
            // A group has no keys beyond the common ones. Without a default label, compilers can
            // point out a new ObjectKind that has no case here.
            case ObjectKind::Group: break;
        }
    }

    // Fills the settings in place, so layout, scroll, deceleration rate and selection mode fall
    // back to what the struct already holds, while the gaps fall back to 0.
    void List(const Json& object, const std::string& path, ListSettings& list) const {
        list.layout = Enum<ListLayout>(object, "layout", path,
                                       {{"row", ListLayout::Row},
                                        {"column", ListLayout::Column},
                                        {"flowHorizontal", ListLayout::FlowHorizontal},
                                        {"flowVertical", ListLayout::FlowVertical}},
                                       list.layout);
        list.lineGap = Number(object, "lineGap", path, 0);
        list.columnGap = Number(object, "columnGap", path, 0);
        list.defaultItem = String(object, "defaultItem", path);
        list.scroll = Enum<ScrollDirection>(object, "scroll", path,
                                            {{"none", ScrollDirection::None},
                                             {"horizontal", ScrollDirection::Horizontal},
                                             {"vertical", ScrollDirection::Vertical}},
                                            list.scroll);
        list.decelerationRate = Number(object, "decelerationRate", path, list.decelerationRate);
        // The lower bound is included and the upper is not: 0 and 0.99 pass, 1 fails. NaN fails as
        // well because the comparison is negated.
        if (!(list.decelerationRate >= 0 && list.decelerationRate < 1))
            Fail(At(path, "decelerationRate"), "a deceleration rate lies in [0, 1)");
        list.selectionMode =
            Enum<SelectionMode>(object, "selectionMode", path,
                                {{"single", SelectionMode::Single}, {"none", SelectionMode::None}}, list.selectionMode);
        list.selectionController = String(object, "selectionController", path);
        const Json& items = Array(object, "items", path);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string at = At(At(path, "items"), i);
            ExpectObject(items[i], at);
            CheckKeys(items[i], at, {"url", "name", "title", "icon"});
            ListItemDescription item;
            item.url = String(items[i], "url", at);
            item.name = String(items[i], "name", at);
            if (Find(items[i], "title")) item.title = String(items[i], "title", at);
            if (Find(items[i], "icon")) item.icon = String(items[i], "icon", at);
            list.items.push_back(std::move(item));
        }
    }

    // A page given by number or by name, checked against the controller.
    int Page(const Json& value, const std::string& path, const ControllerDescription& controller) const {
        // An integer is taken as an index and a text as a name, so "1" in quotes looks for a page
        // called 1. With pages ["up", "down"], both 1 and "down" give 1, and 2 is refused.
        const int count = static_cast<int>(controller.pages.size());
        if (value.is_number_integer()) {
            const int page = value.get<int>();
            if (page < 0 || page >= count)
                Fail(path, "controller \"" + controller.name + "\" has no page " + std::to_string(page));
            return page;
        }
        if (value.is_string()) {
            const std::string name = value.get<std::string>();
            // When names repeat, the first page with the name is taken; later ones can be reached
            // by number only.
            const auto found = std::find(controller.pages.begin(), controller.pages.end(), name);
            if (found == controller.pages.end())
                Fail(path, "controller \"" + controller.name + "\" has no page \"" + name + "\"");
            return static_cast<int>(found - controller.pages.begin());
        }
        Fail(path, "expected a page number or name");
    }

    // The type is read first because it decides the remaining keys: "pages" for a display gear,
    // "values" for the rest. Pages given by name are turned into indices here, so the description
    // holds numbers.
    GearDescription Gear(const Json& object, const std::string& path, const ComponentDescription& component) const {
        ExpectObject(object, path);
        GearDescription gear;
        gear.type = Enum(object, "type", path, gearNames, GearType::Display, true);
        gear.controller = String(object, "controller", path, {}, true);
        // The iterator points into component.controllers, which is complete and unchanged while
        // children are read. An unknown controller fails rather than warns, since the gear's pages
        // cannot be checked without it.
        const auto controller = std::find_if(component.controllers.begin(), component.controllers.end(),
                                             [&](const ControllerDescription& c) { return c.name == gear.controller; });
        if (controller == component.controllers.end())
            Fail(At(path, "controller"), "the component has no controller \"" + gear.controller + "\"");
        if (gear.type == GearType::Display) {
            CheckKeys(object, path, {"type", "controller", "pages"});
            const Json& pages = Array(object, "pages", path);
            for (std::size_t i = 0; i < pages.size(); ++i)
                gear.pages.push_back(Page(pages[i], At(At(path, "pages"), i), *controller));
            return gear;
        }
        CheckKeys(object, path, {"type", "controller", "values"});
        const Json& values = Array(object, "values", path);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string at = At(At(path, "values"), i);
            ExpectObject(values[i], at);
            CheckKeys(values[i], at, {"page", "value"});
            // Looked up directly because both are required and their types vary: a page may be a
            // number or a text, and the form of the value depends on the gear type.
            const Json* page = Find(values[i], "page");
            const Json* value = Find(values[i], "value");
            if (!page) Fail(At(at, "page"), "missing");
            if (!value) Fail(At(at, "value"), "missing");
            gear.values.push_back(
                {Page(*page, At(at, "page"), *controller), GearValueOf(gear.type, *value, At(at, "value"))});
        }
        return gear;
    }

    // The gear type fixes the form of the JSON value, so a position of [10, 20] becomes a pair and
    // an alpha of [10, 20] fails. Position and size both give a pair, alpha and rotation both a
    // number: the result does not tell which, and has to be read together with the gear's type.
    GearValue GearValueOf(GearType type, const Json& value, const std::string& path) const {
        switch (type) {
            case GearType::Position:
            case GearType::Size: return PairValue(value, path);
            case GearType::Alpha:
            case GearType::Rotation: return NumberValue(value, path);
            case GearType::Grayed:
            case GearType::Touchable: return FlagValue(value, path);
            case GearType::Text:
            case GearType::Icon:
                if (!value.is_string()) Fail(path, "expected a text");
                return value.get<std::string>();
            case GearType::Color: return ColorValue(value, path);
            // Gear returns before asking for values of a display gear, so this case only completes
            // the switch.
            case GearType::Display: break;
        }
        Fail(path, "a display gear has no values");
    }

    // Groups are named by children of the same component, of kind group.
    void CheckGroups(const ComponentDescription& component, const std::string& path) const {
        // A child that names a group is compared with its siblings by name and kind, so an image
        // called "top" does not answer for group "top". The group name stays in the description
        // even after the warning.
        for (std::size_t i = 0; i < component.children.size(); ++i) {
            const std::string& group = component.children[i].group;
            if (group.empty()) continue;
            const bool found =
                std::any_of(component.children.begin(), component.children.end(),
                            [&](const ChildDescription& c) { return c.kind == ObjectKind::Group && c.name == group; });
            if (!found) Warn(At(At(path, i), "group"), "no group child \"" + group + "\"; the child stays ungrouped");
        }
    }

    // A negative delay or label time is raised to 0, while a bad number of times, such as 0 or -2,
    // refuses the package. A missing times is 1. Labels and items keep the order of the file and
    // are not sorted by time.
    TransitionDescription Transition(const Json& object, const std::string& path,
                                     const ComponentDescription& component) const {
        ExpectObject(object, path);
        CheckKeys(object, path, {"name", "autoplay", "times", "delay", "labels", "items"});
        TransitionDescription transition;
        transition.name = String(object, "name", path, {}, true);
        transition.autoplay = Flag(object, "autoplay", path, false);
        transition.times = Integer(object, "times", path, 1);
        if (transition.times == 0 || transition.times < -1)
            Fail(At(path, "times"), "times is -1 (without end) or above 0");
        transition.delay = std::max(0.0f, Number(object, "delay", path, 0));
        const Json& labels = Array(object, "labels", path);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const std::string at = At(At(path, "labels"), i);
            ExpectObject(labels[i], at);
            CheckKeys(labels[i], at, {"name", "time"});
            transition.labels.push_back(
                {String(labels[i], "name", at, {}, true), std::max(0.0f, Number(labels[i], "time", at, 0))});
        }
        const Json& items = Array(object, "items", path);
        for (std::size_t i = 0; i < items.size(); ++i)
            transition.items.push_back(TransitionItem(items[i], At(At(path, "items"), i), component));
        return transition;
    }

    // An item has one of two forms, told apart by its duration. Above 0 it is tweened and needs
    // "from" and "to"; at 0, or when missing or negative, it changes at once and needs "value".
    // Keys of the other form pass as known but are not read.
    TransitionItemDescription TransitionItem(const Json& object, const std::string& path,
                                             const ComponentDescription& component) const {
        ExpectObject(object, path);
        CheckKeys(object, path, {"time", "target", "property", "duration", "ease", "from", "to", "value"});
        TransitionItemDescription item;
        item.time = std::max(0.0f, Number(object, "time", path, 0));
        item.target = String(object, "target", path);
        // An empty target is left out of the check, so an item without a target passes with no
        // warning.
        if (!item.target.empty() && std::none_of(component.children.begin(), component.children.end(),
                                                 [&](const ChildDescription& c) { return c.name == item.target; }))
            Warn(At(path, "target"), "no child \"" + item.target + "\"; the item does nothing");
        item.property = Enum(object, "property", path, propertyNames, TransitionProperty::Alpha, true);
        item.duration = std::max(0.0f, Number(object, "duration", path, 0));
        item.tweened = item.duration > 0;
        if (const Json* ease = Find(object, "ease")) {
            if (!ease->is_string()) Fail(At(path, "ease"), "expected an ease name");
            const std::string name = ease->get<std::string>();
            item.ease = tween::EaseFromName(name);
            // An unknown name shows only as the default ease coming back, so that result draws the
            // warning unless the text spells OutQuad, in whatever letter case.
            if (item.ease == tween::defaultEase && !SameLetters(name, "OutQuad"))
                Warn(At(path, "ease"), "unknown ease \"" + name + "\"; OutQuad is used");
        }
        // A visible flag, a clip state or the start of another transition has no values in
        // between, so a duration above 0 is refused instead of being ignored.
        const bool tweenable = item.property != TransitionProperty::Visible &&
                               item.property != TransitionProperty::Animation &&
                               item.property != TransitionProperty::Transition;
        if (item.tweened && !tweenable) Fail(At(path, "duration"), "this property changes at once; it takes a value");
        if (item.tweened) {
            const Json* from = Find(object, "from");
            const Json* to = Find(object, "to");
            if (!from) Fail(At(path, "from"), "missing");
            if (!to) Fail(At(path, "to"), "missing");
            item.from = Value(item.property, *from, At(path, "from"));
            item.to = Value(item.property, *to, At(path, "to"));
        } else {
            const Json* value = Find(object, "value");
            if (!value) Fail(At(path, "value"), "missing");
            // A value set at once is stored in to, with from left at its default, so the end state
            // is found in the same field for both forms.
            item.to = Value(item.property, *value, At(path, "value"));
        }
        return item;
    }

    // Fills only the fields that belong to the property; the others keep their defaults, so a
    // result makes sense only beside the property it was read for. Position, size, scale and pivot
    // share pair; visible and animation share flag.
    TransitionValue Value(TransitionProperty property, const Json& value, const std::string& path) const {
        TransitionValue result;
        switch (property) {
            case TransitionProperty::Position:
            case TransitionProperty::Size:
            case TransitionProperty::Scale:
            case TransitionProperty::Pivot: result.pair = PairValue(value, path); break;
            case TransitionProperty::Alpha:
            case TransitionProperty::Rotation: result.number = NumberValue(value, path); break;
            case TransitionProperty::Visible: result.flag = FlagValue(value, path); break;
            case TransitionProperty::Color: result.color = ColorValue(value, path); break;
            case TransitionProperty::Animation:
                ExpectObject(value, path);
                CheckKeys(value, path, {"playing", "frame"});
                result.flag = Flag(value, "playing", path, true);
                // A missing frame is -1, which can be told apart from an explicit frame 0.
                result.frame = Integer(value, "frame", path, -1);
                break;
            case TransitionProperty::Transition:
                ExpectObject(value, path);
                CheckKeys(value, path, {"name", "times"});
                // Not checked against the component, whose transitions are still being read; the
                // one named may come later.
                result.transition = String(value, "name", path, {}, true);
                result.times = Integer(value, "times", path, 1);
                break;
        }
        return result;
    }

private:
    // A reference, not a copy: the string has to outlive the Reader. Parse uses its Reader within
    // a single expression, while its own file argument is alive.
    const std::string& file;
};

}  // namespace

std::optional<PackageDescription> PackageParser::Parse(std::string_view text, const std::string& file) {
    // The last two arguments mean no callback and no exceptions, so broken text gives a discarded
    // value, tested below, instead of a throw. An empty text counts as broken as well.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        core::Log::Error("toolkit: " + file + ": not JSON; the package is refused");
        return std::nullopt;
    }
    try {
        return Reader(file).Package(root);
    } catch (const ParseError& error) {
        core::Log::Error(std::string(error.what()) + "; the package is refused");
    } catch (const Json::exception& error) {
        core::Log::Error("toolkit: " + file + ": " + error.what() + "; the package is refused");
    }
    return std::nullopt;
}

}  // namespace engine::toolkit
