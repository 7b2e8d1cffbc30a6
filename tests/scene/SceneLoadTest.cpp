/*
 * Loads the play scene through the fixture and checks what its first frames leave behind: the
 * window and popup objects, their references and nesting, the opening slide, the layout at two
 * screen heights, and the build record read from BuildInfo.json. A test first puts its inputs in
 * place (level, screen size, resource file, stale globals), then calls LoadScene, steps frames,
 * and reads results through Manager(), Window() and static state. Inputs must be set before the
 * load, because the scene picks them up while loading or in its first frames. Tests that load more
 * than once unload in between, so every pass starts from a new scene.
 */
#include <fstream>
#include <string>
#include <vector>

#include "app/Dbg.h"
#include "data/LocalizationText.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/ugui/Text.h"
#include "play/GameEnter.h"
#include "play/GameWindowLayout.h"
#include "play/PopupLayouts.h"
#include "tests/scene/SceneFixture.h"

namespace {

using engine::core::GameObject;
using engine::core::LogLevel;
using scene_testing::SceneTest;

// Counts captured lines that are both at Error level and contain the fragment; a warning with the
// same text does not count. The total covers everything captured since the last Clear, so callers
// clear the log before the step they want to measure.
int Errors(engine::core::LogCapture& logs, const std::string& fragment) {
    int count = 0;
    for (const auto& line : logs.Lines())
        if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) ++count;
    return count;
}

TEST_F(SceneTest, EntryAtTheEndOfTheFirstFrameReadsTheRecordAndShowsThePlayWindow) {
    // These three values are the opposite of what the test expects afterwards, so the checks can
    // pass only if the scene's entry really assigned them. Fixture defaults could otherwise
    // satisfy them by accident.
    GameEnter::BuildInfo = {};
    Dbg::DebugLevel = Dbg::DEBUGLEVEL::ERROR;
    app.Input().SetMultiTouchEnabled(true);
    LoadScene();
    ASSERT_NE(Window(), nullptr);
    // LoadScene returns when the load is done, before the scene's first frame. The window can
    // already be found by then, but the record and the shown state are checked only after this
    // step.
    app.StepFrames(1);
    EXPECT_TRUE(Manager().IsShowWindow(GameWindow::Name));
    EXPECT_EQ(GameEnter::BuildInfo.GameVersion, VELLOMAR_VERSION);
    EXPECT_GT(GameEnter::BuildInfo.InternalGameVersion, 0);
    EXPECT_EQ(Dbg::DebugLevel, Dbg::DEBUGLEVEL::DEBUG);
    EXPECT_FALSE(Dbg::EnableProfile);
    EXPECT_FALSE(app.Input().MultiTouchEnabled());
}

