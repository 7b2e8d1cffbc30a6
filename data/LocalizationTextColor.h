#pragma once

#include <vector>

#include "data/LocalizationBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::ugui {
class Text;
}

// Colours the text with the first colour listed for the current language, else the default.
class LocalizationTextColor : public LocalizationBehaviour {
public:
    struct LanguageColor {
        Language language = Language::English;
        engine::core::Color color;
    };

    LocalizationTextColor();
    ~LocalizationTextColor() override;

    engine::core::Color defaultColor = engine::core::Color::White();
    std::vector<LanguageColor> languageColors;

    void RefreshDisplay() override;

protected:
    void Awake() override;

private:
    engine::core::Ref<engine::ugui::Text> text;
};
