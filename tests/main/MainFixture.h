#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/SoundComponent.h"
#include "data/ConfigManager.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerSettingComponent.h"
#include "engine/toolkit/Controller.h"
#include "meta/HomeDecorationManager.h"
#include "meta/MainUI_UIView.h"
#include "tests/screens/ScreensFixture.h"
#include "ui_bindings/GamePackage.h"

namespace main_test {

// The home screens over the shipped resources with the tables the main screen and decoration read,
// the player records started, the sound and the decoration components on the entry object.
class MainTest : public screens_test::ScreensTest {
protected:
    MainTest() {
        std::string error;
        config->decorationGroupConfigDic = ConfigManager::LoadConfig<XlsxInfo::DecorationGroupConfig>(error);
        config->decorationPosConfigDic = ConfigManager::LoadConfig<XlsxInfo::DecorationPosConfig>(error);
        config->mainUIChestRewardsInfoDic = ConfigManager::LoadConfig<XlsxInfo::MainUIChestRewardsInfo>(error);
        config->inPurchaseConfigDic = ConfigManager::LoadConfig<XlsxInfo::InPurchaseConfig>(error);
        entry->AddComponent<SoundComponent>();
        decoration = &entry->AddComponent<HomeDecorationManager>();
        player->InitPlayerData();
    }

    GameMain::MainUI_UIView* OpenMain() { return manager->OpenUI<GameMain::MainUI_UIView>(); }
    // Closed and opened again, so the screen is enabled afresh.
    GameMain::MainUI_UIView* ReopenMain() {
        manager->CloseUI("MainUI_UIView");
        return OpenMain();
    }
    GamePackage::UI_MainUI& Root(GameMain::MainUI_UIView& view) { return *view.GetMain(); }
    GamePackage::UI_MainPageCom& MainPage(GameMain::MainUI_UIView& view) { return *view.GetMain()->m_MainPageCom; }
    int Page(GameMain::MainUI_UIView& view) { return view.GetMain()->m_pageController->selectedIndex(); }
    std::string Stored(PlayerSettingEnum key) { return settings->ReadSetting<std::string>(key); }

    HomeDecorationManager* decoration = nullptr;
};

}  // namespace main_test