TEST_F(SceneTest, EveryScenePartOfThePlayWindowIsSet) {
    LoadScene();
    GameWindow* window = Window();
    ASSERT_NE(window, nullptr);
    // Each reference is turned into a bool once, while the list is built, and paired with its
    // name. The loop below can then report all unset references in one run instead of ending at
    // the first.
    const std::vector<std::pair<const char*, bool>> parts{
        {"btnUndo", static_cast<bool>(window->btnUndo)},
        {"btnPlace", static_cast<bool>(window->btnPlace)},
        {"btnRefresh", static_cast<bool>(window->btnRefresh)},
        {"btnRemind", static_cast<bool>(window->btnRemind)},
        {"gaUndoInfo", static_cast<bool>(window->gaUndoInfo)},
        {"gaPlaceInfo", static_cast<bool>(window->gaPlaceInfo)},
        {"gaRefreshInfo", static_cast<bool>(window->gaRefreshInfo)},
        {"gaRemindInfo", static_cast<bool>(window->gaRemindInfo)},
        {"txtUndoCount", static_cast<bool>(window->txtUndoCount)},
        {"txtPlaceCount", static_cast<bool>(window->txtPlaceCount)},
        {"txtRefreshCount", static_cast<bool>(window->txtRefreshCount)},
        {"txtRemindCount", static_cast<bool>(window->txtRemindCount)},
        {"gaLackUndo", static_cast<bool>(window->gaLackUndo)},
        {"gaLackPlace", static_cast<bool>(window->gaLackPlace)},
        {"gaLackRefresh", static_cast<bool>(window->gaLackRefresh)},
        {"gaLackRemind", static_cast<bool>(window->gaLackRemind)},
        {"trThemeContent", static_cast<bool>(window->trThemeContent)},
        {"rtfCellContent", static_cast<bool>(window->rtfCellContent)},
        {"rtfBlockContent", static_cast<bool>(window->rtfBlockContent)},
        {"rtfResultContent", static_cast<bool>(window->rtfResultContent)},
        {"rtfCellEffect", static_cast<bool>(window->rtfCellEffect)},
        {"rtfResultBg", static_cast<bool>(window->rtfResultBg)},
        {"rtfCurCellContent", static_cast<bool>(window->rtfCurCellContent)},
        {"trGoldTarget", static_cast<bool>(window->trGoldTarget)},
        {"gaGold", static_cast<bool>(window->gaGold)},
        {"txtCoin", static_cast<bool>(window->txtCoin)},
        {"txtGold", static_cast<bool>(window->txtGold)},
        {"txtMapLevel", static_cast<bool>(window->txtMapLevel)},
        {"txtDailyDate", static_cast<bool>(window->txtDailyDate)},
        {"btnBack", static_cast<bool>(window->btnBack)},
        {"btnAddCoin", static_cast<bool>(window->btnAddCoin)},
        {"btnSetting", static_cast<bool>(window->btnSetting)},
        {"levelPoints", static_cast<bool>(window->levelPoints)},
        {"gameWindowAni", static_cast<bool>(window->gameWindowAni)},
        {"rtfOperateRoot", static_cast<bool>(window->rtfOperateRoot)},
        {"rtfOperateAdjust", static_cast<bool>(window->rtfOperateAdjust)},
        {"rtfResultAdjust", static_cast<bool>(window->rtfResultAdjust)},
        {"btnPassLevel", static_cast<bool>(window->btnPassLevel)},
    };
    for (const auto& [name, set] : parts) EXPECT_TRUE(set) << name;
    ASSERT_TRUE(window->levelPoints->levelPointPrefab);
    // The containers the layout needs nested: layers under the board anchor, tray tiles under the tray's.
    EXPECT_EQ(window->rtfBlockContent->parent(), window->rtfOperateAdjust.Get());
    // Together with the neighbouring checks this pins two chains under one root: rtfBlockContent
    // in rtfOperateAdjust in rtfOperateRoot, and rtfResultContent in rtfResultAdjust in
    // rtfOperateRoot. Only the direct parent is compared, so an extra object inserted between two
    // levels fails the test.
    EXPECT_EQ(window->rtfResultContent->parent(), window->rtfResultAdjust.Get());
    EXPECT_EQ(window->rtfOperateAdjust->parent(), window->rtfOperateRoot.Get());
    EXPECT_EQ(window->rtfResultAdjust->parent(), window->rtfOperateRoot.Get());
}

// Each popup is registered under its class name, waiting switched off until it is shown.
TEST_F(SceneTest, PopupsAreRegisteredAndWaitSwitchedOff) {
    LoadScene();
    for (std::string_view name : PopupLayouts::Names()) {
        UIFrameWork::UIBaseWindow* popup = Manager().GetWindow(name);
        // A fatal check, since the next line dereferences the popup; the name shows which one was
        // not registered.
        ASSERT_NE(popup, nullptr) << name;
        EXPECT_FALSE(popup->gameObject().activeSelf()) << name;
    }
}

// Finds a descendant by name, depth first.
engine::core::Transform* Find(engine::core::Transform& root, std::string_view name) {
    // The root's own name is not compared. A child is tested before its descendants, and its whole
    // subtree is searched before the next sibling, so with duplicate names the first in that order
    // wins. Active state is not consulted, which lets popups that are still switched off be
    // searched.
    for (int i = 0; i < root.childCount(); ++i) {
        engine::core::Transform* child = root.GetChild(i);
        if (child->gameObject().name() == name) return child;
        if (engine::core::Transform* found = Find(*child, name)) return found;
    }
    return nullptr;
}

