#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ugui/PointerClickHandler.h"
#include "engine/ugui/Selectable.h"
#include "engine/ugui/Text.h"
#include "engine/ugui/UiEvent.h"

namespace engine::ugui {

// A choice among options: the caption shows the chosen one; a click opens the option list in front
// of every canvas (below the control, or above it when there is no room below), a click on an option
// picks it, and a click anywhere else closes the list. onValueChanged fires only on a change.
class Dropdown : public Selectable, public PointerClickHandler {
public:
    struct OptionData {
        std::string text;
        render::Sprite image;
    };
    // How the option list looks; it is built in code when it opens.
    struct ListStyle {
        core::Color background = core::Color::White();
        core::Color item = core::Color::White();
        core::Color chosenItem{0.8f, 0.8f, 0.8f, 1};
        core::Color text{0.196f, 0.196f, 0.196f, 1};
        // 0: as tall as the control.
        float itemHeight = 0;
        float textPadding = 10;
    };

    // The list draws at these sorting orders, over every canvas; the blocker behind it takes the
    // clicks that close it.
    static constexpr int ListSortingOrder = 30000;
    static constexpr int BlockerSortingOrder = 29999;

    Dropdown();
    ~Dropdown() override;

    const std::vector<OptionData>& options() const { return optionList; }
    void SetOptions(std::vector<OptionData> value);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    void ClearOptions();

    int value() const { return chosen; }
    // Clamped to the options (0 without any); fires onValueChanged on a change.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    UiEvent<int>& onValueChanged() { return changed; }

    Text* captionText() const { return caption.Get(); }
    void SetCaptionText(Text* text);
    // Shows the chosen option's text on the caption (empty when the value has no option).
    void RefreshShownValue();

    const ListStyle& listStyle() const { return style; }
    void SetListStyle(const ListStyle& value) { style = value; }

    bool IsExpanded() const { return static_cast<bool>(list); }
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    void Set(int value, bool notify);
    void Pick(int index);
    core::GameObject& MakeItem(core::GameObject& parent, int index, float height);

    std::vector<OptionData> optionList;
    int chosen = 0;
    UiEvent<int> changed;
    core::Ref<Text> caption;
    ListStyle style;
    core::Ref<core::GameObject> list;
    core::Ref<core::GameObject> blocker;
};

}  // namespace engine::ugui
