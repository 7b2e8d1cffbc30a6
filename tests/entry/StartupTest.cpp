/*
 * Checks what the game sets up between its first frame and the home screen: the component lookups,
 * their log lines, input settings, the entry singleton, the loading backdrop and the scheduled
 * notifications. The fixture's app has built the startup scene but run no frame when a test
 * begins, so each test chooses how far to step. Some look at the state before and after a single
 * frame, others run on until the home procedure is current.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameEntry.h"
#include "app/ProcedureLoading.h"
#include "app/ProcedureMain.h"
#include "data/LanguageDataComponent.h"
#include "data/XlsxInfo/Notification.h"
#include "data/XlsxJsonStructureLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "tests/entry/EntryFixture.h"

namespace entry_testing {
namespace {

using engine::core::GameObject;

// Whether each of the twenty properties is set, in declaration order.
std::vector<bool> PropertiesSet() {
    // The position in the list identifies the property when a comparison fails: a false at index 5
    // means Event was not found. A property added here also changes the count of 20 in the test
    // below.
    return {GameEntry::Base() != nullptr,
            GameEntry::Config() != nullptr,
            GameEntry::DataNode() != nullptr,
            GameEntry::Debugger() != nullptr,
            GameEntry::Entity() != nullptr,
            GameEntry::Event() != nullptr,
            GameEntry::Fsm() != nullptr,
            GameEntry::ObjectPool() != nullptr,
            GameEntry::Procedure() != nullptr,
            GameEntry::Resource() != nullptr,
            GameEntry::Scene() != nullptr,
            GameEntry::UIManager() != nullptr,
            GameEntry::LanguageData() != nullptr,
            GameEntry::PlayerSettingComponent() != nullptr,
            GameEntry::NetManager() != nullptr,
            GameEntry::ConfigManager() != nullptr,
            GameEntry::PlayerDataManager() != nullptr,
            GameEntry::TimeComponent() != nullptr,
            GameEntry::SoundComponent() != nullptr,
            GameEntry::HomeDecorationManager() != nullptr};
}

using StartupTest = EntryTest;

// Waking the objects is not enough to fill the properties; the lookup belongs to the first frame.
// Code that runs earlier gets null from them.
TEST_F(StartupTest, EveryPropertyIsNullUntilTheFirstFrameLooksThemUp) {
    // The scene's objects have all woken by now.
    EXPECT_EQ(PropertiesSet(), std::vector<bool>(20, false));
    EXPECT_FALSE(GameEntry::InitEnd());

    App().StepFrames(1);

    EXPECT_EQ(PropertiesSet(), std::vector<bool>(20, true));
    EXPECT_TRUE(GameEntry::InitEnd());
    // Covers the lookup from the other side: nothing is listed as missing, and no error naming
    // GameEntry was logged.
    EXPECT_TRUE(GameEntry::MissingComponents().empty());
    EXPECT_FALSE(App().Logs().Contains(engine::core::LogLevel::Error, "GameEntry"));
}

TEST_F(StartupTest, WritesTheNineInfoLinesInLookupOrder) {
    App().StepFrames(1);

    std::vector<std::string> lines;
    // Keeps only lines that begin with the prefix, in the order they were written. Comparing the
    // whole list then catches a missing, repeated or reordered line.
    for (const auto& line : App().Logs().Lines())
        if (line.text.rfind("GameEntry InitCustomComponents", 0) == 0) lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"GameEntry InitCustomComponents",
                                               "GameEntry InitCustomComponents PlayerSettingComponent",
                                               "GameEntry InitCustomComponents UIManager",
                                               "GameEntry InitCustomComponents LanguageDataComponent",
                                               "GameEntry InitCustomComponents ConfigManager",
                                               "GameEntry InitCustomComponents NetManager",
                                               "GameEntry InitCustomComponents PlayerDataManager",
                                               "GameEntry InitCustomComponents TimeComponent",
                                               "GameEntry InitCustomComponents SoundComponent"}));
}

TEST_F(StartupTest, TurnsMultiTouchOffAndLeavesTheServerLinkOff) {
    ASSERT_NE(engine::input::Input::Current(), nullptr);
    EXPECT_FALSE(engine::input::Input::Current()->MultiTouchEnabled());
    EXPECT_FALSE(GameEntry::LinkServer);
    // Runs all the way to home, so that a later startup step turning the link on would be noticed
    // too.
    ASSERT_TRUE(RunToMain());
    EXPECT_FALSE(GameEntry::LinkServer);
}

TEST_F(StartupTest, InstanceIsOneObjectAndIsFoundAgainOnceDestroyed) {
    GameEntry* first = GameEntry::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GameEntry::Instance(), first);

    // Destroys the object at once, not at the end of a frame, so the next call must already give
    // null instead of the dead entry.
    engine::core::Object::DestroyImmediate(&first->gameObject());
    EXPECT_EQ(GameEntry::Instance(), nullptr);

    // No frame is stepped before the check, so Instance has to find the new entry by itself.
    GameEntry& second = GameObject::Create("SecondEntry").AddComponent<GameEntry>();
    EXPECT_EQ(GameEntry::Instance(), &second);
}

TEST_F(StartupTest, HidesTheBackdropInTheUpdateThatChangesToTheHomeProcedure) {
    GameEntry* entry = GameEntry::Instance();
    ASSERT_NE(entry, nullptr);
    // Taken before any stepping, so the same object is watched through the whole startup.
    const engine::core::Ref<GameObject> backdrop = entry->loadBG;
    ASSERT_TRUE(backdrop);
    int frames = 0;
    // The backdrop is checked before each step, so it must still be visible going into the frame
    // that makes home current, and hidden right after it. The limit of 1200 frames turns a startup
    // that never finishes into a failure instead of an endless loop.
    while (Current<ProcedureMain>() == nullptr && frames++ < 1200) {
        EXPECT_TRUE(backdrop->activeSelf()) << "frame " << frames;
        App().StepFrames(1);
    }
    ASSERT_NE(Current<ProcedureMain>(), nullptr);
    EXPECT_FALSE(backdrop->activeSelf());
}

TEST_F(StartupTest, SchedulesEveryNotificationRowUnderItsOwnIdWithLocalisedTexts) {
    App().StepFrames(2);

    std::string error;
    // Reads the table independently of the game, which gives the test its own list of expected
    // notifications.
    const auto rows = XlsxJsonStructureLoader::Load<XlsxInfo::Notification>(error);
    ASSERT_TRUE(rows) << error;
    ASSERT_FALSE(rows->empty());
    const auto calls = App().Host().CallsTo("addNotification");
    // One host call for each row. The sizes must match before the loop, because it uses the same
    // index for both lists and expects the calls in row order.
    ASSERT_EQ(calls.size(), rows->size());
    const LanguageDataComponent* language = GameEntry::LanguageData();
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const auto& row = (*rows)[i];
        // The host call takes its arguments in the order id, title, content, hour. The row holds
        // keys for the two texts, which are localised before they are compared.
        EXPECT_EQ(calls[i].arguments[0].AsInt32(), row.Id);
        EXPECT_EQ(calls[i].arguments[1].AsText(), language->GetLocalization(row.TitleKey));
        EXPECT_EQ(calls[i].arguments[2].AsText(), language->GetLocalization(row.ContentKey));
        EXPECT_EQ(calls[i].arguments[3].AsInt32(), row.Hour);
    }
    EXPECT_TRUE(App().Logs().Contains("ProcedureLoading InitNotification "));
}

}  // namespace
}  // namespace entry_testing
