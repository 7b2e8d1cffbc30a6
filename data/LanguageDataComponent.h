#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/Language.h"
#include "data/XlsxInfo/LanguageInfo.h"
#include "engine/framework/FrameworkComponent.h"

// The localisation table, the current language and the player's choice of it: the stored
// ClientLanguage once the player has picked one, else the device's language.
class LanguageDataComponent : public engine::framework::FrameworkComponent {
public:
    LanguageDataComponent();
    ~LanguageDataComponent() override;

    Language curLanguage = Language::English;
    // Offered to the player, in this order.
    const std::vector<Language> LanguageList{Language::English, Language::French, Language::German};
    // By key, the first row of a key kept.
    std::map<std::string, XlsxInfo::LanguageInfo, std::less<>> LanguageInfoDic;

    Language CurLanguage() const { return curLanguage; }
    // French for the device code "FR", German for "DE", else English.
    static Language SystemLanguage();

    // Loads the table; a table that fails is logged and leaves it empty (every key then shows as
    // itself).
    void OnLanguageDataComponent();
    // The stored choice, or the device's language while there is none.
    void SetLanguage();
    // The player's choice: stored, the showing home screens re-read, LangChangeEventArg fired.
    void OnChangeLanguage(Language language);

    // The key's text in the current language; an empty one falls back to English, then to the key.
    // A key without a row warns and answers the key; a language without a column logs an error and
    // reads English.
    std::string GetLocalization(std::string_view key) const;
    // Null when the key has no row.
    const XlsxInfo::LanguageInfo* GetLocalizationConfig(std::string_view key) const;
    // The amount in decimal; withunit changes nothing.
    static std::string ConvertCashToLanguage(int cashCount, bool withunit);

protected:
    void Awake() override;
};
