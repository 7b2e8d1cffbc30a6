/*
 * Keeps the typed string and mirrors it into a text component and a placeholder. Selection starts
 * an edit, keys change the value while it lasts, and EndEdit closes it from deselection, Return or
 * disabling. Refresh pushes the state to the display, so whatever changes the value or the editing
 * flag calls it afterwards.
 */
#include "engine/ugui/InputField.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Utf16.h"
#include "engine/core/Utf8.h"
#include "engine/ugui/EventSystem.h"

namespace engine::ugui {

InputField::InputField() = default;

InputField::~InputField() = default;

void InputField::SetText(std::string text) {
    value = std::move(text);
    Refresh();
}

void InputField::SetTextComponent(Text* text) {
    // What is typed is shown as typed, tags included.
    if (text) text->SetSupportRichText(false);
    shown = text;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* graphic) {
    placeholderGraphic = graphic;
    Refresh();
}

// A field that is disabled or not interactable may be selected but does not start editing, so its
// keys are ignored. Restarting the blink clock shows the caret at once.
void InputField::OnSelect() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    editing = true;
    caretSince = core::Time::unscaledTime();
    Refresh();
}

void InputField::OnDeselect() { EndEdit(true); }

void InputField::OnKeyInput(const input::KeyEvent& key) {
    if (!editing) return;
    if (key.phase == input::KeyPhase::Text) {
        Type(key.text);
        return;
    }
    if (key.phase != input::KeyPhase::Down) return;
    if (key.key == input::KeyCode::Backspace && !value.empty()) {
        // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so a whole code
        // point goes: "aé" is 3 bytes, start moves from 2 to 1 and "a" remains.
        std::size_t start = value.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(value[start]) & 0xC0) == 0x80) --start;
        value.erase(start);
        caretSince = core::Time::unscaledTime();
        Refresh();
    } else if (key.key == input::KeyCode::Return) {
        // Ending first clears the editing flag, so the OnDeselect caused by the line below finds
        // nothing to end and onEndEdit fires once.
        EndEdit(true);
        if (EventSystem* events = EventSystem::current();
            events && events->currentSelectedGameObject() == &gameObject())
            events->SetSelectedGameObject(nullptr);
    }
}

// Characters are judged one by one against the value as grown so far; a refused one is dropped and
// the rest still get their turn.
void InputField::Type(std::string_view typed) {
    std::size_t position = 0;
    while (position < typed.size()) {
        const std::size_t length = core::Utf8::SequenceLength(static_cast<unsigned char>(typed[position]));
        const std::string_view character = typed.substr(position, length);
        position += length;
        if (Accepts(character)) value += character;
    }
    caretSince = core::Time::unscaledTime();
    Refresh();
}

bool InputField::Accepts(std::string_view character) const {
    const auto first = static_cast<unsigned char>(character.front());
    if (first < 0x20 || first == 0x7F) return false;
    // A character outside the basic plane counts as two units: with a limit of 5 and 4 used, an
    // emoji is refused while a letter still fits.
    if (limit > 0 && core::Utf16::Length(value) + core::Utf16::Length(character) > static_cast<std::size_t>(limit))
        return false;
    if (content == ContentType::IntegerNumber) {
        if (first >= '0' && first <= '9') return true;
        // The minus must come first, so it is taken only while the value is empty.
        return first == '-' && value.empty();
    }
    return true;
}

// Does nothing unless an edit is open. The flag falls before listeners run, so one that deselects
// the field cannot end the same edit twice.
void InputField::EndEdit(bool notify) {
    if (!editing) return;
    editing = false;
    Refresh();
    if (notify) endEdit.Invoke(value);
}

void InputField::Refresh() {
    if (Text* text = shown.Get()) {
        text->SetText(value);
        const float since = core::Time::unscaledTime() - caretSince;
        // One cycle is a second, shown for its first half: 1.2 s after the last key leaves 0.2,
        // visible; 0.7 s is hidden.
        text->SetCaretVisible(editing && std::fmod(since, 2 * CaretBlinkSeconds) < CaretBlinkSeconds);
    }
    if (Graphic* graphic = placeholderGraphic.Get()) graphic->SetEnabled(value.empty());
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Refresh();
}

void InputField::OnDisable() {
    // Not a user's ending: no onEndEdit.
    EndEdit(false);
    // Gives up the selection so that keys no longer come here; the edit is already closed, so
    // OnDeselect stays silent.
    if (EventSystem* events = EventSystem::current(); events && events->currentSelectedGameObject() == &gameObject())
        events->SetSelectedGameObject(nullptr);
    Selectable::OnDisable();
}

// Nothing else redraws the caret between keys, so the blink depends on this.
void InputField::Update() {
    if (editing) Refresh();
}

}  // namespace engine::ugui
