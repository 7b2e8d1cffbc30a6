#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/toolkit/DescriptionKinds.h"
#include "engine/toolkit/GearDescription.h"

namespace engine::toolkit {

struct TextSettings {
    std::string text;
    std::string font;  // empty: the toolkit's default font
    float fontSize = 24;
    core::Color color = core::Color::Black();
    HorizontalAlign align = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    AutoSize autoSize = AutoSize::Both;
    bool bold = false;
    bool italic = false;
    // Input fields only.
    std::string promptText;
    int maxLength = 0;  // 0: no limit
    bool password = false;
};

struct ImageSettings {
    core::Color color = core::Color::White();
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1;
    std::string shader;  // empty: the plain image shader
};

struct LoaderSettings {
    std::string url;
    LoaderFill fill = LoaderFill::None;
    HorizontalAlign align = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    bool autoSize = false;
    core::Color color = core::Color::White();
};

struct GraphSettings {
    GraphShape shape = GraphShape::Empty;
    core::Color fillColor = core::Color::White();
    float lineSize = 0;
    core::Color lineColor = core::Color::Black();
};

// An item written into a list by the designer: built from `url` (empty: the list's default item).
struct ListItemDescription {
    std::string url;
    std::string name;
    std::optional<std::string> title;
    std::optional<std::string> icon;
};

struct ListSettings {
    ListLayout layout = ListLayout::Column;
    float lineGap = 0;
    float columnGap = 0;
    std::string defaultItem;  // an address, or a same-package item name
    ScrollDirection scroll = ScrollDirection::None;
    float decelerationRate = 0.967f;
    SelectionMode selectionMode = SelectionMode::Single;
    std::string selectionController;  // a controller of the list's component kept in step with the selection
    std::vector<ListItemDescription> items;
};

struct MovieClipSettings {
    bool playing = true;
    int frame = 0;
};

// What a component child overrides on the button, label or progress bar it is built as.
struct ComponentChildSettings {
    std::optional<std::string> title;
    std::optional<std::string> icon;
    std::optional<bool> selected;
    std::optional<float> min;
    std::optional<float> max;
    std::optional<float> value;
    // A button's click sets this controller of the component holding it to this page.
    std::string relatedController;
    int relatedPage = 0;
};

// One child of a component, at the position in its children array that is its binding index.
struct ChildDescription {
    std::string name;
    ObjectKind kind = ObjectKind::Component;
    // The item it is built from (image, movie clip, component): an address or a same-package item name.
    std::string src;

    core::Vector2 position;
    std::optional<core::Vector2> size;  // none: the size of its item, or of its content
    core::Vector2 scale{1, 1};
    float rotation = 0;
    core::Vector2 pivot;
    bool pivotAsAnchor = false;
    float alpha = 1;
    bool visible = true;
    bool touchable = true;
    bool grayed = false;
    int sortingOrder = 0;
    FilterKind filter = FilterKind::None;
    nlohmann::json data;  // null when the designer set none
    std::string group;    // the name of a group child of the same component
    std::vector<RelationType> relations;
    std::vector<GearDescription> gears;

    TextSettings text;
    ImageSettings image;
    LoaderSettings loader;
    GraphSettings graph;
    ListSettings list;
    MovieClipSettings movieClip;
    ComponentChildSettings component;
};

}  // namespace engine::toolkit
