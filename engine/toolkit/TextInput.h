#pragma once

#include <string>
#include <string_view>

#include "engine/toolkit/TextField.h"

namespace engine::toolkit {

// An editable text field: a press gives it the root's focus, and typed text and Backspace then edit it
// (the root feeds them from the frame's key events). An empty field shows its prompt in grey; a password
// field shows one '*' a character. onChanged runs after every edit.
class TextInput final : public TextField {
public:
    static constexpr core::Color PromptColor{0.6f, 0.6f, 0.6f, 1};

    const std::string& promptText() const { return prompt; }
    void SetPromptText(std::string value);
    // The most UTF-16 units the text may hold; 0 for no limit.
    int maxLength() const { return limit; }
    void SetMaxLength(int value) { limit = value < 0 ? 0 : value; }
    bool password() const { return isPassword; }
    void SetPassword(bool value);
    bool editable() const { return isEditable; }
    void SetEditable(bool value) { isEditable = value; }
    bool focused() const { return hasFocus; }

    // Appends typed text, cut at the limit.
    void Type(std::string_view typed);
    void DeleteBack();

    EventListener onChanged;

    void ApplySettings(const TextSettings& settings);

protected:
    std::string ShownText() const override;
    core::Color ShownColor() const override;

private:
    friend class Root;

    void OnFocusChanged(bool value) { hasFocus = value; }
    void Changed();

    std::string prompt;
    int limit = 0;
    bool isPassword = false;
    bool isEditable = true;
    bool hasFocus = false;
};

}  // namespace engine::toolkit
