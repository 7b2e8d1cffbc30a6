/*
 * Connects the settings window's switches, links and language list to the services behind them.
 * Awake reads the web addresses, wires the controls by key and copies the current settings into
 * the switches. After that each click handler reads the state of its control, traces an event
 * where there is one and passes the value on to the service. OnLanguage rewrites the texts and
 * rebuilds the language list, whose item order is what lets ClickItem turn a selected index back
 * into a language.
 */
#include "meta/SettingWin_UIView.h"

#include <cstddef>
#include <string>

#include "app/GameUtils.h"
#include "app/SoundComponent.h"
#include "app/UIViewRegistration.h"
#include "data/Language.h"
#include "data/LanguageDataComponent.h"
#include "data/XlsxInfo/LanguageInfo.h"
#include "engine/core/Log.h"
#include "engine/core/WebPage.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/List.h"
#include "engine/toolkit/Loader.h"
#include "engine/toolkit/TextField.h"
#include "platform/AnalysisController.h"
#include "platform/InAppPurchaseController.h"
#include "platform/PlatformController.h"
#include "ui_bindings/GamePackage.h"

using engine::core::Log;
using engine::framework::ComponentRegistry;

namespace GameMain {

namespace {

constexpr const char* Package = "GamePackage";

// The column of a language in a localisation row; null for a language the table has no column for.
const std::string* Column(const XlsxInfo::LanguageInfo& row, Language language) {
    // A language without a case here gets null, and its list item is then given neither flag nor
    // name. Adding a language therefore takes a case here as well as a column in the table.
    switch (language) {
        case Language::English: return &row.English;
        case Language::French: return &row.French;
        case Language::German: return &row.German;
        default: return nullptr;
    }
}

// Folds an empty root and a missing body into one null, so callers need a single test.
GamePackage::UI_SettingCom* Body(const engine::core::Ref<GamePackage::UI_SettingWin>& root) {
    return root ? root->m_SettingCom.Get() : nullptr;
}

}  // namespace

void SettingWin_UIView::Register() { static const UIViewRegistration<SettingWin_UIView> registration; }

void SettingWin_UIView::Awake(const std::any&) {
    root = dynamic_cast<GamePackage::UI_SettingWin*>(GetRootGcom());
    // Read before the body is checked and kept for the life of the view; the two link handlers use
    // this copy and do not load the record again.
    pages = SettingPages::Read();
    GamePackage::UI_SettingCom* body = Body(root);
    if (!body) {
        Log::Error("SettingWin_UIView: the root lacks its body");
        return;
    }
    const engine::core::Ref<SettingWin_UIView> self(this);
    // Takes the general Element type because the controls differ, and casts each one to Button. A
    // control that is missing or of another type is logged under its key and skipped, and the
    // remaining ones are still wired.
    const auto wire = [&self](engine::toolkit::Element* button, const char* key, void (SettingWin_UIView::*handler)()) {
        auto* clickable = dynamic_cast<engine::toolkit::Button*>(button);
        if (!clickable) {
            Log::Error(std::string("SettingWin_UIView: no button for ") + key);
            return;
        }
        // The Ref and the member pointer are captured by value, because the locals they come from
        // are gone when the click arrives.
        clickable->onClick.Add(key, [self, handler] {
            if (self) (self.Get()->*handler)();
        });
    };
    wire(body->m_musicBtn.Get(), "SettingWin.Music", &SettingWin_UIView::Music);
    wire(body->m_soundBtn.Get(), "SettingWin.Sound", &SettingWin_UIView::Sound);
    wire(body->m_vibrationBtn.Get(), "SettingWin.Vibration", &SettingWin_UIView::Vibration);
    wire(body->m_close.Get(), "SettingWin.Close", &SettingWin_UIView::Close);
    wire(body->m_privacyPolicy.Get(), "SettingWin.Privacy", &SettingWin_UIView::PrivacyPolicy);
    wire(body->m_termOfService.Get(), "SettingWin.Terms", &SettingWin_UIView::TermOfService);
    wire(body->m_recoveryBtn.Get(), "SettingWin.Recovery", &SettingWin_UIView::OnRecovery);
    // The list reports clicks on its items through its own event, so it cannot go through wire,
    // which handles only buttons.
    if (body->m_n33)
        body->m_n33->onItemClick.Add("SettingWin.Language", [self] {
            if (self) self->ClickItem();
        });
    InitialShow();
    if (body->m_platform) body->m_platform->SetSelectedIndex(1);
}

// Copies the stored settings into the three switches. Awake calls it after the wiring; from then
// on the handlers take the switches themselves as the source.
void SettingWin_UIView::InitialShow() {
    GamePackage::UI_SettingCom* body = Body(root);
    if (!body) return;
    auto* sound = ComponentRegistry::GetComponent<SoundComponent>();
    // Without a sound service, music and sound are shown as on; the vibration switch has no such
    // fallback, as its state comes from a static call.
    if (body->m_musicBtn) body->m_musicBtn->SetSelected(sound ? sound->IsMusicOn() : true);
    if (body->m_soundBtn) body->m_soundBtn->SetSelected(sound ? sound->IsSoundOn() : true);
    if (body->m_vibrationBtn) body->m_vibrationBtn->SetSelected(PlatformController::IsVibrator());
}

void SettingWin_UIView::OnEnable() { AnalysisController::TraceEventWithLevel("click_settings"); }

void SettingWin_UIView::OnLanguage() {
    GamePackage::UI_SettingCom* body = Body(root);
    if (!body) return;
    GameUtils::SetLang(body->m_Title.Get(), Package);
    GameUtils::SetLang(body->m_MusicTxt.Get(), Package);
    GameUtils::SetLang(body->m_SoundTxt.Get(), Package);
    GameUtils::SetLang(body->m_VibrationTxt.Get(), Package);
    GameUtils::SetLang(body->m_privacyPolicy.Get(), Package);
    GameUtils::SetLang(body->m_termOfService.Get(), Package);
    GameUtils::SetLang(body->m_recoveryBtn.Get(), Package);
    // Each of the three switches carries two texts of its own, which are localised apart from the
    // caption beside it.
    for (GamePackage::UI_SlideBtn* slide : {body->m_musicBtn.Get(), body->m_soundBtn.Get(), body->m_vibrationBtn.Get()}) {
        if (!slide) continue;
        GameUtils::SetLang(slide->m_n2.Get(), Package);
        GameUtils::SetLang(slide->m_n4.Get(), Package);
    }
    if (body->m_langBtn) {
        GameUtils::SetLang(body->m_langBtn.Get(), Package);
        GameUtils::SetLang(body->m_langBtn->m_Lang.Get(), Package);
    }
    if (body->m_TitleLang) body->m_TitleLang->SetText(GetLang(LanguageTitleKey));
    // The list comes last and is rebuilt whole, so its selection matches the language now in
    // force.
    RebuildLanguageList();
}

void SettingWin_UIView::RebuildLanguageList() {
    GamePackage::UI_SettingCom* body = Body(root);
    engine::toolkit::List* list = body ? body->m_n33.Get() : nullptr;
    const auto* language = ComponentRegistry::GetComponent<LanguageDataComponent>();
    if (!list || !language) {
        Log::Error("SettingWin_UIView: no language list or no language service");
        return;
    }
    // Old items go back to the pool first. Without this each language change would add a second
    // set after the first and break the match between item index and LanguageList.
    list->ReturnAllToPool();
    // Both rows hold one column per language: one gives the flag pictures, the other the names.
    const XlsxInfo::LanguageInfo* flags = language->GetLocalizationConfig(FlagRowKey);
    const XlsxInfo::LanguageInfo* names = language->GetLocalizationConfig(NameRowKey);
    // A missing row is logged but does not stop the build; the items then appear without the part
    // that row supplies. If both are missing, the message names the flag row.
    if (!flags || !names)
        Log::Error(std::string("SettingWin_UIView: the localisation table lacks the row ") + (flags ? NameRowKey : FlagRowKey));
    // Stays -1, meaning no selection, if the current language is not in LanguageList.
    int selected = -1;
    // Item i must stand for LanguageList[i], since ClickItem relies on it. Skipping an entry here
    // would make a click choose the wrong language.
    for (std::size_t index = 0; index < language->LanguageList.size(); ++index) {
        const Language entry = language->LanguageList[index];
        auto* item = dynamic_cast<GamePackage::UI_SettingLangButton*>(list->AddItemFromPool());
        if (!item) {
            Log::Error("SettingWin_UIView: the language list cannot make its item");
            return;
        }
        // The column is that of the entry, not of the current language, so each item shows its own
        // flag and name whatever language is in use.
        if (const std::string* flag = flags ? Column(*flags, entry) : nullptr; flag && item->m_icon)
            item->m_icon->SetUrl(GetItemUrl(*flag));
        if (const std::string* name = names ? Column(*names, entry) : nullptr; name && item->m_MusicTxt)
            item->m_MusicTxt->SetText(*name);
        if (entry == language->CurLanguage()) selected = static_cast<int>(index);
    }
    // Set after the loop, when the item with this index surely exists.
    list->SetSelectedIndex(selected);
}

void SettingWin_UIView::ClickItem() {
    GamePackage::UI_SettingCom* body = Body(root);
    auto* language = ComponentRegistry::GetComponent<LanguageDataComponent>();
    if (!body || !body->m_n33 || !language) return;
    const int index = body->m_n33->selectedIndex();
    // With three languages only 0 to 2 pass. The negative test comes first so that the cast to an
    // unsigned type sees no -1.
    if (index < 0 || static_cast<std::size_t>(index) >= language->LanguageList.size()) return;
    const Language chosen = language->LanguageList[static_cast<std::size_t>(index)];
    // Choosing the language already in use does nothing, which spares a needless change.
    if (chosen != language->CurLanguage()) language->OnChangeLanguage(chosen);
}

void SettingWin_UIView::Music() {
    GamePackage::UI_SettingCom* body = Body(root);
    if (!body || !body->m_musicBtn) return;
    // The switch's state is taken as the wanted setting, and nothing is toggled here. A selected
    // switch sends "open_music" and then IsMusicOn(true); the overload without an argument, used
    // in InitialShow, reads the setting instead.
    const bool on = body->m_musicBtn->selected();
    AnalysisController::TraceEventWithLevel(on ? "open_music" : "close_music");
    if (auto* sound = ComponentRegistry::GetComponent<SoundComponent>())
        sound->IsMusicOn(on);
    else
        Log::Error("SettingWin_UIView: no sound service to switch the music");
}

void SettingWin_UIView::Sound() {
    GamePackage::UI_SettingCom* body = Body(root);
    if (!body || !body->m_soundBtn) return;
    const bool on = body->m_soundBtn->selected();
    // The analytics events say "voice" for what the rest of the code calls sound. The event is
    // sent even if no sound service is there to take the setting.
    AnalysisController::TraceEventWithLevel(on ? "open_voice" : "close_voice");
    if (auto* sound = ComponentRegistry::GetComponent<SoundComponent>())
        sound->IsSoundOn(on);
    else
        Log::Error("SettingWin_UIView: no sound service to switch the sounds");
}

void SettingWin_UIView::Vibration() {
    GamePackage::UI_SettingCom* body = Body(root);
    if (!body || !body->m_vibrationBtn) return;
    const bool on = body->m_vibrationBtn->selected();
    AnalysisController::TraceEventWithLevel(on ? "open_vibration" : "close_vibration");
    // Goes to a static function, so unlike music and sound there is no service to look up or find
    // missing.
    PlatformController::SetIsVibrator(on);
}

void SettingWin_UIView::PrivacyPolicy() {
    AnalysisController::TraceEventWithLevel("click_privady");
    // The second argument only completes the warning in OpenPage; it plays no part in choosing the
    // page.
    OpenPage(pages.PrivacyPolicyUrl, "privacy-policy");
}

void SettingWin_UIView::TermOfService() {
    AnalysisController::TraceEventWithLevel("click_term");
    OpenPage(pages.TermsOfServiceUrl, "terms-of-use");
}

// An empty address is a normal state for a build that sets no page, so it gives a warning and not
// an error. Both callers trace the click first, so it is counted whether or not a page opens.
void SettingWin_UIView::OpenPage(const std::string& url, const char* what) {
    if (url.empty()) {
        Log::Warning(std::string("SettingWin_UIView: this build sets no ") + what + " page");
        return;
    }
    engine::core::WebPage::Open(url);
}

// Only starts the restore; no result comes back to this window.
void SettingWin_UIView::OnRecovery() { InAppPurchaseController::Restore(); }

}  // namespace GameMain
