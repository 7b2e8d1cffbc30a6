#pragma once

#include <memory>
#include <vector>

#include "data/LocalizationBehaviour.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

// Sets a material's main texture to the first one listed for the current language, else the
// default.
class LocalizationMaterialTexture : public LocalizationBehaviour {
public:
    struct LanguageTexture {
        Language language = Language::English;
        std::shared_ptr<engine::render::Texture> texture;
    };

    LocalizationMaterialTexture();
    ~LocalizationMaterialTexture() override;

    std::shared_ptr<engine::render::Material> material;
    std::shared_ptr<engine::render::Texture> defaultTexture;
    std::vector<LanguageTexture> languageTextures;

    void RefreshDisplay() override;
};
