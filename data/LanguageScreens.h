#pragma once

#include <memory>

// The home side's showing screens, told to re-read their texts when the language changes. The home
// screen manager installs it at start; until then a change reaches no screen and warns once.
class LanguageScreens {
public:
    virtual ~LanguageScreens() = default;
    virtual void OnLanguage() = 0;

    static void Install(std::unique_ptr<LanguageScreens> screens);
    static void Uninstall();
    static void OnLanguageOfShowingScreens();

private:
    static inline std::unique_ptr<LanguageScreens> installed;
    static inline bool warned = false;
};
