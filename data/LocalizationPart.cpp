/*
 * Switches objects in two passes, hiding all before showing the matches, so an object listed for
 * several languages is not hidden again by a later entry.
 */
#include "data/LocalizationPart.h"

LocalizationPart::LocalizationPart() = default;
LocalizationPart::~LocalizationPart() = default;

void LocalizationPart::RefreshDisplay() {
    for (const LanguageObject& entry : languageObjects)
        if (engine::core::GameObject* object = entry.obeject.Get()) object->SetActive(false);
    const Language current = CurrentLanguage();
    bool matched = false;
    for (const LanguageObject& entry : languageObjects) {
        if (entry.language != current) continue;
        // Set even when the reference is empty, so the default object stays hidden then.
        matched = true;
        if (engine::core::GameObject* object = entry.obeject.Get()) object->SetActive(true);
    }
    if (engine::core::GameObject* fallback = defaultObeject.Get()) fallback->SetActive(!matched);
}
