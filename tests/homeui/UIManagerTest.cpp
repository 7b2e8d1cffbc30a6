/*
 * Drives the screen manager on a headless app and checks it from outside: through the callbacks
 * that the test screens recorded, the state of their views and the log lines. The tests wake the
 * manager first, because waking loads the packages and runs the binders that screen roots are
 * built from. From there a test opens, hides or closes screens by class name, often clears the
 * recorded calls or the log, and then compares what the next step added. A second fixture adds a
 * real asset bundle, to test the package that is loaded after waking.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/AssetBundleManager.h"
#include "data/LanguageScreens.h"
#include "engine/core/AssetBundleWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/StreamingAssets.h"
#include "engine/toolkit/Package.h"
#include "engine/toolkit/Settings.h"
#include "tests/homeui/HomeUiFixture.h"

namespace homeui {
namespace {

using engine::core::LogLevel;

// Warnings are left out so that a test can compare the remaining lines as an exact list, in the
// order they were logged.
std::vector<std::string> InfoAndErrors(const engine::core::LogCapture& logs) {
    std::vector<std::string> lines;
    for (const auto& line : logs.Lines())
        if (line.level != LogLevel::Warning) lines.push_back(line.text);
    return lines;
}

// The log is cleared before waking, so lines from building the fixture cannot upset the exact
// comparison below.
TEST_F(HomeUiTest, WakingSetsTheToolkitUpAndBindsTheResourcePackages) {
    app.Logs().Clear();
    GameMain::UIManager& ui = WakeManager();

    EXPECT_EQ(ui.allPacksName(), (std::vector<std::string>{"FooPackage", "HomeFixture", "HomeTwin"}));
    for (const char* name : {"FooPackage", "HomeFixture", "HomeTwin"})
        EXPECT_NE(engine::toolkit::Package::GetByName(name), nullptr) << name;
    // The package without binder is named; the others still bind.
    EXPECT_EQ(InfoAndErrors(app.Logs()),
              (std::vector<std::string>{"start load all package", "load all package end", "start bind all ui scripts",
                                        "error bind class : FooPackage.FooPackageBinder", "bind all ui scripts end"}));
    // Waking binds once. The bundle tests below start from this 1 and expect 2 after a second
    // load.
    EXPECT_EQ(BinderRuns(), 1);
    EXPECT_EQ(engine::toolkit::Settings::defaultFont(), "PingFangSC");
    // The root is measured in toolkit units, that is screen pixels divided by the scale factor, so
    // the two sizes differ as soon as the factor is not 1.
    EXPECT_EQ(root->size(), root->screenSize() / root->contentScaleFactor());
    EXPECT_EQ(ui.adaterHeight, 0);
    EXPECT_EQ(ui.adapterOffsetY, 0.0f);
}

// Each row: what is done to one screen, then the callbacks it saw and where it stands.
struct StateCase {
    const char* name;
    // Run after a first open with parameter 0, whose own callbacks are not part of the row.
    std::vector<std::function<void(GameMain::UIManager&)>> steps;
    std::vector<std::string> calls;
    bool showing;
    bool hasRoot;
    // Compared only when hasRoot is true; in rows that end closed its value has no effect.
    bool sameRoot;  // the root built by the first open is still the one
};

class StateTest : public HomeUiTest, public ::testing::WithParamInterface<StateCase> {};

// The parameters 1 and 2 differ from the 0 of the first open, so the text in "Awake(1)" shows
// which open reached the screen.
const auto open1 = [](GameMain::UIManager& ui) { ui.OpenUI("Plain_UIView", 1); };
const auto open2 = [](GameMain::UIManager& ui) { ui.OpenUI("Plain_UIView", 2); };
const auto hide = [](GameMain::UIManager& ui) { ui.HideUI("Plain_UIView"); };
const auto close = [](GameMain::UIManager& ui) { ui.CloseUI("Plain_UIView"); };

TEST_P(StateTest, OpenHideAndCloseRunTheCallbacksInOrder) {
    GameMain::UIManager& ui = WakeManager();
    const StateCase& row = GetParam();
    ui.OpenUI("Plain_UIView", 0);
    // The instance id tells a reused root from a rebuilt one: hiding keeps the component, while
    // opening after a close makes a new one with another id.
    const int firstRoot = ComponentId("Plain_UIView");
    // Drops the callbacks of the first open, so a row lists just what its own steps caused.
    Calls().clear();
    for (const auto& step : row.steps) step(ui);

    EXPECT_EQ(CallsOf("Plain_UIView"), row.calls);
    TestView* view = View("Plain_UIView");
    // The view itself outlives a close. What a close takes away is its root, which Disposed()
    // reports.
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->IsShowing, row.showing);
    // GetShowingUI answers null for a hidden or closed screen, although its view still exists.
    EXPECT_EQ(ui.GetShowingUI("Plain_UIView"), row.showing ? view : nullptr);
    EXPECT_EQ(!view->Disposed(), row.hasRoot);
    if (row.hasRoot) {
        // Both sides are booleans, so a row with sameRoot false fails if the old root was kept.
        EXPECT_EQ(ComponentId("Plain_UIView") == firstRoot, row.sameRoot);
        EXPECT_EQ(view->GetRootGcom()->visible(), row.showing);
    }
}

// In the last row, hide gives OnDisable, open1 gives Awake(1), OnEnable and OnLanguage, and open2
// finds the screen showing and so adds only Awake(2). Reopening a hidden and a closed screen gives
// the same callbacks; the rows differ only in whether the root survives. A second hide or close
// adds no callback.
INSTANTIATE_TEST_SUITE_P(
    Screens, StateTest,
    ::testing::Values(
        StateCase{"ReopenWhileShowing", {open1}, {"Awake(1)"}, true, true, true},
        StateCase{"ReopenHidden", {hide, open1}, {"OnDisable", "Awake(1)", "OnEnable", "OnLanguage"}, true, true, true},
        StateCase{
            "ReopenClosed", {close, open1}, {"OnDisable", "Awake(1)", "OnEnable", "OnLanguage"}, true, true, false},
        StateCase{"HideTwice", {hide, hide}, {"OnDisable"}, false, true, true},
        StateCase{"CloseHidden", {hide, close}, {"OnDisable"}, false, false, false},
        StateCase{"CloseTwice", {close, close}, {"OnDisable"}, false, false, false},
        StateCase{"ReopenTwiceWithNewParameters",
                  {hide, open1, open2},
                  {"OnDisable", "Awake(1)", "OnEnable", "OnLanguage", "Awake(2)"},
                  true,
                  true,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeUiTest, AReopenedClosedScreenKeepsItsSortingOrder) {
    GameMain::UIManager& ui = WakeManager();
    ui.OpenUI("ChangeSceneUI_UIView");
    const int first = ComponentId("ChangeSceneUI_UIView");
    EXPECT_EQ(View("ChangeSceneUI_UIView")->SortingOrder(), 999);
    ui.CloseUI("ChangeSceneUI_UIView");
    // Without a root the view reports 0. The 999 must therefore be set again on the new root,
    // which the changed id below proves to be another component.
    EXPECT_EQ(View("ChangeSceneUI_UIView")->SortingOrder(), 0);
    ui.OpenUI("ChangeSceneUI_UIView");
    EXPECT_NE(ComponentId("ChangeSceneUI_UIView"), first);
    EXPECT_EQ(View("ChangeSceneUI_UIView")->SortingOrder(), 999);
}

// Builds the roots directly with CreateUICom, without opening the screens. Plain_UIView stands for
// a screen with no sorting order of its own: it is still built, with order 0, and an error names
// it.
TEST_F(HomeUiTest, TheRootIsSizedToTheToolkitRootAndDrawnByItsSortingOrder) {
    struct Row {
        const char* screen;
        int order;
        bool logged;
    };
    GameMain::UIManager& ui = WakeManager();
    for (const Row& row :
         {Row{"LoadingUI_UIView", 1, false}, Row{"ChangeSceneUI_UIView", 999, false}, Row{"Plain_UIView", 0, true}}) {
        app.Logs().Clear();
        engine::toolkit::Component* com = ui.CreateUICom(row.screen);
        ASSERT_NE(com, nullptr) << row.screen;
        EXPECT_EQ(com->parent(), root.get());
        EXPECT_EQ(com->sortingOrder(), row.order) << row.screen;
        EXPECT_EQ(com->size(), root->size());
        EXPECT_TRUE(com->batching());
        EXPECT_EQ(app.Logs().Contains(LogLevel::Error, std::string("add ") + row.screen + " in sorting order\n"),
                  row.logged)
            << row.screen;
    }
}

// Covers two ways to fail: no package offers the root class, or the class is found but the built
// component is not of the expected type. In both cases OpenUI returns null, the view stays known
// but disposed, and none of its callbacks run.
TEST_F(HomeUiTest, ARootThatCannotBeBuiltLeavesTheViewWithoutOne) {
    struct Row {
        const char* screen;
        const char* line;
    };
    GameMain::UIManager& ui = WakeManager();
    for (const Row& row : {Row{"Missing_UIView", "has empty type error : UI_Missing"},
                           Row{"Unbound_UIView", "HomeFixture.UI_Unbound of Unbound_UIView cannot be built"}}) {
        app.Logs().Clear();
        Calls().clear();
        EXPECT_EQ(ui.OpenUI(row.screen), nullptr) << row.screen;
        EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, row.line)) << row.screen;
        ASSERT_NE(View(row.screen), nullptr) << row.screen;
        EXPECT_TRUE(View(row.screen)->Disposed());
        EXPECT_TRUE(CallsOf(row.screen).empty()) << row.screen;
    }
    // The binder's text reaches the log: the cast names the class expected.
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "FixtureRoot"));
}

// Unlike a screen whose root cannot be built, an unknown name leaves no view behind, so GetUI is
// null as well.
TEST_F(HomeUiTest, AnUnregisteredScreenOpensNothing) {
    GameMain::UIManager& ui = WakeManager();
    EXPECT_EQ(ui.OpenUI("Nowhere_UIView"), nullptr);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "Nowhere_UIView"));
    EXPECT_EQ(ui.GetUI("Nowhere_UIView"), nullptr);
}

// Both packages offer UI_Twin. HomeFixture stands before HomeTwin in allPacksName, so its item is
// used; the clash is logged as an error but does not stop the screen from opening.
TEST_F(HomeUiTest, ARootClassInTwoPackagesIsTakenFromTheFirst) {
    GameMain::UIManager& ui = WakeManager();
    ASSERT_NE(ui.OpenUI("Twin_UIView"), nullptr);
    EXPECT_TRUE(
        app.Logs().Contains(LogLevel::Error, "has same type error : HomeFixture.UI_Twin <==>  HomeTwin.UI_Twin"));
    EXPECT_EQ(View("Twin_UIView")->GetRootGcom()->resourceUrl(),
              engine::toolkit::Package::ItemAddress("HomeFixture", "Twin"));
}

TEST_F(HomeUiTest, AThrowingAwakeIsLoggedAndTheScreenStillShows) {
    GameMain::UIManager& ui = WakeManager();
    // Set before the open, since Awake runs during it.
    Throwing()["Plain_UIView"] = "Awake";
    ASSERT_NE(ui.OpenUI("Plain_UIView"), nullptr);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "Plain_UIView fails in Awake"));
    // The screen records a callback before it throws, so Awake is listed too. OnEnable and
    // OnLanguage following it show that the exception was caught around Awake alone and did not
    // end the open.
    EXPECT_EQ(CallsOf("Plain_UIView"), (std::vector<std::string>{"Awake(none)", "OnEnable", "OnLanguage"}));
    EXPECT_TRUE(View("Plain_UIView")->IsShowing);
}

TEST_F(HomeUiTest, ClearAllSparesCachedScreensAndTheSceneChangeOverlay) {
    GameMain::UIManager& ui = WakeManager();
    for (const char* screen :
         {"Plain_UIView", "Cached_UIView", "Fading_UIView", "ChangeSceneUI_UIView", "Other_UIView"})
        ui.OpenUI(screen);
    // Hidden before the calls are cleared, so its one OnDisable is already gone from the list when
    // ClearAll runs.
    ui.HideUI("Fading_UIView");
    Calls().clear();

    ui.ClearAll();

    // Registration order; the hidden one is closed without a second OnDisable.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Plain_UIView.OnDisable", "Other_UIView.OnDisable"}));
    for (const char* screen : {"Plain_UIView", "Fading_UIView", "Other_UIView"}) {
        EXPECT_TRUE(View(screen)->Disposed()) << screen;
        EXPECT_EQ(ui.GetShowingUI(screen), nullptr) << screen;
    }
    for (const char* screen : {"Cached_UIView", "ChangeSceneUI_UIView"}) {
        EXPECT_NE(ui.GetShowingUI(screen), nullptr) << screen;
        EXPECT_FALSE(View(screen)->Disposed()) << screen;
    }
}

// A throw in one screen must not cost the others their update, nor stop the throwing screen from
// being called again in the next frame.
TEST_F(HomeUiTest, UpdateRunsEveryFrameForShowingScreensDespiteOneThatThrows) {
    GameMain::UIManager& ui = WakeManager();
    Throwing()["Plain_UIView"] = "Update";
    ui.OpenUI("Plain_UIView");
    ui.OpenUI("Other_UIView");
    ui.OpenUI("Fading_UIView");
    ui.HideUI("Fading_UIView");
    // Needed for the exact error count below: opening Plain_UIView logs an error of its own about
    // its sorting order.
    app.Logs().Clear();

    app.StepFrames(5);

    // The update is counted before the throw, so the failing screen also reaches 5.
    EXPECT_EQ(View("Plain_UIView")->updates, 5);
    EXPECT_EQ(View("Other_UIView")->updates, 5);
    EXPECT_EQ(View("Fading_UIView")->updates, 0);
    // One throwing screen over 5 frames gives 5 errors.
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 5);
}

// The 2.5 second frame gives one tick, not two, and sets the timer back to a full second instead
// of carrying the rest over. Then 0.5 and 0.4 use up 0.9 of that second without a tick, and the
// last 0.1 brings the second one.
TEST_F(HomeUiTest, ALongFrameTicksOnceAndTheNextTickIsASecondLater) {
    GameMain::UIManager& ui = WakeManager();
    ui.OpenUI("Plain_UIView");
    ui.OpenUI("Other_UIView");
    ui.HideUI("Other_UIView");
    TestView* view = View("Plain_UIView");

    app.StepFrame(2.5);
    EXPECT_EQ(view->seconds, 1);
    EXPECT_FLOAT_EQ(ui.updateBySecondTimer, 1.0f);
    app.StepFrame(0.5);
    app.StepFrame(0.4);
    EXPECT_EQ(view->seconds, 1);
    app.StepFrame(0.1);
    EXPECT_EQ(view->seconds, 2);
    // Hidden screens get no ticks.
    EXPECT_EQ(View("Other_UIView")->seconds, 0);
}

TEST_F(HomeUiTest, ALanguageChangeReachesTheShowingScreensWhileTheManagerLives) {
    GameMain::UIManager& ui = WakeManager();
    ui.OpenUI("Plain_UIView");
    ui.OpenUI("Other_UIView");
    ui.HideUI("Other_UIView");
    Calls().clear();

    // Called without the manager: a language change reaches the screens through LanguageScreens,
    // and the hidden one is passed over.
    LanguageScreens::OnLanguageOfShowingScreens();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Plain_UIView.OnLanguage"}));

    engine::core::Object::DestroyImmediate(ui.gameObject());
    // Destroying the object ends the manager at once, so the fixture's pointer is cleared and ui
    // must not be used from here on.
    manager = nullptr;
    Calls().clear();
    LanguageScreens::OnLanguageOfShowingScreens();
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "LanguageScreens"));
}

TEST_F(HomeUiTest, TheClickSoundFollowsTheEffectSwitch) {
    WakeManager();
    // Goes off, on and off again, so that both directions of the switch are seen to reach the
    // toolkit.
    for (const bool on : {false, true, false}) {
        sound->IsSoundOn(on);
        EXPECT_EQ(engine::toolkit::Settings::clickSoundEnabled(), on);
    }
    // The loop ended with the sound off. Turning it on by hand makes the false below the work of
    // SetCommonSoundSwitch, which treats a missing sound component as off.
    engine::toolkit::Settings::SetClickSoundEnabled(true);
    engine::core::Object::DestroyImmediate(sound->gameObject());
    sound = nullptr;
    Manager().SetCommonSoundSwitch();
    EXPECT_FALSE(engine::toolkit::Settings::clickSoundEnabled());
}

// A routine started through a view runs on the manager, so closing the screen does not end it; it
// goes on until StopCoroutine is called with its handle.
TEST_F(HomeUiTest, ARoutineOnTheManagerOutlivesTheScreen) {
    GameMain::UIManager& ui = WakeManager();
    TestView* view = Open("Plain_UIView");
    int steps = 0;
    // The counter is passed as a parameter instead of being captured, because a coroutine keeps
    // its parameters but not the captures of a lambda that is gone. The int itself must outlive
    // the routine.
    const auto routine = [](int& count) -> engine::core::Routine {
        for (;;) {
            ++count;
            co_await engine::core::NextFrame{};
        }
    };
    const engine::core::RoutineHandle handle = view->StartCoroutine(routine(steps));
    ui.CloseUI("Plain_UIView");
    app.StepFrames(3);
    // One count from the start, which runs up to the first NextFrame, plus one for each of the 3
    // frames.
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(handle.IsRunning());
    view->StopCoroutine(handle);
    app.StepFrames(2);
    EXPECT_EQ(steps, 4);
    EXPECT_FALSE(handle.IsRunning());
}

// The shipped game package packed into a bundle "gameui" of a temporary streaming-assets folder.
class GamePackageTest : public HomeUiTest {
protected:
    // Packs the files of the source folder under their plain file names and points the streaming
    // assets at the result, so the bundle manager can load "gameui" by name.
    GamePackageTest() {
        engine::core::AssetBundleWriter writer;
        const std::filesystem::path source = std::filesystem::path(VELLOMAR_SOURCE_ASSETS) / "Bundles" / "gameui";
        for (const auto& entry : std::filesystem::directory_iterator(source)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // Add returns a value that tests true on failure, hence the inverted check.
            EXPECT_FALSE(writer.Add(entry.path().filename().string(), std::move(bytes)));
        }
        const std::vector<std::uint8_t> packed = writer.Write();
        std::ofstream out(streaming.Path() / "gameui", std::ios::binary);
        out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
        // Closing writes out what is still buffered, so the bundle is complete before anything can
        // load it.
        out.close();
        engine::net::StreamingAssets::SetRoot(streaming.Path());
        bundles = &engine::core::GameObject::Create("Resource").AddComponent<GameMain::AssetBundleManager>();
    }
    // Runs before the base fixture is torn down, so the object is destroyed while the app still
    // exists. The streaming root is shared by the whole process and is reset, or later tests would
    // look in a deleted folder.
    ~GamePackageTest() override {
        engine::core::Object::DestroyImmediate(bundles->gameObject());
        engine::net::StreamingAssets::SetRoot({});
    }

    engine::store::testing::TempFolder streaming;
    GameMain::AssetBundleManager* bundles = nullptr;
};

TEST_F(GamePackageTest, TheGamePackageComesFromTheBundleAndEveryBinderRunsAgain) {
    GameMain::UIManager& ui = WakeManager();
    bundles->StartRoutine(bundles->LoadAB("gameui"));
    // Loading is a routine spread over frames, so the app has to be stepped until the bundle is
    // listed. Without it the rest of the test means nothing, hence the assert.
    ASSERT_TRUE(app.RunUntil([&] { return bundles->allBundleDic().contains("gameui"); }, 5));

    ui.LoadABPackage();

    EXPECT_EQ(ui.allPacksName().back(), "GamePackage");
    EXPECT_NE(engine::toolkit::Package::GetByName("GamePackage"), nullptr);
    // The first run came from waking, the second from LoadABPackage, which binds all packages
    // again and not just the new one.
    EXPECT_EQ(BinderRuns(), 2);
    // A shipped root is built as its binding class.
    engine::toolkit::Component* wait = ui.CreateUICom("WaitUI_UIView");
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->sortingOrder(), 500);
    EXPECT_EQ(TestView().GetItemUrl("TipUI"), "ui://xq784z4trwmt56");
    // An unknown item name gives an empty address, not an error.
    EXPECT_EQ(TestView().GetItemUrl("NoSuchItem"), "");
}

TEST_F(GamePackageTest, WithoutTheBundleThePackageStaysUnaddedAndTheBindersStillRun) {
    GameMain::UIManager& ui = WakeManager();
    app.Logs().Clear();

    ui.LoadABPackage();

    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "gameui"));
    EXPECT_EQ(engine::toolkit::Package::GetByName("GamePackage"), nullptr);
    // The list holds the name even though the package was not added; GetByName is what tells
    // whether it is there.
    EXPECT_EQ(ui.allPacksName().back(), "GamePackage");
    EXPECT_EQ(BinderRuns(), 2);
    EXPECT_TRUE(app.Logs().Contains("bind all ui scripts end"));
}

}  // namespace
}  // namespace homeui
