#pragma once

#include <vector>

#include "data/LocalizationBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine::ugui {
class Image;
}

// Shows the first sprite listed for the current language, else the default, at its native size.
class LocalizationImage : public LocalizationBehaviour {
public:
    struct LanguageSprite {
        Language language = Language::English;
        engine::render::Sprite sprite;
    };

    LocalizationImage();
    ~LocalizationImage() override;

    engine::render::Sprite defaultSprite;
    std::vector<LanguageSprite> languageSprites;

    void RefreshDisplay() override;

protected:
    void Awake() override;

private:
    engine::core::Ref<engine::ugui::Image> image;
};
