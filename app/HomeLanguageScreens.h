#pragma once

#include "data/LanguageScreens.h"
#include "engine/core/Ref.h"

namespace GameMain {

class UIManager;

// What the localisation component reaches on a language change: the home-screen manager's
// OnChangeLanguage, as long as the manager lives.
class HomeLanguageScreens final : public LanguageScreens {
public:
    explicit HomeLanguageScreens(UIManager& manager);
    void OnLanguage() override;

private:
    engine::core::Ref<UIManager> manager;
};

}  // namespace GameMain
