/*
 * Edits the text at its end only, and shows a prompt or asterisks in its place where needed. Type
 * and DeleteBack go through SetText, which lays out again, and then raise onChanged.
 */
#include "engine/toolkit/TextInput.h"

#include "engine/core/Utf16.h"
#include "engine/core/Utf8.h"

namespace engine::toolkit {

void TextInput::SetPromptText(std::string value) {
    prompt = std::move(value);
    Relayout();
}

void TextInput::SetPassword(bool value) {
    isPassword = value;
    Relayout();
}

// The base call comes last because it lays out through ShownText, which reads the prompt and the
// password flag.
void TextInput::ApplySettings(const TextSettings& settings) {
    prompt = settings.promptText;
    limit = settings.maxLength;
    isPassword = settings.password;
    TextField::ApplySettings(settings);
}

void TextInput::Type(std::string_view typed) {
    if (!isEditable || typed.empty()) return;
    std::string next = text() + std::string(typed);
    // Whole characters are dropped from the end, so no surrogate pair is split: with limit 3, "ab"
    // plus an emoji of two units becomes "ab".
    if (limit > 0)
        while (core::Utf16::Length(next) > static_cast<std::size_t>(limit)) next = core::Utf8::DropLast(next);
    // At the limit nothing of the typed text may remain, and then onChanged stays silent.
    if (next == text()) return;
    SetText(std::move(next));
    Changed();
}

void TextInput::DeleteBack() {
    if (!isEditable || text().empty()) return;
    SetText(core::Utf8::DropLast(text()));
    Changed();
}

void TextInput::Changed() {
    EventContext context;
    context.sender = this;
    context.initiator = this;
    onChanged.Call(context);
}

std::string TextInput::ShownText() const {
    if (text().empty()) return prompt;
    return isPassword ? std::string(core::Utf8::Count(text()), '*') : text();
}

core::Color TextInput::ShownColor() const { return text().empty() ? PromptColor : color(); }

}  // namespace engine::toolkit
