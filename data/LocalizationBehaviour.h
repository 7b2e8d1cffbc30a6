#pragma once

#include <any>

#include "data/Language.h"
#include "engine/core/Behaviour.h"
#include "engine/framework/GameEventArgs.h"

// Base of the components that follow the current language: each refreshes when enabled and on
// every language change heard while enabled; a disabled one catches up when enabled again.
class LocalizationBehaviour : public engine::core::Behaviour {
public:
    ~LocalizationBehaviour() override;

    virtual void RefreshDisplay() = 0;
    void OnLanguageChange(const std::any& sender, const engine::framework::GameEventArgs& e);

protected:
    LocalizationBehaviour();

    // English while no language component is there.
    static Language CurrentLanguage();

    void OnEnable() override;
    void OnDisable() override;

private:
    int token = 0;
};
