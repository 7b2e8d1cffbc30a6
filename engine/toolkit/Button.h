#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/toolkit/Component.h"
#include "engine/toolkit/DescriptionKinds.h"

namespace engine::toolkit {

class Controller;

// A component that acts as a button. Its title goes into its child "title" and its icon into its
// child "icon"; a button without such a child keeps the value and shows nothing. The state controller
// "button" (controller 0) is on page 0 (up) or 1 (down): down while pressed and, in check and radio
// mode, while selected. A click plays the click sound, toggles `selected` in check mode (sets it in
// radio mode) before the click handlers run, and selects the related controller's page when one is set.
class Button : public Component {
public:
    static constexpr int UpPage = 0;
    static constexpr int DownPage = 1;

    Button();
    ~Button() override;

    const std::string& title() const { return titleText; }
    void SetTitle(std::string value);
    std::string text() const override { return titleText; }
    void SetText(std::string value) override { SetTitle(std::move(value)); }
    std::string icon() const override { return iconUrl; }
    void SetIcon(std::string value) override;

    bool selected() const { return isSelected; }
    void SetSelected(bool value);
    ButtonMode mode() const { return buttonMode; }
    void SetMode(ButtonMode value);

    bool sound() const { return playsSound; }
    void SetSound(bool value) { playsSound = value; }
    float soundVolume() const { return volume; }
    void SetSoundVolume(float value) { volume = value; }

    // A controller of the component holding the button, set to `page` on every click.
    void SetRelatedController(Controller* controller, int page);
    Controller* relatedController() const { return related.Get(); }

    // Null when the button has no controller "button".
    Controller* stateController() const { return state.Get(); }

protected:
    void ConstructExtension(const Package& package, const ItemDescription& description) override;
    void OnTouchBegin(EventContext& context) override;
    void OnTouchEnd(EventContext& context) override;
    void OnClick(EventContext& context) override;

private:
    void ShowState();

    std::string titleText;
    std::string iconUrl;
    bool isSelected = false;
    bool pressed = false;
    ButtonMode buttonMode = ButtonMode::Common;
    bool playsSound = true;
    float volume = 1;
    core::Ref<Controller> state;
    core::Ref<Controller> related;
    int relatedPage = 0;
};

}  // namespace engine::toolkit
