#pragma once

#include <vector>

#include "data/LocalizationBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Shows every object listed for the current language and hides the others; the default object
// shows only when none is listed for it.
class LocalizationPart : public LocalizationBehaviour {
public:
    struct LanguageObject {
        Language language = Language::English;
        engine::core::Ref<engine::core::GameObject> obeject;
    };

    LocalizationPart();
    ~LocalizationPart() override;

    engine::core::Ref<engine::core::GameObject> defaultObeject;
    std::vector<LanguageObject> languageObjects;

    void RefreshDisplay() override;
};
