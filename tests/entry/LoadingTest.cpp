/*
 * The loading sequence is followed from the first frame to the main screen or to its failure
 * state, by watching the value of the bar against engine time. Watch steps short frames and notes
 * the changes, which gives both the values shown and the waits between them. The failure tests
 * break one thing first, wait for LoadingFailed, and then check the logged cause, the title on
 * screen and that nothing moves on. The last test checks the exit status of a whole run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AssetBundleManager.h"
#include "app/GameEntry.h"
#include "app/ProcedureLoading.h"
#include "app/ProcedureMain.h"
#include "app/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/StreamingAssets.h"
#include "engine/toolkit/Component.h"
#include "startup/CommandLine.h"
#include "startup/Program.h"
#include "tests/entry/EntryFixture.h"

namespace entry_testing {
namespace {

using engine::core::LogLevel;
using engine::core::Time;

// Frames short against the bar's waits, so a wait ends within a millisecond of its time.
constexpr double ShortFrame = 0.001;

struct Shown {
    int value;
    double time;
};

using LoadingTest = EntryTest;

// Steps short frames until `until` holds (or the limit), noting each new value of the bar with its
// time; `eachFrame` runs after every frame.
std::vector<Shown> Watch(support::HeadlessApp& app, const std::function<bool()>& until, double limitSeconds,
                         const std::function<void()>& eachFrame = {}) {
    std::vector<Shown> shown;
    const double end = Time::timeAsDouble() + limitSeconds;
    // The condition is tested before a frame is run, so no frame follows the one that met it. The
    // limit is in engine time, not in real time.
    while (!until() && Time::timeAsDouble() < end) {
        app.StepFrame(ShortFrame);
        if (eachFrame) eachFrame();
        const ProcedureLoading* loading = Loading();
        if (loading == nullptr) continue;
        // The bar is taken to start at 0, so a 0 at the start is not noted and the first entry is
        // the first real step. A value that stays the same adds nothing.
        const int last = shown.empty() ? 0 : shown.back().value;
        if (loading->Progress() != last) shown.push_back({loading->Progress(), Time::timeAsDouble()});
    }
    return shown;
}

TEST_F(LoadingTest, WithEveryBundleInAtTheFirstPollTheBarStepsThroughItsFiveValues) {
    const std::vector<Shown> shown = Watch(App(), [] { return Current<ProcedureMain>() != nullptr; }, 10);
    ASSERT_NE(Current<ProcedureMain>(), nullptr);
    const double changed = Time::timeAsDouble();

    std::vector<int> values;
    for (const Shown& step : shown) values.push_back(step.value);
    ASSERT_EQ(values, (std::vector<int>{20, 40, 60, 90, 100}));
    // The package step waits once more between 40 and 60; the last wait ends in the change.
    const std::vector<double> gaps{0.3, 0.6, 0.3, 0.3};
    // Four gaps lie between the five values. A wait is seen to end only at a frame, so each time
    // can be off by about a frame, and two frames (0.002 s) are allowed.
    for (std::size_t i = 0; i < gaps.size(); ++i)
        EXPECT_NEAR(shown[i + 1].time - shown[i].time, gaps[i], 2 * ShortFrame) << "after " << shown[i].value;
    EXPECT_NEAR(changed - shown.back().time, 0.3, 2 * ShortFrame);
    EXPECT_FALSE(Loading()->LoadingFailed());
}

TEST_F(LoadingTest, StartsTheSequenceOnceAlthoughItsUpdateRunsEveryFrame) {
    ASSERT_TRUE(RunToMain());
    int starts = 0;
    // The line is logged by the sequence itself, so a second start would show as a second line.
    for (const auto& line : App().Logs().Lines())
        if (line.text == "config load finish") ++starts;
    EXPECT_EQ(starts, 1);
}

// A poll that finds k of the 25 bundles shows 20 + 20k/25 and polls again 0.5 s later; the bundle
// chain is held at k by taking its object out of the frame.
TEST_F(LoadingTest, APollShowsTheLoadedShareOfTheBundles) {
    const struct {
        // With 3 bundles the share is 20 * 3 / 25 = 2.4, and the bar shows 22. With none it stays
        // at 20.
        std::size_t heldAt;
        int shown;
    } cases[] = {{0, 20}, {3, 22}};
    for (const auto& c : cases) {
        SCOPED_TRACE("held at " + std::to_string(c.heldAt));
        // The old harness must be gone before the next is made. Assigning alone would build the
        // new one while the old one still lives.
        app.reset();
        app = std::make_unique<support::HeadlessApp>(GameOptions());
        engine::core::GameObject* resource = engine::core::GameObject::Find("Resource");
        ASSERT_NE(resource, nullptr);
        bool held = false;
        // Runs after every frame and acts once, when the bar has left 0 and the number of bundles
        // is exactly the wanted one. Should the count jump past that number in one frame, nothing
        // is held and the assertion on `held` fails.
        const auto hold = [&] {
            const GameMain::AssetBundleManager* bundles = GameEntry::Resource();
            if (held || Loading() == nullptr || Loading()->Progress() == 0) return;
            if (bundles->allBundleDic().size() == c.heldAt) {
                resource->SetActive(false);
                held = true;
            }
        };
        // The condition never holds, so the full two seconds pass, enough for several polls.
        const std::vector<Shown> shown = Watch(App(), [] { return false; }, 2.0, hold);
        ASSERT_TRUE(held);
        ASSERT_GE(shown.size(), 1u);
        EXPECT_EQ(shown.front().value, 20);
        EXPECT_EQ(Loading()->Progress(), c.shown);
        if (c.shown != 20) {
            // Later polls find the same 3 bundles and show 22 again, so there are just two
            // entries.
            ASSERT_EQ(shown.size(), 2u);
            EXPECT_NEAR(shown[1].time - shown[0].time, 0.3, 2 * ShortFrame);
        }
        // Still polling: no failure, and the sequence has not moved on.
        EXPECT_FALSE(Loading()->LoadingFailed());
        EXPECT_NE(Current<ProcedureLoading>(), nullptr);
    }
}

// What the loading screen's bar title reads, or nothing without the screen.
std::optional<std::string> LoadingTitle() {
    GameMain::UIManager* manager = GameEntry::UIManager();
    GameMain::BaseUIView* view = manager != nullptr ? manager->GetShowingUI("LoadingUI_UIView") : nullptr;
    engine::toolkit::Component* root = view != nullptr ? view->GetRootGcom() : nullptr;
    auto* bar = root != nullptr ? dynamic_cast<engine::toolkit::Component*>(root->GetChild("Progress")) : nullptr;
    engine::toolkit::Element* title = bar != nullptr ? bar->GetChild("title") : nullptr;
    // An empty result never equals a text, so a missing loading screen fails the comparisons below
    // instead of crashing.
    if (title == nullptr) return std::nullopt;
    return title->text();
}

// Named ahead of its definition because the cases take a reference to it.
class LoadingFailureTest;

struct FailureCase {
    const char* name;
    // Runs once the harness is made (the start-up scene loaded, no frame run).
    std::function<void(LoadingFailureTest&)> breakIt;
    // The cause the error names.
    const char* cause;
};

// DestroyService is protected in the fixture. The using declaration makes it public here, so the
// lambdas in the failure table can call it.
class LoadingFailureTest : public LoadingTest, public ::testing::WithParamInterface<FailureCase> {
public:
    using LoadingTest::DestroyService;

    // One frame lets the start-up lookup finish with the object still present. The loss is then
    // met by a later step that throws, not by the check for missing components.
    void DestroyAfterLookup(const std::string& objectName) {
        App().StepFrames(1);
        ASSERT_TRUE(GameEntry::InitEnd());
        DestroyService(objectName);
    }

    // Kept in the fixture so that the copied folder outlives the lambda that makes it and is still
    // there while the bundles load.
    std::unique_ptr<FolderCopy> bundlesCopy;
};

TEST_P(LoadingFailureTest, StopsTheBarAndSaysSoOnTheLoadingScreen) {
    GetParam().breakIt(*this);
    ASSERT_TRUE(App().RunUntil([] { return Loading() != nullptr && Loading()->LoadingFailed(); }, 10));

    EXPECT_TRUE(App().Logs().Contains(LogLevel::Error, std::string("Loading failed: ") + GetParam().cause));
    EXPECT_EQ(LoadingTitle(), "Loading failed. Please reinstall the game.");
    const int stoppedAt = Loading()->Progress();
    // With the log cleared, three more seconds show that the failure is final: the bar stands
    // still, the procedure stays and the error is not logged again.
    App().Logs().Clear();
    App().StepSeconds(3);
    EXPECT_EQ(Loading()->Progress(), stoppedAt);
    EXPECT_NE(Current<ProcedureLoading>(), nullptr);
    EXPECT_FALSE(App().Logs().Contains(LogLevel::Error, "Loading failed"));
    EXPECT_EQ(LoadingTitle(), "Loading failed. Please reinstall the game.");
}

const FailureCase failures[] = {
    {"MissingBundle",
     [](LoadingFailureTest& self) {
         self.bundlesCopy = std::make_unique<FolderCopy>(engine::net::StreamingAssets::Root());
         // One bundle less leaves 24 of the 25.
         self.bundlesCopy->Remove("placegroup7");
         engine::net::StreamingAssets::SetRoot(self.bundlesCopy->Path());
     },
     "only 24 of 25 asset bundles loaded"},
    {"MissingComponent", [](LoadingFailureTest& test) { test.DestroyService("NetManager"); },
     "the start-up scene lacks NetManager"},
    {"ThrowingStep",
     [](LoadingFailureTest& test) { test.DestroyAfterLookup("TimeComponent"); },
     "the player data threw: the TimeComponent is gone"},
};

INSTANTIATE_TEST_SUITE_P(Loading, LoadingFailureTest, ::testing::ValuesIn(failures),
                         [](const auto& info) { return std::string(info.param.name); });

// A table the loader cannot read: the resources are a copy without it, made before the harness.
struct ThinnedResources {
    // The copy is declared below but is complete before this body runs, so the table is removed
    // from the copy.
    ThinnedResources() { copy.Remove("Jsons/DailyConfig.json"); }
    FolderCopy copy{ShippedResources()};
};

// Bases are built in the order listed, so the thinned folder is ready before EntryTest makes the
// harness with its path. As a plain member it would be built too late. It is also destroyed last,
// after the harness.
class MissingTableTest : protected ThinnedResources, public EntryTest {
protected:
    MissingTableTest() : EntryTest(copy.Path().string()) {}
};

TEST_F(MissingTableTest, StopsTheBarAtTheStartWithTheTableNamed) {
    ASSERT_TRUE(App().RunUntil([] { return Loading() != nullptr && Loading()->LoadingFailed(); }, 10));
    EXPECT_TRUE(App().Logs().Contains(LogLevel::Error, "Loading failed: a configuration table did not load"));
    EXPECT_TRUE(App().Logs().Contains(LogLevel::Error, "DailyConfig"));
    // The tables are read before the bar takes its first step.
    EXPECT_EQ(Loading()->Progress(), 0);
    EXPECT_EQ(LoadingTitle(), "Loading failed. Please reinstall the game.");
}

TEST(LoadingRun, ARunThatEndsInTheFailureStateExitsWithStatusOne) {
    FolderCopy assets(ShippedResources().parent_path());
    assets.Remove("Resources/Jsons/DailyConfig.json");
    engine::store::testing::TempFolder saves;
    startup::CommandLine line;
    line.headless = true;
    line.host = "none";
    // A frame count bounds the run, so it ends by itself after the loading has failed.
    line.frames = 120;
    line.assets = assets.Path().string();
    line.dataDir = saves.Path().string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(startup::Program(line).Run(), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("loading failed"), std::string::npos);
}

}  // namespace
}  // namespace entry_testing
