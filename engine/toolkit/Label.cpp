/*
 * Keeps a title and an icon and writes each through to a named child when that child exists.
 */
#include "engine/toolkit/Label.h"

namespace engine::toolkit {

void Label::ConstructExtension(const Package&, const ItemDescription&) {
    // Runs after the children have their settings, so their described text becomes the starting
    // title.
    if (const Element* titleChild = GetChild("title")) titleText = titleChild->text();
    if (const Element* iconChild = GetChild("icon")) iconUrl = iconChild->icon();
}

void Label::SetTitle(std::string value) {
    titleText = std::move(value);
    if (Element* titleChild = GetChild("title")) titleChild->SetText(titleText);
}

void Label::SetIcon(std::string value) {
    iconUrl = std::move(value);
    if (Element* iconChild = GetChild("icon")) iconChild->SetIcon(iconUrl);
}

}  // namespace engine::toolkit
