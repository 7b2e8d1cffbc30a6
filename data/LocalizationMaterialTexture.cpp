/*
 * Picks the texture by list order and does nothing without a material. A listed entry with a null
 * texture still counts as the match, so defaultTexture is not used then.
 */
#include "data/LocalizationMaterialTexture.h"

LocalizationMaterialTexture::LocalizationMaterialTexture() = default;
LocalizationMaterialTexture::~LocalizationMaterialTexture() = default;

void LocalizationMaterialTexture::RefreshDisplay() {
    if (!material) return;
    const Language current = CurrentLanguage();
    for (const LanguageTexture& entry : languageTextures) {
        if (entry.language == current) {
            material->SetMainTexture(entry.texture);
            return;
        }
    }
    material->SetMainTexture(defaultTexture);
}
