/*
 * Caches the Text found in Awake and recolours it on refresh; without a Text nothing happens. The
 * scan returns at the first match, so defaultColor is reached only when no entry has the current
 * language.
 */
#include "data/LocalizationTextColor.h"

#include "engine/core/GameObject.h"
#include "engine/ugui/Text.h"

LocalizationTextColor::LocalizationTextColor() = default;
LocalizationTextColor::~LocalizationTextColor() = default;

void LocalizationTextColor::Awake() { text = gameObject().GetComponent<engine::ugui::Text>(); }

void LocalizationTextColor::RefreshDisplay() {
    engine::ugui::Text* target = text.Get();
    if (!target) return;
    const Language current = CurrentLanguage();
    for (const LanguageColor& entry : languageColors) {
        if (entry.language == current) {
            target->SetColor(entry.color);
            return;
        }
    }
    target->SetColor(defaultColor);
}
