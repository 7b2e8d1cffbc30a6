/*
 * Builds the shown string from a key, an inserted value, a prefix and a suffix, and hands it to
 * the Text found in Awake. The setters refresh only on a real change, while writing the public
 * fields directly refreshes nothing.
 */
#include "data/LocalizationText.h"

#include <vector>

#include "data/LanguageDataComponent.h"
#include "data/LocalizationFormat.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/ugui/Text.h"

LocalizationText::LocalizationText() = default;
LocalizationText::~LocalizationText() = default;

void LocalizationText::Awake() { text = gameObject().GetComponent<engine::ugui::Text>(); }

void LocalizationText::Change(std::string& field, std::string_view value) {
    if (field == value) return;
    field = std::string(value);
    RefreshDisplay();
}

void LocalizationText::SetKey(std::string_view value) { Change(key, value); }
void LocalizationText::SetPrefix(std::string_view value) { Change(prefix, value); }
void LocalizationText::SetSuffix(std::string_view value) { Change(suffix, value); }

void LocalizationText::SetInsertText(std::string_view value) {
    // An empty optional equals no string, so inserting "" for the first time counts as a change.
    if (insertText == value) return;
    insertText = std::string(value);
    RefreshDisplay();
}

std::optional<std::string> LocalizationText::InsertText() const {
    if (insertRich.empty() || !insertText) return insertText;
    std::string why;
    // The 1 allows {0} alone; a faulty wrapper is logged and the value goes in bare.
    if (!LocalizationFormat::IsValid(insertRich, 1, why)) {
        engine::core::Log::Error("LocalizationText: insertRich \"" + insertRich + "\" of key \"" + key +
                                 "\" is no format: " + why);
        return insertText;
    }
    return engine::core::Format::Compose(insertRich, *insertText);
}

void LocalizationText::RefreshDisplay() {
    engine::ugui::Text* target = text.Get();
    if (!target) return;
    const auto* languages = engine::framework::ComponentRegistry::GetComponent<LanguageDataComponent>();
    // Without a language component the key itself serves as the text, and must pass the same
    // format check.
    const std::string localized = languages ? languages->GetLocalization(key) : key;
    std::string why;
    if (!LocalizationFormat::IsValid(localized, 1, why)) {
        engine::core::Log::Error("LocalizationText: the text of key \"" + key + "\" is no format (" + why +
                                 "); the shown text stays");
        return;
    }
    const std::optional<std::string> inserted = InsertText();
    // Prefix and suffix are joined after composing, so braces in them stay literal.
    std::string shown = prefix + engine::core::Format::Compose(localized, inserted.value_or("")) + suffix;
    // Two characters become one, so the search resumes at + 1, just past the new line break.
    for (std::size_t at = shown.find("\\n"); at != std::string::npos; at = shown.find("\\n", at + 1))
        shown.replace(at, 2, "\n");
    target->SetText(std::move(shown));
}
