/*
 * Exercises the settings window against real sound, language and platform services, so a tap on a
 * widget is followed through to the stored setting, the event in the log and what other screens
 * show. The base fixture installs those services before a window opens. A second fixture adds a
 * build record on disk, which has to be written before the window opens because its page addresses
 * are read then. Several tests count log lines over their whole run, while others clear the log
 * first so that a count belongs to one round.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/GamePlatformServices.h"
#include "app/LangChangeEventArg.h"
#include "app/SoundComponent.h"
#include "data/PlayerSettingEnum.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/WebPage.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/List.h"
#include "engine/toolkit/TextField.h"
#include "meta/SettingWin_UIView.h"
#include "meta/TipsWin_UIView.h"
#include "platform/PlatformController.h"
#include "tests/screens/ScreensFixture.h"
#include "ui_bindings/GamePackage.h"

namespace {

using engine::core::LogLevel;
using GameMain::SettingWin_UIView;

// The settings window over the shipped package, with the sound service on its shipped clips and the
// game's platform services (the vibration switch lives in the settings store).
class SettingWindow : public screens_test::ScreensTest {
protected:
    // The component belongs to the fixture's game entry; the pointer kept here only refers to it.
    SettingWindow() : sound(&entry->AddComponent<SoundComponent>()) {
        GameServices::Install(std::make_unique<GamePlatformServices>());
        sound->Init();
    }

    void Open() {
        window = manager->OpenUI<SettingWin_UIView>();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->settingWin(), nullptr);
        app.StepSeconds(1);
    }

    GamePackage::UI_SettingCom& Body() { return *window->settingWin()->m_SettingCom; }

    template <typename T>
    void TapOn(T& element) {
        app.Tap(element.LocalToGlobal(element.size() * 0.5f));
        app.StepFrames(2);
    }

    std::vector<std::string> Started() {
        std::vector<std::string> names;
        // A start without a clip is kept as an empty name, so the list is as long as the number of
        // starts.
        for (const auto& start : app.Audio().Starts()) names.push_back(start.clip ? start.clip->name() : "");
        return names;
    }

    // The index of the first log line holding the fragment; -1 for none.
    int LineOf(std::string_view fragment) {
        const auto& lines = app.Logs().Lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find(fragment) != std::string::npos) return static_cast<int>(i);
        return -1;
    }

    SoundComponent* sound = nullptr;
    SettingWin_UIView* window = nullptr;
};

TEST_F(SettingWindow, EachSwitchShowsItsSettingAndStoresItsFlips) {
    struct Case {
        const char* name;
        // A getter and not a reference, because the table is filled before the window is open and
        // the buttons can be reached.
        std::function<GamePackage::UI_SlideBtn&(GamePackage::UI_SettingCom&)> button;
        std::function<bool()> stored;
        const char* openEvent;
        const char* closeEvent;
    };
    const std::vector<Case> cases{
        {"music", [](auto& body) -> auto& { return *body.m_musicBtn; }, [&] { return sound->IsMusicOn(); },
         "open_music", "close_music"},
        {"sound", [](auto& body) -> auto& { return *body.m_soundBtn; }, [&] { return sound->IsSoundOn(); },
         "open_voice", "close_voice"},
        {"vibration", [](auto& body) -> auto& { return *body.m_vibrationBtn; }, [] { return PlatformController::IsVibrator(); },
         "open_vibration", "close_vibration"},
    };
    Open();
    EXPECT_EQ(Body().m_platform->selectedIndex(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& button = c.button(Body());
        // The setting has to be on at the start, as the two taps are checked in the order off,
        // then on. The event names differ from row to row, so each count stays at 1 although the
        // log is not cleared in between.
        ASSERT_TRUE(c.stored());
        EXPECT_TRUE(button.selected());
        TapOn(button);
        EXPECT_FALSE(button.selected());
        EXPECT_FALSE(c.stored());
        EXPECT_EQ(LogCount(LogLevel::Info, std::string("eventName is: ") + c.closeEvent), 1);
        TapOn(button);
        EXPECT_TRUE(c.stored());
        EXPECT_EQ(LogCount(LogLevel::Info, std::string("eventName is: ") + c.openEvent), 1);
    }
    // A setting off before the window opens shows its switch off.
    manager->CloseUI<SettingWin_UIView>();
    // Changed while the window is closed, so the switch can only learn of it when the window opens
    // again.
    PlatformController::SetIsVibrator(false);
    Open();
    EXPECT_FALSE(Body().m_vibrationBtn->selected());
    // Music was switched off and on again in the loop above, so its switch shows on.
    EXPECT_TRUE(Body().m_musicBtn->selected());
}

TEST_F(SettingWindow, MusicOffPausesItAndSoundsOffLeaveItPlaying) {
    sound->PlayMusic(1);
    Open();
    engine::audio::AudioSource& music = *sound->MusicSource();
    ASSERT_TRUE(music.isPlaying());

    TapOn(*Body().m_soundBtn);
    EXPECT_FALSE(sound->IsSoundOn());
    EXPECT_TRUE(music.isPlaying()) << "the switches are independent";

    // Drops the starts recorded so far, so the list below holds only what the next tap sets off.
    app.Audio().ClearStarts();
    TapOn(*Body().m_soundBtn);
    // The tap that turns sounds back on is itself heard, once, with the click clip.
    EXPECT_EQ(Started(), std::vector<std::string>{sound->GetAudioClip(SoundComponent::ClickSoundId)->name()});

    TapOn(*Body().m_musicBtn);
    EXPECT_FALSE(music.isPlaying());
    TapOn(*Body().m_musicBtn);
    // The same source is playing again, without another call to PlayMusic.
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(SettingWindow, ClickSettingsIsSentOncePerShow) {
    Open();
    // Opening a window that already shows, and flipping switches in it, must not send the event
    // again.
    manager->OpenUI<SettingWin_UIView>();
    TapOn(*Body().m_soundBtn);
    TapOn(*Body().m_musicBtn);
    EXPECT_EQ(LogCount(LogLevel::Info, "eventName is: click_settings"), 1);
    TapOn(*Body().m_close);
    // The window must be gone before the next Open, which then counts as a new show and brings the
    // total to 2.
    ASSERT_TRUE(app.RunUntil([&] { return window->Disposed(); }, 3));
    Open();
    EXPECT_EQ(LogCount(LogLevel::Info, "eventName is: click_settings"), 2);
}

TEST_F(SettingWindow, TheLanguageListSwitchesEveryShowingScreenAtOnce) {
    // A second window is kept on screen to prove that a language switch reaches more than the
    // window it was made in.
    manager->OpenUI<GameMain::TipsWin_UIView>();
    Open();
    int changes = 0;
    events->Subscribe(LangChangeEventArg::EventId(), [&](const std::any&, const engine::framework::GameEventArgs&) { ++changes; });
    engine::toolkit::List& list = *Body().m_n33;
    // This row holds the languages' own names, one column for each, and the list is expected to
    // show them in the order English, French, German.
    const XlsxInfo::LanguageInfo* names = language->GetLocalizationConfig(SettingWin_UIView::NameRowKey);
    ASSERT_NE(names, nullptr);
    const auto itemName = [&](int index) {
        // A cast to a reference throws when the item is of another type, so a wrong item fails the
        // test and is not read as a null.
        return dynamic_cast<GamePackage::UI_SettingLangButton&>(list.GetChildAt(index)).m_MusicTxt->text();
    };
    ASSERT_EQ(list.numItems(), 3);
    EXPECT_EQ(itemName(0), names->English);
    EXPECT_EQ(itemName(1), names->French);
    EXPECT_EQ(itemName(2), names->German);
    EXPECT_EQ(list.selectedIndex(), 0);
    const std::string englishTitle = Body().m_Title->text();
    const std::string tipsTitle = manager->GetShowingUI<GameMain::TipsWin_UIView>()->tipsWin()->m_MainCom->m_title->text();

    // The current language: nothing changes.
    TapOn(list.GetChildAt(0));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(language->CurLanguage(), Language::English);

    TapOn(list.GetChildAt(1));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(language->CurLanguage(), Language::French);
    // The choice must also reach the settings store, where it is read back as a number.
    EXPECT_EQ(settings->ReadSetting<int>(PlayerSettingEnum::ClientLanguage), 8);
    EXPECT_NE(Body().m_Title->text(), englishTitle);
    // The tips window was neither closed nor reopened, so a changed title means it was translated
    // in place.
    EXPECT_NE(manager->GetShowingUI<GameMain::TipsWin_UIView>()->tipsWin()->m_MainCom->m_title->text(), tipsTitle);
    ASSERT_EQ(list.numItems(), 3) << "rebuilt, not appended to";
    EXPECT_EQ(list.selectedIndex(), 1);
    EXPECT_EQ(itemName(1), names->French);
}

TEST_F(SettingWindow, MissingFlagOrNameRowsLeaveTheItemsBareAndAreLogged) {
    // Each round takes away one row and expects a single error naming it. The list must still have
    // its three items with the first one selected.
    for (const char* key : {SettingWin_UIView::FlagRowKey, SettingWin_UIView::NameRowKey}) {
        SCOPED_TRACE(key);
        language->OnLanguageDataComponent();
        language->LanguageInfoDic.erase(key);
        // Cleared so that the count below covers this round's opening alone.
        app.Logs().Clear();
        Open();
        EXPECT_EQ(LogCount(LogLevel::Error, std::string("lacks the row ") + key), 1);
        engine::toolkit::List& list = *Body().m_n33;
        ASSERT_EQ(list.numItems(), 3);
        EXPECT_EQ(list.selectedIndex(), 0);
        manager->CloseUI<SettingWin_UIView>();
    }
}

// A build record of a test's own: the two addresses the window reads when it wakes.
class SettingPagesWindow : public SettingWindow {
protected:
    SettingPagesWindow() {
        // The random suffix keeps the folders of test runs going on at the same time apart.
        folder = std::filesystem::temp_directory_path() / ("setting-pages-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
        // The old root has to be read before it is replaced, as the destructor puts it back.
        previousRoot = engine::core::Resources::Root();
        engine::core::Resources::SetRoot(folder);
    }
    ~SettingPagesWindow() override {
        // The root goes back first, so the resources do not point at a folder that has been
        // removed.
        engine::core::Resources::SetRoot(previousRoot);
        std::filesystem::remove_all(folder);
    }

    void WriteRecord(const std::string& privacy, const std::string& terms) {
        // The stream is a temporary and closes at the end of the statement, so the record is on
        // disk before a window reads it. Truncating replaces the record of the previous case. The
        // addresses go in unescaped, so they must not contain quotes or backslashes.
        std::ofstream(folder / "BuildInfo.json", std::ios::trunc)
            << R"({"GameVersion":"1.0","PrivacyPolicyUrl":")" << privacy << R"(","TermsOfServiceUrl":")" << terms << R"("})";
    }

    std::filesystem::path folder;
    std::filesystem::path previousRoot;
};

TEST_F(SettingPagesWindow, TheButtonsOpenOnlyWebAddressesAfterTheirEvent) {
    struct Case {
        const char* name;
        bool privacy;
        std::string url;
        std::vector<std::string> opened;
        const char* event;
        LogLevel level;
        const char* line;
    };
    const std::vector<Case> cases{
        {"privacy page", true, "https://pages.example/privacy", {"https://pages.example/privacy"}, "click_privady",
         LogLevel::Info, "WebPage: opened"},
        {"terms page", false, "http://pages.example/terms", {"http://pages.example/terms"}, "click_term", LogLevel::Info,
         "WebPage: opened"},
        {"a file address", true, "file:///etc/passwd", {}, "click_privady", LogLevel::Error, "not an http(s) address"},
        {"no address set", false, "", {}, "click_term", LogLevel::Warning, "sets no terms-of-use page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the address under test is filled in. A button that read the other field would find
        // it empty and fail the case.
        WriteRecord(c.privacy ? c.url : "", c.privacy ? "" : c.url);
        // Made anew for each case, so the addresses it holds come from this case's tap.
        engine::core::WebPageRecorder recorder;
        app.Logs().Clear();
        Open();
        // The casts give both branches one type, which the conditional needs to yield a reference
        // to either button.
        TapOn(c.privacy ? static_cast<engine::toolkit::Button&>(*Body().m_privacyPolicy)
                        : static_cast<engine::toolkit::Button&>(*Body().m_termOfService));
        // For the file address and the empty one the expected list is empty: the tap logs its line
        // and opens nothing.
        EXPECT_EQ(recorder.Opened(), c.opened);
        EXPECT_EQ(LogCount(c.level, c.line), 1);
        const int eventLine = LineOf(std::string("eventName is: ") + c.event);
        // LineOf gives -1 for a line that is not there, and -1 would pass the order check below,
        // so the event's presence is checked first.
        EXPECT_GE(eventLine, 0);
        EXPECT_LT(eventLine, LineOf(c.line));
        manager->CloseUI<SettingWin_UIView>();
    }
}

}  // namespace
