/*
 * Caches the Image found in Awake and, on refresh, picks a sprite by scanning the list in order;
 * without an Image nothing is changed.
 */
#include "data/LocalizationImage.h"

#include "engine/core/GameObject.h"
#include "engine/ugui/Image.h"

LocalizationImage::LocalizationImage() = default;
LocalizationImage::~LocalizationImage() = default;

void LocalizationImage::Awake() { image = gameObject().GetComponent<engine::ugui::Image>(); }

void LocalizationImage::RefreshDisplay() {
    engine::ugui::Image* target = image.Get();
    if (!target) return;
    const Language current = CurrentLanguage();
    const engine::render::Sprite* chosen = &defaultSprite;
    for (const LanguageSprite& entry : languageSprites) {
        if (entry.language == current) {
            chosen = &entry.sprite;
            break;
        }
    }
    target->SetSprite(*chosen);
    // The native size follows from the sprite in place, so this comes after SetSprite.
    target->SetNativeSize();
}
