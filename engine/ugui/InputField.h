#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ugui/Graphic.h"
#include "engine/ugui/KeyInputHandler.h"
#include "engine/ugui/Selectable.h"
#include "engine/ugui/Text.h"
#include "engine/ugui/UiEvent.h"

namespace engine::ugui {

// A one-line text field. A press focuses it; typed text goes in at the end, Backspace takes the last
// character out, Enter or a press elsewhere ends the editing, which fires onEndEdit with the text
// (changed or not). Setting the text from code fires nothing. While editing, a caret blinks after the
// text. An integer field takes only digits and a leading minus; a character limit (in UTF-16 units,
// 0 for none) refuses what would pass it. The placeholder shows while the text is empty.
class InputField : public Selectable, public KeyInputHandler {
public:
    enum class ContentType { Standard, IntegerNumber };

    // Unscaled seconds the caret is shown, then hidden.
    static constexpr float CaretBlinkSeconds = 0.5f;

    InputField();
    ~InputField() override;

    const std::string& text() const { return value; }
    void SetText(std::string text);
    Text* textComponent() const { return shown.Get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return placeholderGraphic.Get(); }
    void SetPlaceholder(Graphic* graphic);
    ContentType contentType() const { return content; }
    void SetContentType(ContentType value) { content = value; }
    int characterLimit() const { return limit; }
    // A limit below 0 is taken as 0.
    void SetCharacterLimit(int value) { limit = value < 0 ? 0 : value; }

    UiEvent<std::string>& onEndEdit() { return endEdit; }
    bool isFocused() const { return editing; }

    void OnSelect() override;
    void OnDeselect() override;
    void OnKeyInput(const input::KeyEvent& key) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Type(std::string_view typed);
    bool Accepts(std::string_view character) const;
    void EndEdit(bool notify);
    void Refresh();

    std::string value;
    core::Ref<Text> shown;
    core::Ref<Graphic> placeholderGraphic;
    ContentType content = ContentType::Standard;
    int limit = 0;
    UiEvent<std::string> endEdit;
    bool editing = false;
    float caretSince = 0;
};

}  // namespace engine::ugui