TEST_F(SceneTest, EveryPopupHasAChildPerSceneReference) {
    LoadScene();
    struct Case {
        const char* window;
        std::vector<const char*> parts;
    };
    // Parts are looked up by object name, anywhere below the window. Names ending in _0, _1 or _2
    // carry an index, and for the box windows the cases sample some indices rather than listing
    // all of them.
    const std::vector<Case> cases{
        {"SuccessWindow",
         {"txtRewardCoin", "txtRewardFlower", "trRewardCoin", "trRewardFlower", "gaSingleButton", "gaDoubleButton",
          "btnHomes_0", "btnHomes_1", "btnNexts_0", "txtNextLevel", "txtLevelProgress", "txtJourneyProgress",
          "imgLevelProgress", "imgJourneyProgress", "trLevelBox", "trJourneyBox", "btnWatchVideo", "trTitle",
          "gaButton", "themeBg"}},
        {"DailyChallengeSuccessWindow",
         {"txtRewardCoin", "txtRewardFlower", "trRewardCoin", "trRewardFlower", "btnHome", "btnWatchVideo"}},
        {"FailedWindow", {"btnGiveUp", "btnRetry", "txt", "popupGroup", "fadeOutGroup"}},
        {"TimeOutWindow", {"btnGiveUp", "btnRetry"}},
        {"LostStrengthWindow", {"btnClose", "btnCloseAll", "btnHome", "btnRestart", "gaTouchMask"}},
        {"OpenLevelBoxWindow",
         {"gaReward1", "gaReward2", "gaReward3", "imgReward1Icons_0", "txtReward1Counts_0", "imgReward2Icons_1",
          "txtReward2Counts_1", "imgReward3Icons_2", "txtReward3Counts_2", "btnClaim"}},
        {"OpenJourneyBoxWindow",
         {"gaReward1", "gaReward2", "gaReward3", "imgReward1Icons_0", "imgReward1Bgs_0", "txtReward1Counts_0",
          "imgReward2Bgs_1", "imgReward3Icons_2", "imgReward3Bgs_2", "txtReward3Counts_2", "btnClaim"}},
        {"RateUsWindow", {"btnLikeIt", "btnClose", "btnClose1"}},
    };
    for (const Case& c : cases) {
        UIFrameWork::UIBaseWindow* window = Manager().GetWindow(c.window);
        ASSERT_NE(window, nullptr) << c.window;
        // Missing parts are reported as window/part without ending the loop, while a missing
        // window ends the test because its transform is needed here.
        for (const char* part : c.parts)
            EXPECT_NE(Find(window->transform(), part), nullptr) << c.window << "/" << part;
    }
    // The won window's level text is localised, its bars fill.
    engine::core::Transform& success = Manager().GetWindow("SuccessWindow")->transform();
    EXPECT_NE(Find(success, "txtNextLevel")->gameObject().GetComponent<LocalizationText>(), nullptr);
    EXPECT_EQ(Find(success, "imgLevelProgress")->gameObject().GetComponent<engine::ugui::Image>()->type(),
              engine::ugui::Image::Type::Filled);
}

TEST_F(SceneTest, LevelHeaderShowsTheLevelNumberAfterTheBuild) {
    // Saved before the load, so that the build reads level 7 when it fills the header.
    SetLevel(7);
    LoadScene();
    // A pending PlayMoveIn call serves as the sign that the build has finished. The window is
    // tested first because the condition may run while it is still null.
    ASSERT_TRUE(app.RunUntil([&] { return Window() && Window()->IsInvoking("PlayMoveIn"); }, 3));
    const engine::ugui::Text* header = Window()->txtMapLevel->gameObject().GetComponent<engine::ugui::Text>();
    EXPECT_EQ(header->text(), "Level 7");
}

TEST_F(SceneTest, InSlidesHeaderAndPropBarToRestInHalfASecond) {
    LoadScene();
    ASSERT_TRUE(app.RunUntil([&] { return Window() && Window()->IsInvoking("PlayMoveIn"); }, 3));
    engine::core::Transform& root = Window()->transform();
    engine::core::Transform* header = Find(root, "HeaderContent");
    engine::core::Transform* props = Find(root, "PropContent");
    ASSERT_TRUE(header && props);
    // The trigger was set at the end of the build's last frame: the slide begins in the next.
    app.StepFrames(1);
    // One frame into the slide both parts must still be well away from rest, the header above and
    // the prop bar below. Without this, parts that never moved from zero would pass the final
    // checks.
    EXPECT_GT(header->localPosition().y, 100);
    EXPECT_LT(props->localPosition().y, -100);
    // Slightly more than the half second of the slide, so frame rounding cannot leave the parts
    // just short of zero.
    app.StepSeconds(0.55);
    EXPECT_NEAR(header->localPosition().y, 0, 1e-3);
    EXPECT_NEAR(props->localPosition().y, 0, 1e-3);
    // Shown at once: the window has no "show" of its own to wait for.
    EXPECT_EQ(Window()->DisplayState(), UIFrameWork::DisplayState::Show);
}

