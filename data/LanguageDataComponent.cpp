/*
 * Keeps the localisation rows by key and picks each text by the current language. Awake fills the
 * table only; SetLanguage is a separate call that takes the language from the settings or the
 * device, and curLanguage is English before that. OnChangeLanguage switches the language, stores
 * it, has the screens re-read and then fires the event. GetLocalization looks at curLanguage on
 * every call, so a text fetched earlier has to be asked for again after a change.
 */
#include "data/LanguageDataComponent.h"

#include <optional>

#include "app/Dbg.h"
#include "app/LangChangeEventArg.h"
#include "data/LanguageScreens.h"
#include "data/PlayerSettingComponent.h"
#include "data/XlsxJsonStructureLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/framework/EventComponent.h"
#include "platform/PlatformController.h"

using engine::framework::ComponentRegistry;

LanguageDataComponent::LanguageDataComponent() = default;
LanguageDataComponent::~LanguageDataComponent() = default;

void LanguageDataComponent::Awake() {
    FrameworkComponent::Awake();
    OnLanguageDataComponent();
}

Language LanguageDataComponent::SystemLanguage() {
    const std::string code = PlatformController::Language();
    if (code == "FR") return Language::French;
    if (code == "DE") return Language::German;
    return Language::English;
}

void LanguageDataComponent::OnLanguageDataComponent() {
    std::string error;
    const std::optional<std::vector<XlsxInfo::LanguageInfo>> rows =
        XlsxJsonStructureLoader::Load<XlsxInfo::LanguageInfo>(error);
    if (!rows) {
        engine::core::Log::Error(error);
        return;
    }
    // try_emplace leaves an existing entry alone, so a second load adds new keys but does not
    // update rows already there.
    for (const XlsxInfo::LanguageInfo& row : *rows) LanguageInfoDic.try_emplace(row.Key, row);
}

void LanguageDataComponent::SetLanguage() {
    PlayerSettingComponent* settings = ComponentRegistry::GetComponent<PlayerSettingComponent>();
    // -1 stands in when the settings component is missing and takes the same path as a negative
    // stored value, to the device's language. Zero or more is cast as it stands, so a number
    // without a text column ends in GetLocalization's default case.
    const int stored = settings ? settings->ReadSetting<int>(PlayerSettingEnum::ClientLanguage) : -1;
    if (!settings) engine::core::Log::Error("LanguageDataComponent: the settings component is not there");
    curLanguage = stored < 0 ? SystemLanguage() : static_cast<Language>(stored);
}

void LanguageDataComponent::OnChangeLanguage(Language language) {
    // Set before the screens and listeners are told, since they would otherwise read the old
    // language. Without a settings component the change still holds for this run.
    curLanguage = language;
    if (PlayerSettingComponent* settings = ComponentRegistry::GetComponent<PlayerSettingComponent>())
        settings->SaveSetting(PlayerSettingEnum::ClientLanguage, static_cast<int>(language));
    else
        engine::core::Log::Error("LanguageDataComponent: the settings component is not there; the choice is not kept");
    LanguageScreens::OnLanguageOfShowingScreens();
    if (auto* events = ComponentRegistry::GetComponent<engine::framework::EventComponent>())
        events->Fire(engine::core::Ref<LanguageDataComponent>(this), LangChangeEventArg::Create());
    else
        engine::core::Log::Error("LanguageDataComponent: no event component to tell of the new language");
}

std::string LanguageDataComponent::GetLocalization(std::string_view key) const {
    const auto found = LanguageInfoDic.find(key);
    if (found == LanguageInfoDic.end()) {
        Dbg::LogWarningFormat("LanguageInfoDic doesn't contains key:{0}", key);
        return std::string(key);
    }
    const XlsxInfo::LanguageInfo& row = found->second;
    // Starting at English gives the default case a column to return after it logs.
    const std::string* text = &row.English;
    switch (curLanguage) {
        case Language::German: text = &row.German; break;
        case Language::French: text = &row.French; break;
        case Language::English: break;
        default: Dbg::LogErrorFormat("LanguageInfo doesn't have language:{0}", LanguageName(curLanguage)); break;
    }
    if (!text->empty()) return *text;
    return row.English.empty() ? std::string(key) : row.English;
}

// The pointer leads into the map's own entry, so it is good only while that entry and the
// component live.
const XlsxInfo::LanguageInfo* LanguageDataComponent::GetLocalizationConfig(std::string_view key) const {
    const auto found = LanguageInfoDic.find(key);
    return found == LanguageInfoDic.end() ? nullptr : &found->second;
}

std::string LanguageDataComponent::ConvertCashToLanguage(int cashCount, bool) { return std::to_string(cashCount); }
