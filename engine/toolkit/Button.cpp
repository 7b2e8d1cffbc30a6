/*
 * Turns touches and selection into a page of the button's state controller. ConstructExtension
 * loads the settings, controller and child contents first; until then there is no state controller
 * and ShowState does nothing. Afterwards the touch handlers and setters change the flags and call
 * ShowState, which derives the page from them.
 */
#include "engine/toolkit/Button.h"

#include "engine/toolkit/Controller.h"
#include "engine/toolkit/ItemDescription.h"
#include "engine/toolkit/List.h"
#include "engine/toolkit/Settings.h"

namespace engine::toolkit {

Button::Button() = default;

Button::~Button() = default;

void Button::ConstructExtension(const Package&, const ItemDescription& description) {
    buttonMode = description.component.button.mode;
    playsSound = description.component.button.sound;
    volume = description.component.button.soundVolume;
    state = GetController("button");
    // The values already in the children are read back, so the getters agree with what is on
    // screen before any setter runs.
    if (const Element* titleChild = GetChild("title")) titleText = titleChild->text();
    if (const Element* iconChild = GetChild("icon")) iconUrl = iconChild->icon();
    ShowState();
}

void Button::SetTitle(std::string value) {
    titleText = std::move(value);
    if (Element* titleChild = GetChild("title")) titleChild->SetText(titleText);
}

void Button::SetIcon(std::string value) {
    iconUrl = std::move(value);
    if (Element* iconChild = GetChild("icon")) iconChild->SetIcon(iconUrl);
}

void Button::SetSelected(bool value) {
    if (isSelected == value) return;
    isSelected = value;
    ShowState();
}

void Button::SetMode(ButtonMode value) {
    buttonMode = value;
    ShowState();
}

void Button::SetRelatedController(Controller* controller, int page) {
    related = controller;
    relatedPage = page;
}

// Pressed and selected are separate flags, so releasing a selected button leaves it on DownPage. A
// controller with a single page has no page 1: the check fails on a press and the controller stays
// where it is.
void Button::ShowState() {
    Controller* controller = state.Get();
    if (!controller) return;
    const bool down = pressed || isSelected;
    const int page = down ? DownPage : UpPage;
    if (page < controller->pageCount()) controller->SetSelectedIndex(page);
}

void Button::OnTouchBegin(EventContext&) {
    pressed = true;
    ShowState();
}

void Button::OnTouchEnd(EventContext&) {
    pressed = false;
    ShowState();
}

void Button::OnClick(EventContext&) {
    if (playsSound) Settings::PlayClickSound(volume);
    // In a list, the list keeps the selection of its items.
    const bool inList = dynamic_cast<List*>(container()) != nullptr;
    // A second click on a selected button clears it in Check mode but leaves it selected in Radio
    // mode; Common mode never changes the flag here.
    if (!inList) {
        if (buttonMode == ButtonMode::Check)
            SetSelected(!isSelected);
        else if (buttonMode == ButtonMode::Radio)
            SetSelected(true);
    }
    // Comes last, so anything reacting to the page change already sees the selection made above.
    if (Controller* controller = related.Get()) controller->SetSelectedIndex(relatedPage);
}

}  // namespace engine::toolkit