TEST_F(SceneTest, PlayAreaLiesBetweenHeaderAndPropBarAndGrowsWithTheScreen) {
    struct Case {
        int height;
        float areaHeight;
    };
    // Both cases leave the same 420 units for what surrounds the area: 1920 - 1500 and 2340 -
    // 1920. Extra screen height therefore goes entirely to the play area, while its width stays at
    // 1080.
    const Case cases[] = {{1920, 1500}, {2340, 1920}};
    for (const Case& c : cases) {
        // The size is set before the load so that the layout is built for it. The fixture's
        // destructor resets it, which keeps the last height from leaking into other tests.
        engine::ugui::Screen::SetSize(1080, c.height);
        LoadScene();
        app.StepFrames(2);
        EXPECT_NEAR(Window()->rtfOperateRoot->rect().height, c.areaHeight, 1) << c.height;
        EXPECT_NEAR(Window()->rtfOperateRoot->rect().width, 1080, 1) << c.height;
        UnloadScene();
    }
}

// Adds control over the build record by rewriting BuildInfo.json in the fixture's resource copy
// before a scene load.
class BuildInfoTest : public SceneTest {
protected:
    void Write(const std::string& text) {
        // Truncation drops the previous record completely, so a shorter text leaves no tail of a
        // longer one. The stream closes when the method returns, so the text is in the file before
        // the caller loads the scene.
        std::ofstream out(resources.Path("BuildInfo.json"), std::ios::trunc);
        out << text;
    }
};

TEST_F(BuildInfoTest, RecordsOfTheResource) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        BuildInfo expected;
        bool error;
    };
    // Absent fields fall back to zero or empty text without an error. A field of the wrong kind
    // rejects the record as a whole: in the last case the readable version "1.0" is dropped too,
    // and the expected result is entirely empty.
    const std::vector<Case> cases{
        {"whole", R"({"GameVersion":"2.3.4","InternalGameVersion":20304,"IOSAppUrl":"i","AndroidAppUrl":"a"})",
         {"2.3.4", 20304, "i", "a"}, false},
        {"version only", R"({"GameVersion":"1.0"})", {"1.0", 0, "", ""}, false},
        {"missing", std::nullopt, {}, true},
        {"not JSON", "{GameVersion", {}, true},
        {"wrong kind", R"({"GameVersion":"1.0","InternalGameVersion":"seven"})", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty optional means no file at all. The "missing" case follows two cases that wrote
        // the file, so it has to be removed here; the next case creates it again.
        if (c.text) Write(*c.text);
        else std::filesystem::remove(resources.Path("BuildInfo.json"));
        // Every field gets a leftover value, so a failed read must clear the record rather than
        // keep the old one, and "version only" must not inherit 9, "x" or "y".
        GameEnter::BuildInfo = {"stale", 9, "x", "y"};
        // Drops lines from the fixture's start and from earlier cases; otherwise the error of
        // "missing" would still be counted in the cases after it.
        app.Logs().Clear();
        LoadScene();
        app.StepFrames(1);
        EXPECT_EQ(GameEnter::BuildInfo.GameVersion, c.expected.GameVersion);
        EXPECT_EQ(GameEnter::BuildInfo.InternalGameVersion, c.expected.InternalGameVersion);
        EXPECT_EQ(GameEnter::BuildInfo.IOSAppUrl, c.expected.IOSAppUrl);
        EXPECT_EQ(GameEnter::BuildInfo.AndroidAppUrl, c.expected.AndroidAppUrl);
        // Compares presence, not number: a bad record may log several errors, while a good one
        // must log none that mention BuildInfo.
        EXPECT_EQ(Errors(app.Logs(), "BuildInfo") > 0, c.error);
        // The play window shows whatever the record.
        EXPECT_TRUE(Manager().IsShowWindow(GameWindow::Name));
        UnloadScene();
    }
}

TEST_F(BuildInfoTest, EveryLoadReadsTheRecordAgainAndShowsThePlayWindowAgain) {
    Write(R"({"GameVersion":"first"})");
    LoadScene();
    app.StepFrames(1);
    EXPECT_EQ(GameEnter::BuildInfo.GameVersion, "first");
    // The first scene has to be gone before the file changes and the scene is loaded again, so
    // that "second" can come only from a new read and the shown window belongs to the new scene.
    UnloadScene();
    Write(R"({"GameVersion":"second"})");
    LoadScene();
    app.StepFrames(1);
    EXPECT_EQ(GameEnter::BuildInfo.GameVersion, "second");
    EXPECT_TRUE(Manager().IsShowWindow(GameWindow::Name));
}

}  // namespace
