/*
 * Drives the sound component in a headless app and reads back what it did from the audio backend's
 * list of starts, the log, the settings store and the component's child objects. One fixture uses
 * the shipped table and clips, the other writes small tables to a temporary resource root to try
 * faulty ones. Tests typically store a switch, call Init, play or stop something, step the app so
 * that clips run out, then compare the clip names or source ids that were started. Toolkit
 * settings and the reference pool are process-wide, so both fixtures clear them when a test ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/CommonSoundSwitch.h"
#include "app/SoundComponent.h"
#include "data/PlayerSettingComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/framework/FrameworkComponent.h"
#include "engine/framework/ReferencePool.h"
#include "engine/toolkit/Settings.h"
#include "tests/audio/AudioFiles.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::core::GameObject;
using engine::core::LogLevel;

// The home-screen manager's part the sound component calls: the click switch follows the effect
// switch, as the manager does it.
class FakeSoundSwitch final : public engine::framework::FrameworkComponent, public CommonSoundSwitch {
public:
    explicit FakeSoundSwitch(SoundComponent& sound) : sound(sound) {}
    // Reads the effect switch back from the component, so the component must have stored the new
    // value before it calls this.
    void SetCommonSoundSwitch() override {
        ++calls;
        engine::toolkit::Settings::SetClickSoundEnabled(sound->IsSoundOn());
    }
    int calls = 0;

private:
    engine::core::Ref<SoundComponent> sound;
};

support::HeadlessApp::Options ShippedContent() {
    support::HeadlessApp::Options options;
    options.resourceRoot = std::string(VELLOMAR_SOURCE_ASSETS) + "/Resources";
    return options;
}

// The program's sound object with the settings store and the shipped sound table and clips.
class SoundComponentTest : public ::testing::Test {
protected:
    SoundComponentTest()
        : app(ShippedContent()),
          settings(GameObject::Create("Settings").AddComponent<PlayerSettingComponent>(app.Store())),
          sound(GameObject::Create("Sound").AddComponent<SoundComponent>()) {}
    // Runs before the members are destroyed, while the app still exists. Without it the click clip
    // and the click switch would carry over into the next test.
    ~SoundComponentTest() override {
        engine::toolkit::Settings::Reset();
        engine::framework::ReferencePool::ClearAll();
    }

    // Tests call this ahead of Init, since Init already refreshes the click switch through it.
    FakeSoundSwitch& AddSwitch() { return GameObject::Create("UIManager").AddComponent<FakeSoundSwitch>(sound); }

    // Writes the setting without going through the sound component, so no sound starts or stops
    // and the click switch isn't refreshed. Tests use it to make the stored value differ from what
    // is playing.
    void Store(PlayerSettingEnum key, bool value) { settings.SaveSetting(key, value); }
    bool Stored(PlayerSettingEnum key) { return settings.ReadSetting<bool>(key); }

    // The clip names started since the last ClearStarts, oldest first.
    std::vector<std::string> Started() {
        std::vector<std::string> names;
        for (const auto& start : app.Audio().Starts()) names.push_back(start.clip ? start.clip->name() : "");
        return names;
    }
    // Source ids of the starts other than the music's, oldest first. It needs the music source, so
    // the tests call it after Init.
    std::vector<int> EffectSources() {
        std::vector<int> sources;
        for (const auto& start : app.Audio().Starts())
            if (start.sourceId != sound.MusicSource()->GetInstanceId()) sources.push_back(start.sourceId);
        return sources;
    }
    // The names of the sound objects taken, in child order.
    std::vector<std::string> ActiveSoundObjects() const {
        std::vector<std::string> names;
        for (int i = 0; i < sound.transform().childCount(); ++i)
            if (sound.transform().GetChild(i)->gameObject().activeSelf())
                names.push_back(sound.transform().GetChild(i)->name());
        return names;
    }

    // Members are built in this order, whatever the initialiser list says: the app comes first
    // because the settings component takes its store.
    support::HeadlessApp app;
    PlayerSettingComponent& settings;
    SoundComponent& sound;
};

}  // namespace

TEST_F(SoundComponentTest, InitLoadsEveryClipAndGivesTheToolkitTheClick) {
    ASSERT_TRUE(sound.Init());
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19})
        EXPECT_NE(sound.GetAudioClip(id), nullptr) << id;
    EXPECT_EQ(sound.GetAudioClip(17), nullptr);
    // Fatal, because two null clips would pass the comparison that follows.
    ASSERT_NE(engine::toolkit::Settings::clickSound(), nullptr);
    EXPECT_EQ(engine::toolkit::Settings::clickSound(), sound.GetAudioClip(SoundComponent::ClickSoundId));
    EXPECT_EQ(sound.MusicSource(), sound.GetComponent<engine::audio::AudioSource>());
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
    EXPECT_TRUE(Started().empty()) << "setting up plays nothing";
}

TEST_F(SoundComponentTest, InitSetsTheClickSwitchThroughTheManagerWhenThereIsOne) {
    Store(PlayerSettingEnum::IsSoundOn, false);
    FakeSoundSwitch& manager = AddSwitch();
    sound.Init();
    EXPECT_EQ(manager.calls, 1);
    EXPECT_FALSE(engine::toolkit::Settings::clickSoundEnabled());
}

// Init and IsSoundOn would both refresh the switch through the manager, yet a single warning is
// expected, and the toolkit's click stays enabled although the stored value is off.
TEST_F(SoundComponentTest, WithoutAManagerTheClickSwitchIsLeftAlone) {
    Store(PlayerSettingEnum::IsSoundOn, false);
    sound.Init();
    sound.IsSoundOn(false);
    EXPECT_TRUE(engine::toolkit::Settings::clickSoundEnabled());
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning), 1) << "warned once";
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
}

// Even switching effects on, which clicks after Init, has to stay silent here, and no child object
// may be created.
TEST_F(SoundComponentTest, NothingPlaysBeforeInit) {
    sound.PlaySound(4);
    sound.PlaySoundLoop(4);
    sound.PlayMusic(2);
    sound.PlayMusic();
    sound.PlayLevelGameMusic();
    sound.IsSoundOn(true);
    app.StepFrames(1);
    EXPECT_TRUE(Started().empty());
    EXPECT_EQ(sound.SoundObjectCount(), 0u);
    EXPECT_EQ(sound.transform().childCount(), 0);
}

TEST_F(SoundComponentTest, EffectsInOneFramePlayOnTheirOwnObjectsAndEndedOnesAreReused) {
    sound.Init();
    sound.PlaySound(4);
    sound.PlaySound(11);
    const std::vector<int> first = EffectSources();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0], first[1]);
    EXPECT_EQ(Started(), (std::vector<std::string>{"click", "tile_touch"}));
    EXPECT_EQ(sound.SoundObjectCount(), 2u);

    // 0.2 seconds outlasts both clips, which run for about 0.05 and 0.04. Clearing the starts
    // leaves the next effect as the one entry to look at.
    app.StepSeconds(0.2);
    app.Audio().ClearStarts();
    sound.PlaySound(8);
    ASSERT_EQ(EffectSources().size(), 1u);
    EXPECT_TRUE(EffectSources()[0] == first[0] || EffectSources()[0] == first[1]);
    EXPECT_EQ(sound.SoundObjectCount(), 2u);
    EXPECT_EQ(sound.transform().childCount(), 2);
    EXPECT_EQ(ActiveSoundObjects(), std::vector<std::string>{"triple"})
        << "named after what it plays; the other ended one waits in the pool, inactive";
}

TEST_F(SoundComponentTest, AnEffectStillPlayingIsNotTakenAgain) {
    sound.Init();
    sound.PlaySound(7);
    // Clip 7 lasts around 1.2 seconds and is still sounding after half a second, so the click
    // needs a second object.
    app.StepSeconds(0.5);
    sound.PlaySound(4);
    const std::vector<int> sources = EffectSources();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_NE(sources[0], sources[1]);
    EXPECT_EQ(sound.SoundObjectCount(), 2u);
}

TEST_F(SoundComponentTest, WithEffectsOffNothingPlaysAndNoObjectIsTaken) {
    sound.Init();
    Store(PlayerSettingEnum::IsSoundOn, false);
    sound.PlaySound(4);
    sound.PlaySoundLoop(8);
    EXPECT_TRUE(Started().empty());
    EXPECT_EQ(sound.SoundObjectCount(), 0u);
    EXPECT_EQ(sound.transform().childCount(), 0);
}

TEST_F(SoundComponentTest, AnIdTheTableLacksWarnsAndPlaysNothing) {
    sound.Init();
    app.Logs().Clear();
    sound.PlaySound(17);
    sound.PlayMusic(18);
    EXPECT_TRUE(Started().empty());
    EXPECT_EQ(sound.SoundObjectCount(), 0u);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "no id 17"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "no id 18"));
}

// One row per pair of stored and newly set value. clickPlays follows set in all four rows:
// switching on clicks even when effects were already on.
struct SoundSwitchCase {
    const char* name;
    bool stored;
    bool set;
    bool clickPlays;
};

class SoundSwitchTest : public SoundComponentTest, public ::testing::WithParamInterface<SoundSwitchCase> {};

TEST_P(SoundSwitchTest, StoresRefreshesTheClickSwitchAndClicksWhenOn) {
    const SoundSwitchCase& c = GetParam();
    FakeSoundSwitch& manager = AddSwitch();
    Store(PlayerSettingEnum::IsSoundOn, c.stored);
    sound.Init();
    // Init has refreshed the switch once already; counting restarts so that 1 means the call under
    // test.
    manager.calls = 0;

    sound.IsSoundOn(c.set);

    EXPECT_EQ(Stored(PlayerSettingEnum::IsSoundOn), c.set);
    EXPECT_EQ(manager.calls, 1) << "refreshed in every case";
    EXPECT_EQ(engine::toolkit::Settings::clickSoundEnabled(), c.set);
    EXPECT_EQ(Started(), c.clickPlays ? std::vector<std::string>{"click"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Values, SoundSwitchTest,
                         ::testing::Values(SoundSwitchCase{"OnAgain", true, true, true},
                                           SoundSwitchCase{"TurnedOn", false, true, true},
                                           SoundSwitchCase{"TurnedOff", true, false, false},
                                           SoundSwitchCase{"OffAgain", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MusicSwitchCase {
    const char* name;
    bool stored;
    bool set;
    bool startsMusic;
    bool playingAfter;
};

class MusicSwitchTest : public SoundComponentTest, public ::testing::WithParamInterface<MusicSwitchCase> {};

TEST_P(MusicSwitchTest, OnlyAChangeStartsOrStopsTheMusic) {
    const MusicSwitchCase& c = GetParam();
    sound.Init();
    sound.PlayMusic(2);
    // Stored after the music has started, so the source plays on whatever the value is. The cases
    // with a stored off therefore begin with a running source.
    Store(PlayerSettingEnum::IsMusicOn, c.stored);
    app.StepSeconds(1);
    app.Audio().ClearStarts();
    const float before = sound.MusicSource()->time();

    sound.IsMusicOn(c.set);

    EXPECT_EQ(Stored(PlayerSettingEnum::IsMusicOn), c.set);
    EXPECT_EQ(Started(), c.startsMusic ? std::vector<std::string>{"music_home"} : std::vector<std::string>{});
    EXPECT_EQ(sound.MusicSource()->isPlaying(), c.playingAfter);
    // No time is stepped between the two readings, so an equal position means the clip was left
    // running; a restart would read 0.
    if (c.stored && c.set) {
        EXPECT_FLOAT_EQ(sound.MusicSource()->time(), before) << "not restarted";
    }
}

// The new value is compared with the stored one, not with the state of the source. OffAgain shows
// it: off to off is no change, so the music plays on. TurnedOn starts the clip again although it
// was already playing.
INSTANTIATE_TEST_SUITE_P(Values, MusicSwitchTest,
                         ::testing::Values(MusicSwitchCase{"OnAgain", true, true, false, true},
                                           MusicSwitchCase{"TurnedOn", false, true, true, true},
                                           MusicSwitchCase{"TurnedOff", true, false, false, false},
                                           MusicSwitchCase{"OffAgain", false, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundComponentTest, PlayMusicOfTheClipSetRestartsIt) {
    sound.Init();
    sound.PlayMusic(2);
    app.StepSeconds(1);
    const auto clip = sound.MusicSource()->clip();
    ASSERT_GT(sound.MusicSource()->time(), 0.9f);

    sound.PlayMusic(2);

    EXPECT_EQ(sound.MusicSource()->clip(), clip);
    EXPECT_FLOAT_EQ(sound.MusicSource()->time(), 0);
    EXPECT_TRUE(sound.MusicSource()->isPlaying());
    EXPECT_EQ(Started(), (std::vector<std::string>{"music_home", "music_home"}));
}

TEST_F(SoundComponentTest, MusicOffKeepsTheClipForLater) {
    sound.Init();
    Store(PlayerSettingEnum::IsMusicOn, false);
    // The clip is set on the source but not started; the later switch to on starts it without
    // naming an id.
    sound.PlayMusic(1);
    EXPECT_TRUE(Started().empty());
    sound.IsMusicOn(true);
    EXPECT_EQ(Started(), (std::vector<std::string>{"music_daily"}));
}

// The running count picks the tune: the first start gives a, the second b, the third a again, and
// the count then stands at 3.
TEST_F(SoundComponentTest, LevelMusicAlternatesOverTheRunsLevelStarts) {
    sound.Init();
    for (int level = 0; level < 3; ++level) {
        sound.PlayLevelGameMusic();
        app.StepFrames(1);
    }
    EXPECT_EQ(Started(), (std::vector<std::string>{"music_level_a", "music_level_b", "music_level_a"}));
    EXPECT_EQ(sound.LevelGameMusicCount(), 3);
}

TEST_F(SoundComponentTest, PauseMusicStopsItAndTheNextStartBeginsAgain) {
    sound.Init();
    sound.PlayMusic(2);
    app.StepSeconds(1);
    sound.PauseMusic();
    EXPECT_FALSE(sound.MusicSource()->isPlaying());
    sound.PlayMusic();
    EXPECT_FLOAT_EQ(sound.MusicSource()->time(), 0);
    EXPECT_TRUE(sound.MusicSource()->isPlaying());
}

TEST_F(SoundComponentTest, ALoopGoesRoundUntilItsLoopOrItIsStopped) {
    sound.Init();
    const float click = sound.GetAudioClip(4)->length();
    sound.PlaySoundLoop(4);
    sound.PlaySoundLoop(11);
    app.StepSeconds(click * 3);
    EXPECT_EQ(ActiveSoundObjects(), (std::vector<std::string>{"click", "tile_touch"}));

    sound.StopSoundLoop(4);
    // StopSoundLoop lets the current pass finish, and one and a half lengths are enough for that
    // whatever point it had reached.
    app.StepSeconds(click * 1.5);
    sound.PlaySound(8);
    EXPECT_EQ(sound.SoundObjectCount(), 2u) << "the click ended its pass and was reused; the tap goes on";

    // StopSound frees the object immediately: no time is stepped before the next effect, which
    // therefore takes the tap's object while the triple still sounds on the other.
    sound.StopSound(11);
    sound.PlaySound(5);
    EXPECT_EQ(sound.SoundObjectCount(), 2u) << "a stopped loop is free at once";
}

// Tables of its own in a temporary resource root.
class SoundTableTest : public ::testing::Test {
protected:
    // The temporary root already exists here, so Root() points into it. The table's folder is made
    // by hand because an ofstream creates no directories. The three clips are built alike and told
    // apart by name.
    SoundTableTest() : sound(GameObject::Create("Sound").AddComponent<SoundComponent>()) {
        std::filesystem::create_directories(engine::core::Resources::Root() / "Jsons");
        for (const char* name : {"first", "second", "third"})
            resources.Write(std::string("sounds/") + name + ".wav", audio_test::Wav(2205));
    }
    ~SoundTableTest() override {
        engine::toolkit::Settings::Reset();
        engine::framework::ReferencePool::ClearAll();
    }

    // Replaces any earlier table. The stream is a temporary, so the text is flushed and the file
    // closed before the next statement can call Init.
    void Table(const std::string& json) const {
        std::ofstream(engine::core::Resources::Root() / "Jsons" / "SoundInfo.json") << json;
    }

    // Declared first so that the temporary root is in place before the app is built and outlives
    // it.
    audio_test::TempResources resources;
    support::HeadlessApp app;
    SoundComponent& sound;
};

// Rows load in order until the repeat: 1 and 2 stay usable, the second 1 is refused and 3 is never
// reached.
TEST_F(SoundTableTest, ARepeatedIdIsAnErrorNamingItAndTheFirstRowStays) {
    Table(R"({"data":[{"id":1,"filePath":"first"},{"id":2,"filePath":"second"},{"id":1,"filePath":"third"},)"
          R"({"id":3,"filePath":"third"}]})");
    EXPECT_FALSE(sound.Init());
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "sound id 1 "));
    ASSERT_NE(sound.GetAudioClip(1), nullptr);
    EXPECT_EQ(sound.GetAudioClip(1)->name(), "first");
    EXPECT_NE(sound.GetAudioClip(2), nullptr);
    EXPECT_EQ(sound.GetAudioClip(3), nullptr) << "loading stopped at the repeat";
    sound.PlaySound(2);
    EXPECT_EQ(app.Audio().Starts().size(), 1u) << "what loaded still plays";
}

// Id 4 is the click, so its missing file also leaves the toolkit without a click sound. Init still
// succeeds and the row after it loads.
TEST_F(SoundTableTest, AMissingClipIsLoggedAndPlaysSilently) {
    Table(R"({"data":[{"id":4,"filePath":"nowhere"},{"id":5,"filePath":"second"}]})");
    EXPECT_TRUE(sound.Init());
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "Resource not found sounds/nowhere"));
    EXPECT_EQ(sound.GetAudioClip(4), nullptr);
    EXPECT_EQ(engine::toolkit::Settings::clickSound(), nullptr);
    sound.PlaySound(4);
    EXPECT_TRUE(app.Audio().Starts().empty());
    EXPECT_NE(sound.GetAudioClip(5), nullptr);
}

TEST_F(SoundTableTest, ABrokenTableFailsInitWithAnErrorAndNothingPlays) {
    Table("{not json");
    EXPECT_FALSE(sound.Init());
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "sound table"));
    sound.PlaySound(4);
    EXPECT_TRUE(app.Audio().Starts().empty());
}

// The second Init forgets the ids of the first, so 4 is no repeat. The clip is replaced, while the
// object made for the first effect is kept.
TEST_F(SoundTableTest, InitAgainReadsTheTableAfreshWithoutCallingItsIdsRepeats) {
    Table(R"({"data":[{"id":4,"filePath":"first"}]})");
    ASSERT_TRUE(sound.Init());
    sound.PlaySound(4);
    Table(R"({"data":[{"id":4,"filePath":"second"}]})");
    EXPECT_TRUE(sound.Init());
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
    EXPECT_EQ(sound.GetAudioClip(4)->name(), "second");
    EXPECT_EQ(sound.SoundObjectCount(), 1u) << "the sound objects stay";
}
