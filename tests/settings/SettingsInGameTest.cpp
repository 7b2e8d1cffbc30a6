/*
 * Runs the whole game from its start to the home screen and on into a level, to check that the
 * settings window opens in both places and keeps taps from the board beneath it. Two UI systems
 * meet here: the settings and home screens belong to one window manager, the play window to
 * another, and the helpers bridge them. The helpers look their object up anew on each call and
 * give null until it is there, so the test can poll them while the app runs.
 */
#include <gtest/gtest.h>

#include "app/GameEntry.h"
#include "app/ProcedureGame.h"
#include "app/UIFrameWork/UIManager.h"
#include "app/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ugui/Button.h"
#include "engine/ugui/RectUtility.h"
#include "engine/ugui/Screen.h"
#include "meta/MainUI_UIView.h"
#include "meta/SettingWin_UIView.h"
#include "play/Cell.h"
#include "play/GameWindow.h"
#include "tests/entry/EntryFixture.h"
#include "ui_bindings/GamePackage.h"

namespace entry_testing {
namespace {

using GameMain::SettingWin_UIView;

UIFrameWork::UIManager* Windows() { return engine::core::GameObject::FindObjectOfType<UIFrameWork::UIManager>(); }

GameWindow* PlayWindow() {
    // The window counts only while its state is Show. The manager itself may not exist yet, so it
    // is checked before it is asked.
    UIFrameWork::UIBaseWindow* window = Windows() ? Windows()->GetWindow(GameWindow::Name) : nullptr;
    return window && window->DisplayState() == UIFrameWork::DisplayState::Show ? dynamic_cast<GameWindow*>(window) : nullptr;
}

SettingWin_UIView* ShowingSettings() { return GameEntry::UIManager()->GetShowingUI<SettingWin_UIView>(); }

// The design-space point over a play-canvas object.
engine::core::Vector2 DesignPointOf(const engine::core::Transform& transform) {
    // Two conversions are needed: the UI camera takes the world position to the screen, and the
    // screen's own mapping takes that to the design space in which taps are given.
    const engine::core::Vector2 screen = engine::ugui::RectUtility::WorldToScreen(Windows()->UICamera(), transform.position());
    return engine::ugui::Screen::ToDesign().Apply(screen);
}

Cell* SettledTile(GameWindow& window) {
    // A tile is settled when it takes input, is active and has reached its target position. One
    // still moving could be elsewhere by the time a tap lands. Empty entries are skipped.
    for (const auto& cell : window.m_Cells)
        if (cell && cell->Interactable() && cell->gameObject().activeInHierarchy() &&
            cell->RectTransform().localPosition() == cell->TargetPosition())
            return cell.Get();
    return nullptr;
}

using SettingsInGame = EntryTest;

// The window opens from the home screen and over the board; while it shows, a tap where a tile lies
// reaches the window, not the tile.
TEST_F(SettingsInGame, OpensFromHomeAndOverTheBoardWhichItShields) {
    ASSERT_TRUE(RunToMain());
    App().StepSeconds(1);
    auto* main = dynamic_cast<GameMain::MainUI_UIView*>(GameEntry::UIManager()->GetShowingUI("MainUI_UIView"));
    ASSERT_NE(main, nullptr);
    auto& settingButton = *main->GetMain()->m_SettingBtn;
    App().Tap(settingButton.LocalToGlobal(settingButton.size() * 0.5f));
    ASSERT_TRUE(App().RunUntil([] { return ShowingSettings() != nullptr; }, 2));
    App().StepSeconds(1);
    auto& close = *ShowingSettings()->settingWin()->m_SettingCom->m_close;
    App().Tap(close.LocalToGlobal(close.size() * 0.5f));
    ASSERT_TRUE(App().RunUntil([] { return ShowingSettings() == nullptr; }, 3));

    auto& page = *main->GetMain()->m_MainPageCom;
    // The page has two level buttons, so the one that is shown is tapped.
    auto& level = page.m_LevelBtn->IsShown() ? *page.m_LevelBtn : *page.m_LevelBtnLow;
    App().Tap(level.LocalToGlobal(level.size() * 0.5f));
    // This wait must succeed before the next one, which dereferences the play window without a
    // check.
    ASSERT_TRUE(App().RunUntil([] { return Current<ProcedureGame>() != nullptr && PlayWindow() != nullptr; }, 10));
    ASSERT_TRUE(App().RunUntil([] { return SettledTile(*PlayWindow()) != nullptr; }, 10));
    App().StepSeconds(1);
    GameWindow& window = *PlayWindow();

    App().Tap(DesignPointOf(window.btnSetting->transform()));
    ASSERT_TRUE(App().RunUntil([] { return ShowingSettings() != nullptr; }, 2));
    App().StepSeconds(1);
    // Chosen while the settings show, so the tile is known to be ready for input and only the
    // window can stop the tap.
    Cell* tile = SettledTile(window);
    ASSERT_NE(tile, nullptr);
    const engine::core::Vector2 atTile = DesignPointOf(tile->RectTransform());
    App().Tap(atTile);
    // Gives a pick time to show up; an emptiness check made at once could pass too early.
    App().StepFrames(5);
    EXPECT_TRUE(window.resultCells.empty()) << "the tile under the window was picked";

    // The same point picks the tile once the window has gone: the tap above did land on a tile.
    GameEntry::UIManager()->CloseUI<SettingWin_UIView>();
    App().StepFrames(2);
    App().Tap(atTile);
    // The pick may take a few frames, so it is waited for here and not read straight after the
    // tap.
    EXPECT_TRUE(App().RunUntil([&] { return !window.resultCells.empty(); }, 2));
}

}  // namespace
}  // namespace entry_testing
