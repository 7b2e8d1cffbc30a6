#pragma once

#include <any>
#include <string>

#include "app/BaseUIView.h"
#include "engine/core/Ref.h"
#include "meta/SettingPages.h"

namespace GamePackage {
class UI_SettingWin;
}

namespace GameMain {

// The settings window: music, sound and vibration switches, the language list, the two web pages
// of the build and the restore of earlier purchases.
class SettingWin_UIView final : public BaseUIView {
public:
    static constexpr const char* FlagRowKey = "国旗";
    static constexpr const char* NameRowKey = "语言名字";
    static constexpr const char* LanguageTitleKey = "语言标题";

    static void Register();

    void Awake(const std::any& pramData) override;
    void OnEnable() override;
    void OnDisable() override {}
    void OnLanguage() override;

    void InitialShow();
    void ClickItem();
    void Music();
    void Sound();
    void Vibration();
    void PrivacyPolicy();
    void TermOfService();
    void OnRecovery();

    GamePackage::UI_SettingWin* settingWin() const { return root.Get(); }
    // Read from the build record each time the window wakes.
    const SettingPages& Pages() const { return pages; }

private:
    void RebuildLanguageList();
    static void OpenPage(const std::string& url, const char* what);

    engine::core::Ref<GamePackage::UI_SettingWin> root;
    SettingPages pages;
};

}  // namespace GameMain
