/*
 * Drives the toast, the tips window, the loading screen and the scene-change overlay, and checks
 * their timing, reuse and closing. Each screen has its own fixture on ScreensTest. A test opens
 * the screen through manager or ToastScreen, moves app on by seconds or frames, and reads widgets,
 * transitions and logs. Where the length of an animation is not fixed by the test it waits with
 * RunUntil and a time limit; where the timing itself matters it takes exact steps and compares.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/LevelGameEventArg.h"
#include "app/LoadingScreen.h"
#include "app/SceneChangeScreen.h"
#include "app/ToastScreen.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/List.h"
#include "engine/toolkit/Package.h"
#include "engine/toolkit/ProgressBar.h"
#include "engine/toolkit/TextField.h"
#include "engine/toolkit/Transition.h"
#include "meta/ChangeSceneUI_UIView.h"
#include "meta/LoadingUI_UIView.h"
#include "meta/TipUI_UIView.h"
#include "meta/TipsWin_UIView.h"
#include "play/GameData.h"
#include "tests/screens/ScreensFixture.h"
#include "ui_bindings/GamePackage.h"
#include "ui_bindings/LoadingPackage.h"

namespace {

using engine::core::LogLevel;
using GameMain::ChangeSceneUI_UIView;
using GameMain::LoadingUI_UIView;
using GameMain::TipsWin_UIView;
using GameMain::TipUI_UIView;

class Toast : public screens_test::ScreensTest {
protected:
    // Null as long as no toast view is showing. Items() uses the result unchecked, so a tip has to
    // come first.
    TipUI_UIView* Screen() { return manager->GetShowingUI<TipUI_UIView>(); }
    int Items() { return Screen()->tipUI()->m_List->numItems(); }
};

TEST_F(Toast, BusyLinesGetNewItemsAndEndedOnesAreReusedLastFirst) {
    // The gaps of 0.3 seconds stagger the three lines: each is still busy when the next text
    // arrives, yet the first can end while the other two play.
    ToastScreen::Tip("one");
    app.StepSeconds(0.3);
    ToastScreen::Tip("two");
    app.StepSeconds(0.3);
    ToastScreen::Tip("three");
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(Screen()->CacheUI);
    EXPECT_EQ(Items(), 3);
    ASSERT_EQ(Screen()->pools.size(), 3u);

    // The first has ended, the other two still play.
    ASSERT_TRUE(app.RunUntil([&] { return !Screen()->pools[0].Using(); }, 5));
    EXPECT_TRUE(Screen()->pools[1].Using());
    // Entry 0 is the one idle line, so it takes the text and the list stays at three items.
    ToastScreen::Tip("four");
    EXPECT_EQ(Items(), 3);
    EXPECT_EQ(Screen()->pools[0].itemCom->m_TipContent1->text(), "four");

    // All idle: the last in creation order is taken.
    ASSERT_TRUE(app.RunUntil([&] {
        for (const auto& entry : Screen()->pools)
            if (entry.Using()) return false;
        return true;
    }, 5));
    // With three idle lines the choice falls on index 2, not on the first free one.
    ToastScreen::Tip("five");
    EXPECT_EQ(Items(), 3);
    EXPECT_EQ(Screen()->pools[2].itemCom->m_TipContent1->text(), "five");
}

TEST_F(Toast, TextsFromSevenHundredFiftyWideUseBothFields) {
    ToastScreen::Tip("short");
    TipUI_UIView::TipTextEntity& line = Screen()->pools.at(0);
    EXPECT_EQ(line.itemCom->m_mode->selectedIndex(), 0);
    struct Case {
        float width;
        int mode;
    };
    // 749 and 750 lie on either side of the limit, and the second 749 shows a reused line going
    // back to mode 0.
    for (const Case c : {Case{749, 0}, Case{750, 1}, Case{749, 0}}) {
        // A tip sent while the line is busy would get a new entry, and the checks on line would
        // look at the wrong one.
        ASSERT_TRUE(app.RunUntil([&] { return !line.Using(); }, 5));
        engine::toolkit::TextField& first = *line.itemCom->m_TipContent1;
        // Auto-size is turned off so that the width set here holds whatever the text.
        first.SetAutoSize(engine::toolkit::AutoSize::None);
        first.SetWidth(c.width);
        // The round with 750 leaves its text here, so the field is emptied to show that mode 0
        // does not write it.
        line.itemCom->m_TipContent2->SetText("");
        const std::string text = "width " + std::to_string(static_cast<int>(c.width));
        ToastScreen::Tip(text);
        EXPECT_EQ(Screen()->pools.size(), 1u);
        EXPECT_EQ(line.itemCom->m_mode->selectedIndex(), c.mode) << c.width;
        EXPECT_EQ(line.itemCom->m_TipContent1->text(), text);
        EXPECT_EQ(line.itemCom->m_TipContent2->text(), c.mode == 1 ? text : "") << c.width;
    }
}

TEST_F(Toast, StaysThroughClearAll) {
    ToastScreen::Tip("kept");
    // This second screen shows that ClearAll did close something while the toast stayed.
    manager->OpenUI("WaitUI_UIView");
    manager->ClearAll();
    EXPECT_NE(Screen(), nullptr);
    EXPECT_EQ(manager->GetShowingUI("WaitUI_UIView"), nullptr);
}

class ToastWithoutGamePackage : public screens_test::ScreensTest {
protected:
    ToastWithoutGamePackage() : ScreensTest(false) {}
};

TEST_F(ToastWithoutGamePackage, LogsTheTextAndShowsNothing) {
    ToastScreen::Tip("too early");
    EXPECT_EQ(LogCount(LogLevel::Error, "too early"), 1);
    EXPECT_EQ(manager->GetShowingUI<TipUI_UIView>(), nullptr);
}

class TipsWindow : public screens_test::ScreensTest {};

TEST_F(TipsWindow, TheLevelButtonStartsTheCurrentLevelAndStays) {
    settings->SaveSetting(PlayerSettingEnum::LevelId, 7);
    // Starts as true, so that the false checked below shows the tap clearing it.
    GameData::IsDaily = true;
    std::vector<int> started;
    // Collecting the ids in a list catches both a wrong level and a second event. The cast relies
    // on the subscription being for this event id.
    events->Subscribe(LevelGameEventArg::EventId(), [&](const std::any&, const engine::framework::GameEventArgs& e) {
        started.push_back(static_cast<const LevelGameEventArg&>(e).levelId);
    });
    TipsWin_UIView* window = manager->OpenUI<TipsWin_UIView>();
    ASSERT_NE(window, nullptr);
    // Twice: the handlers stay single.
    manager->OpenUI<TipsWin_UIView>();
    auto& level = *window->tipsWin()->m_MainCom->m_levelBtn;
    EXPECT_NE(level.title().find('7'), std::string::npos) << level.title();
    app.StepSeconds(1);
    app.Tap(level.LocalToGlobal(level.size() * 0.5f));
    app.StepFrames(2);
    EXPECT_EQ(started, std::vector<int>{7});
    EXPECT_FALSE(GameData::IsDaily);
    EXPECT_EQ(LogCount(LogLevel::Info, "eventName is: click_fur_level"), 1);
    EXPECT_NE(manager->GetShowingUI<TipsWin_UIView>(), nullptr);
}

TEST_F(TipsWindow, TheCloseButtonClosesIt) {
    TipsWin_UIView* window = manager->OpenUI<TipsWin_UIView>();
    ASSERT_NE(window, nullptr);
    app.StepSeconds(1);
    auto& close = *window->tipsWin()->m_MainCom->m_closeButton;
    app.Tap(close.LocalToGlobal(close.size() * 0.5f));
    EXPECT_TRUE(app.RunUntil([&] { return window->Disposed(); }, 3));
}

class Loading : public screens_test::ScreensTest {
protected:
    // The cast gives null if the class registered under the name is no LoadingScreen.
    LoadingScreen* Open() { return dynamic_cast<LoadingScreen*>(manager->OpenUI(LoadingScreen::ClassName)); }
    // The value shown at this moment, which trails the target while the bar moves.
    float Bar() { return manager->GetUI<LoadingUI_UIView>()->loadingUI()->m_Progress->value(); }
};

TEST_F(Loading, TheBarMovesInAThirdOfASecondAndStartsAtZeroEachShow) {
    LoadingScreen* loading = Open();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(Bar(), 0);
    loading->SetProgress(60);
    app.StepSeconds(0.1);
    EXPECT_GT(Bar(), 0);
    EXPECT_LT(Bar(), 60);
    // 0.1 + 0.25 = 0.35 seconds, just past the third of a second that the move takes.
    app.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(Bar(), 60);
    // Setting the same target again must not restart the bar. It is read after each frame, since
    // one check at the end would miss a dip.
    loading->SetProgress(60);
    for (int frame = 0; frame < 10; ++frame) {
        app.StepFrames(1);
        EXPECT_FLOAT_EQ(Bar(), 60);
    }
    // Hidden and not closed, so the next showing has to clear the old 60 itself.
    manager->HideUI(LoadingScreen::ClassName);
    Open();
    EXPECT_EQ(Bar(), 0);
}

TEST_F(Loading, LateClosePlaysItsEndingThenCloses) {
    LoadingScreen* loading = Open();
    ASSERT_NE(loading, nullptr);
    auto* view = manager->GetUI<LoadingUI_UIView>();
    loading->LateClose();
    EXPECT_TRUE(view->loadingUI()->m_LateClose->playing());
    // LateClose returns with the view still alive; it is disposed of after its ending has played.
    EXPECT_FALSE(view->Disposed());
    EXPECT_TRUE(app.RunUntil([&] { return view->Disposed(); }, 5));
}

class Overlay : public screens_test::ScreensTest {
protected:
    // Runs after the base constructor has set 1080 x 1920, so this taller size is in force when
    // Open() builds the grid.
    Overlay() { engine::ugui::Screen::SetSize(1080, 2340); }
    ChangeSceneUI_UIView* Open() { return manager->OpenUI<ChangeSceneUI_UIView>(); }
};

TEST_F(Overlay, BuildsTheFlowerGridOverTheScreen) {
    ChangeSceneUI_UIView* overlay = Open();
    ASSERT_NE(overlay, nullptr);
    GamePackage::UI_ChangeSceneUI& root = *overlay->changeSceneUI();
    // Keys are row and column. Rows lie 1000 apart from y = 500 on; the outer rows have flowers at
    // x = 0 and 1000, the middle one is shifted by half a step and has three, from -500 to 1500.
    const std::map<ChangeSceneUI_UIView::FlowerKey, engine::core::Vector2> expected{
        {{0, 0}, {0, 500}},     {{0, 1}, {1000, 500}},  {{1, 0}, {-500, 1500}}, {{1, 1}, {500, 1500}},
        {{1, 2}, {1500, 1500}}, {{2, 0}, {0, 2500}},    {{2, 1}, {1000, 2500}}};
    // With equal sizes, finding each expected key below also rules out extra flowers.
    ASSERT_EQ(overlay->flowerComs.size(), expected.size());
    int built = 0;
    for (const auto& [key, place] : expected) {
        ASSERT_TRUE(overlay->flowerComs.contains(key));
        const engine::toolkit::Component& flower = *overlay->flowerComs.at(key);
        EXPECT_EQ(flower.position(), place);
        // With the pivot at 0.5 as anchor, the position is the flower's centre, so one at x = 0
        // hangs half over the edge.
        EXPECT_TRUE(flower.pivotAsAnchor());
        EXPECT_EQ(flower.pivot(), engine::core::Vector2(0.5f, 0.5f));
        ++built;
    }
    // Kinds 1, 2, 3, 4, 1, ... row by row.
    const std::vector<ChangeSceneUI_UIView::FlowerKey> order{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}};
    // The kind follows the running index, not the column: {1, 2} is i = 4 and gets FlowerCom1, {2,
    // 1} is i = 6 and gets FlowerCom3.
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(overlay->flowerComs.at(order[i])->resourceUrl(),
                  engine::toolkit::Package::ItemAddress("GamePackage", "FlowerCom" + std::to_string(i % 4 + 1)));
    // Below the root's last two children, the label and the last cover.
    EXPECT_EQ(&root.GetChildAt(root.numChildren() - 1), root.m_Tip.Get());
    EXPECT_EQ(&root.GetChildAt(root.numChildren() - 2), root.m_n0.Get());
    // 2 is the largest row or column index among the keys.
    EXPECT_EQ(overlay->maxTimes, 2);
    EXPECT_EQ(root.m_n0->alpha(), 0);
    EXPECT_EQ(root.m_Tip->alpha(), 0);
    EXPECT_TRUE(overlay->bgTrans()->playing());
}

TEST_F(Overlay, FlowersOpenShellByShellAndTheCoversFadeIn) {
    ChangeSceneUI_UIView* overlay = Open();
    ASSERT_NE(overlay, nullptr);
    // Flowers open 0.5 / 7 seconds apart, which is 20 of these frames, so the openings fall on
    // frame boundaries.
    const double frame = 1.0 / 280;
    std::vector<std::pair<ChangeSceneUI_UIView::FlowerKey, double>> opened;
    double now = 0;
    // Notes a flower the first time its transition is seen playing and skips it later, so opened
    // keeps both the order and the start times.
    auto note = [&] {
        for (const auto& [key, flower] : overlay->flowerComs) {
            const bool seen = std::any_of(opened.begin(), opened.end(), [&](const auto& o) { return o.first == key; });
            if (!seen && flower->GetTransition("Open")->playing()) opened.emplace_back(key, now);
        }
    };
    // Called before any step, because the first flower opens at time 0.
    note();
    GamePackage::UI_ChangeSceneUI& root = *overlay->changeSceneUI();
    EXPECT_EQ(root.m_n3->alpha(), 0);
    while (now < 0.7) {
        app.StepFrame(frame);
        now += frame;
        note();
        // The cover must stay unseen for the first 0.2 seconds, although flowers are opening
        // already.
        if (now < 0.2) {
            EXPECT_EQ(root.m_n3->alpha(), 0);
        }
    }
    EXPECT_FLOAT_EQ(root.m_n3->alpha(), 1);
    EXPECT_FLOAT_EQ(root.m_n4->alpha(), 1);
    // A shell is the larger of row and column: 0 holds {0, 0}, 1 holds {1, 0}, {0, 1} and {1, 1},
    // and 2 the last three.
    const std::vector<ChangeSceneUI_UIView::FlowerKey> order{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}, {1, 2}};
    ASSERT_EQ(opened.size(), order.size());
    const double step = 0.5 / 7;
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(opened[i].first, order[i]) << i;
        // The last flower, i = 6, is due at 6 * 0.5 / 7, about 0.429 seconds, and may be off by
        // two frames, about 0.007.
        EXPECT_NEAR(opened[i].second, step * static_cast<double>(i), 2 * frame) << i;
    }
}

TEST_F(Overlay, ExitWaitsForTheEntryThenRunsTheActionOnceAndCloses) {
    ChangeSceneUI_UIView* overlay = Open();
    ASSERT_NE(overlay, nullptr);
    int ran = 0;
    SceneChangeScreen& scene = *overlay;
    scene.OnExit([&] { ++ran; });
    // Has to be ignored: if it replaced the first action ran would end at 10, and if both ran, at
    // 11.
    scene.OnExit([&] { ran += 10; });
    const engine::core::Ref<GamePackage::UI_ChangeSceneUI> root(overlay->changeSceneUI());
    // While the entry plays, the exit that is already asked for must not change the picture.
    while (overlay->bgTrans() && overlay->bgTrans()->playing()) {
        EXPECT_EQ(root->m_n3->visible() && overlay->flowerComs.at({0, 0})->visible(), true);
        app.StepFrames(1);
    }
    // The next poll hides the flowers.
    app.StepSeconds(0.15);
    for (const auto& [key, flower] : overlay->flowerComs) EXPECT_FALSE(flower->visible());
    EXPECT_EQ(root->m_n3->alpha(), 0);
    EXPECT_EQ(ran, 0);
    // Hiding the flowers, the closing transition and the action follow one another, and each is
    // checked before the next has begun.
    EXPECT_FALSE(root->m_ChangeEnd->playing());
    EXPECT_TRUE(app.RunUntil([&] { return root->m_ChangeEnd->playing(); }, 1));
    EXPECT_EQ(ran, 0);
    // Waiting ends as soon as the action has run, so the check on manager shows that the overlay
    // is no longer showing by then.
    EXPECT_TRUE(app.RunUntil([&] { return ran > 0; }, 1));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(manager->GetShowingUI<ChangeSceneUI_UIView>(), nullptr);
    app.StepSeconds(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(Overlay, NoActionStillCloses) {
    ChangeSceneUI_UIView* overlay = Open();
    ASSERT_NE(overlay, nullptr);
    // An empty action has to be passed over, and the overlay must still close by itself.
    overlay->OnExit({});
    EXPECT_TRUE(app.RunUntil([&] { return overlay->Disposed(); }, 3));
}

TEST_F(Overlay, TheTipOfTheDayWrapsAroundTheRowsInTheCurrentLanguage) {
    const auto& tips = *config->changeSceneTipDic;
    const int count = static_cast<int>(tips.size());
    // The cases with index 2 need a second row.
    ASSERT_GT(count, 1);
    struct Case {
        int index;
        int row;
        Language language;
    };
    // Rows are numbered from 1 and the index wraps at both ends: with 5 rows, index 0 gives row 5
    // and index 6 gives row 1.
    for (const Case c : {Case{0, count, Language::English}, Case{count + 1, 1, Language::English},
                         Case{2, 2, Language::German}, Case{2, 2, Language::French}}) {
        settings->SaveSetting(PlayerSettingEnum::SceneTipIdx, c.index);
        language->curLanguage = c.language;
        ChangeSceneUI_UIView* overlay = Open();
        ASSERT_NE(overlay, nullptr);
        // curLanguage was set directly on the component, so the overlay is told to read its text
        // again.
        overlay->OnLanguage();
        const XlsxInfo::ChangeSceneTip& row = *tips.Find(c.row);
        const std::string& key = c.language == Language::German   ? row.tipGerman
                                 : c.language == Language::French ? row.tipFrench
                                                                  : row.tipEnglish;
        EXPECT_EQ(overlay->changeSceneUI()->m_Tip->text(), language->GetLocalization(key)) << c.index;
        // Closed so that the next round opens the overlay afresh with its own index.
        manager->CloseUI<ChangeSceneUI_UIView>();
    }
}

TEST_F(Overlay, NoTipRowsLeaveTheTipEmpty) {
    config->changeSceneTipDic.reset();
    ChangeSceneUI_UIView* overlay = Open();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->changeSceneUI()->m_Tip->text(), "");
    // A lower bound, so the test does not fix how often the tip is looked up.
    EXPECT_GE(LogCount(LogLevel::Error, "no scene-change tips"), 1);
}

}  // namespace
