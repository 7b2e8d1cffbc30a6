/*
 * Pins down how AudioSource behaves on the silent backend of a headless app, where a sound's
 * length is counted in frames instead of by a device. The tests write short WAV files into a
 * temporary root, play them through sources, step some frames and then compare isPlaying, time,
 * the voices still held and the recorded starts. Time moves by the frames a test steps, so results
 * do not depend on the machine's speed. A 0.1 second clip at 30 frames a second ends on the third
 * frame, and many tests build on that number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "tests/audio/AudioFiles.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::audio::AudioClip;
using engine::audio::AudioSource;
using engine::core::GameObject;
using engine::core::LogLevel;
using engine::core::Time;

// The frame length the tests expect when they set no frame rate of their own; it has to match the
// step of the headless app.
constexpr double Frame = 1.0 / 30;

class NullAudioTest : public ::testing::Test {
protected:
    // A WAV of `seconds` at 44.1 kHz, loaded through the resources.
    std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds) {
        // Rounded, because a product such as 0.1 * 44100 may fall just below the whole number and
        // a plain cast would then drop a sample. A second clip of the same name overwrites the
        // first one's file.
        resources.Write("sounds/" + name + ".wav", audio_test::Wav(static_cast<int>(std::lround(seconds * 44100))));
        std::shared_ptr<const AudioClip> clip = AudioClip::Load("sounds/" + name);
        // An ASSERT would not compile here, since it returns without a value and this method has
        // to return the clip.
        EXPECT_NE(clip, nullptr);
        return clip;
    }

    AudioSource& Source(const std::string& name = "Source") {
        return GameObject::Create(name).AddComponent<AudioSource>();
    }

    // Declared before the app, so the temporary root is in place when the app is made and outlives
    // it.
    audio_test::TempResources resources;
    support::HeadlessApp app;
};

// framesPlaying is the clip's length in frames, rounded up: 0.05 seconds at 30 frames a second is
// 1.5 frames, so the sound ends on frame 2. The other cases come out whole and would show a
// rounding error that ends a sound one frame early or late.
struct EndCase {
    double clipSeconds;
    int frameRate;
    int framesPlaying;
};

class NullAudioEndTest : public NullAudioTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(NullAudioEndTest, ASoundEndsOnTheFrameItsClipsLengthIsReached) {
    const EndCase& c = GetParam();
    Time::SetTargetFrameRate(c.frameRate);
    AudioSource& source = Source();
    source.SetClip(Clip("effect", c.clipSeconds));
    source.Play();

    // One frame short of the end the sound must still play: for 0.25 seconds at 60 frames a second
    // that is frame 14, at 14 / 60 seconds.
    app.StepFrames(c.framesPlaying - 1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), (c.framesPlaying - 1) / static_cast<double>(c.frameRate), 1e-5);

    app.StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
    // An ended sound reads as time 0, not as the clip's length, and its voice is given up in the
    // same frame.
    EXPECT_EQ(source.time(), 0);
    EXPECT_EQ(app.Audio().VoiceCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, NullAudioEndTest,
                         ::testing::Values(EndCase{0.1, 30, 3}, EndCase{0.05, 30, 2}, EndCase{0.25, 60, 15},
                                           EndCase{1.0, 30, 30}),
                         [](const auto& info) {
                             // Test names allow no dot, so the seconds are written as
                             // milliseconds: 0.05 at 30 becomes 50msAt30fps.
                             return std::to_string(std::lround(info.param.clipSeconds * 1000)) + "msAt" +
                                    std::to_string(info.param.frameRate) + "fps";
                         });

TEST_F(NullAudioTest, EveryStartIsRecordedWithItsClipSourceAndFrame) {
    AudioSource& source = Source();
    const auto clip = Clip("effect", 0.1);
    source.SetClip(clip);
    source.SetVolume(0.5f);
    app.StepFrames(4);

    source.Play();

    ASSERT_EQ(app.Audio().Starts().size(), 1u);
    const auto& start = app.Audio().Starts()[0];
    EXPECT_EQ(start.clip, clip);
    EXPECT_EQ(start.sourceId, source.GetInstanceId());
    // Frames count from 0, so a start after four steps is recorded on frame 4.
    EXPECT_EQ(start.frame, 4);
    EXPECT_FLOAT_EQ(start.volume, 0.5f);
    EXPECT_FALSE(start.loop);
    EXPECT_FALSE(start.oneShot);
}

TEST_F(NullAudioTest, ALoopKeepsPlayingAndGoesRound) {
    AudioSource& source = Source();
    source.SetClip(Clip("music", 0.1));
    source.SetLoop(true);
    source.Play();

    app.StepFrames(10);

    EXPECT_TRUE(source.isPlaying());
    // Ten frames are 0.333 seconds, three whole passes of 0.1 and 0.033 into the fourth. Going
    // round is not a new start, so the list keeps its single entry.
    EXPECT_NEAR(source.time(), std::fmod(10 * Frame, 0.1), 1e-5);
    EXPECT_EQ(app.Audio().Starts().size(), 1u);
}

TEST_F(NullAudioTest, ALoopTurnedOffEndsAfterItsCurrentPass) {
    AudioSource& source = Source();
    source.SetClip(Clip("music", 0.1));
    source.SetLoop(true);
    source.Play();
    app.StepFrames(4);

    // Four frames are 0.133 seconds, so the second pass stands at 0.033. With the loop off it
    // reaches 0.067 on the next frame and its end at 0.1 on the one after; judged by the total
    // time played, it would have ended at once.
    source.SetLoop(false);
    app.StepFrames(1);
    EXPECT_TRUE(source.isPlaying());
    app.StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(NullAudioTest, ALoopTurnedOnWhilePlayingGoesRound) {
    AudioSource& source = Source();
    source.SetClip(Clip("music", 0.1));
    source.Play();
    app.StepFrames(1);

    source.SetLoop(true);
    // Six frames in all make 0.2 seconds, twice the clip's length, so without the loop the sound
    // would have ended on frame 3.
    app.StepFrames(5);

    EXPECT_TRUE(source.isPlaying());
}

// The way the game's sound pool hands out sources: the first one not playing, else a new one.
AudioSource& PlayFromPool(const std::shared_ptr<const AudioClip>& clip, std::vector<AudioSource*>& sources) {
    AudioSource* free = nullptr;
    // Keeps the first idle source in the order they were made, which is why an ended source is
    // used again before a new one is added.
    for (AudioSource* source : sources)
        if (!free && !source->isPlaying()) free = source;
    if (!free) {
        // The number is the count before the new source is added, so the names run Sound0, Sound1
        // and so on.
        free = &GameObject::Create("Sound" + std::to_string(sources.size())).AddComponent<AudioSource>();
        sources.push_back(free);
    }
    free->SetClip(clip);
    free->Play();
    return *free;
}

TEST_F(NullAudioTest, TwoEffectsAtOnceUseTwoSourcesAndAnEndedSourceIsUsedAgain) {
    const auto click = Clip("click", 0.1);
    const auto coins = Clip("coins", 0.2);
    std::vector<AudioSource*> sources;

    AudioSource& first = PlayFromPool(click, sources);
    AudioSource& second = PlayFromPool(coins, sources);
    // Three frames end the 0.1 second click but are half of the 0.2 second coins, so just the
    // first source is free for the next sound.
    app.StepFrames(3);
    AudioSource& third = PlayFromPool(click, sources);

    EXPECT_NE(&first, &second);
    EXPECT_EQ(&third, &first);
    EXPECT_TRUE(second.isPlaying());
    const auto& starts = app.Audio().Starts();
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].clip, click);
    EXPECT_EQ(starts[1].clip, coins);
    EXPECT_NE(starts[0].sourceId, starts[1].sourceId);
    EXPECT_EQ(starts[0].frame, starts[1].frame);
    EXPECT_EQ(starts[2].sourceId, starts[0].sourceId);
    EXPECT_EQ(starts[2].frame, starts[0].frame + 3);
}

TEST_F(NullAudioTest, PlayAgainStartsOverFromTheBeginning) {
    AudioSource& source = Source();
    source.SetClip(Clip("effect", 0.1));
    source.Play();
    app.StepFrames(2);

    // Two of the clip's three frames are gone. Had this Play not started over, the sound would
    // have ended one frame later, yet it must last three more, and it counts as a second start.
    source.Play();
    EXPECT_EQ(source.time(), 0);
    app.StepFrames(2);
    EXPECT_TRUE(source.isPlaying());
    app.StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(app.Audio().Starts().size(), 2u);
}

TEST_F(NullAudioTest, SoundsKeepTimeWhileTheGameIsPaused) {
    // A time scale of 0 stops scaled game time, so the sound can end after three frames only if it
    // follows unscaled time.
    Time::SetTimeScale(0);
    AudioSource& source = Source();
    source.SetClip(Clip("effect", 0.1));
    source.Play();

    app.StepFrames(3);

    EXPECT_FALSE(source.isPlaying());
}

TEST_F(NullAudioTest, AOneShotPlaysOverTheClipAtTheScaledVolume) {
    AudioSource& source = Source();
    const auto click = Clip("click", 0.1);
    source.SetClip(Clip("music", 1.0));
    source.SetVolume(0.5f);
    source.Play();

    source.PlayOneShot(click, 0.5f);
    // Three frames end the 0.1 second click while the music goes on, which leaves one voice. The
    // shot's volume is the source's times its own, 0.5 * 0.5 = 0.25, and time() follows the clip,
    // not the shot.
    app.StepFrames(3);

    ASSERT_EQ(app.Audio().Starts().size(), 2u);
    const auto& shot = app.Audio().Starts()[1];
    EXPECT_EQ(shot.clip, click);
    EXPECT_TRUE(shot.oneShot);
    EXPECT_FLOAT_EQ(shot.volume, 0.25f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 3 * Frame, 1e-5);
    EXPECT_EQ(app.Audio().VoiceCount(), 1);
}

TEST_F(NullAudioTest, AOneShotAloneKeepsTheSourcePlayingUntilItEnds) {
    AudioSource& source = Source();
    source.PlayOneShot(Clip("click", 0.1));

    app.StepFrames(2);
    EXPECT_TRUE(source.isPlaying());
    // isPlaying counts one-shots too, but time() belongs to the source's clip, and none is playing
    // here.
    EXPECT_EQ(source.time(), 0);
    app.StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(NullAudioTest, StopEndsTheClipAndTheOneShots) {
    AudioSource& source = Source();
    source.SetClip(Clip("music", 1.0));
    source.Play();
    source.PlayOneShot(Clip("click", 0.5));

    source.Stop();

    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(app.Audio().VoiceCount(), 0);
}

TEST_F(NullAudioTest, AnotherClipStopsTheOnePlaying) {
    AudioSource& source = Source();
    source.SetClip(Clip("home", 1.0));
    source.Play();

    source.SetClip(Clip("level", 1.0));

    EXPECT_FALSE(source.isPlaying());
    // Setting a clip does not start it: the source is silent until this Play, whose start is the
    // last one recorded.
    source.Play();
    EXPECT_EQ(app.Audio().Starts().back().clip->name(), "level");
}

TEST_F(NullAudioTest, ASourceWithoutAClipPlaysNothingQuietly) {
    AudioSource& source = Source();
    // Drops lines logged while the app and the source were made, so the check below sees those of
    // the two calls alone.
    app.Logs().Clear();

    source.Play();
    source.PlayOneShot(nullptr);

    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(app.Audio().Starts().empty());
    EXPECT_TRUE(app.Logs().Lines().empty());
}

TEST_F(NullAudioTest, AnInactiveSourceRefusesToPlayWithAWarning) {
    AudioSource& source = Source();
    source.SetClip(Clip("effect", 0.1));
    source.gameObject().SetActive(false);

    source.Play();

    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(app.Audio().Starts().empty());
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "not active and enabled"));
}

// A way to silence a source. The lambdas below capture nothing, so they convert to this plain
// function pointer.
struct EndingCase {
    const char* label;
    void (*end)(AudioSource&);
};

class NullAudioEndingTest : public NullAudioTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(NullAudioEndingTest, SilencesTheSource) {
    AudioSource& source = Source();
    source.SetClip(Clip("music", 1.0));
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(Clip("click", 0.5));

    // The looping music cannot end by itself and the 0.5 second click lasts 15 frames, so a single
    // step leaves no voice only if the ending stopped them. Two of the endings destroy the source,
    // so it is not touched afterwards and the backend's voices are counted instead.
    GetParam().end(source);
    app.StepFrames(1);

    EXPECT_EQ(app.Audio().VoiceCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NullAudioEndingTest,
    ::testing::Values(EndingCase{"DeactivatingItsObject", [](AudioSource& s) { s.gameObject().SetActive(false); }},
                      EndingCase{"DisablingIt", [](AudioSource& s) { s.SetEnabled(false); }},
                      EndingCase{"DestroyingIt", [](AudioSource& s) { engine::core::Object::Destroy(s); }},
                      EndingCase{"DestroyingItsObject",
                                 [](AudioSource& s) { engine::core::Object::Destroy(s.gameObject()); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(NullAudioTest, VolumeIsKeptWithinRangeAndNaNIsRefused) {
    AudioSource& source = Source();
    app.Logs().Clear();

    // Out of range values are clamped without a log line: 2 becomes 1 and -1 becomes 0.
    source.SetVolume(2);
    EXPECT_EQ(source.volume(), 1);
    source.SetVolume(-1);
    EXPECT_EQ(source.volume(), 0);
    EXPECT_TRUE(app.Logs().Lines().empty());

    // NaN compares false with both limits, so a plain clamp would let it through; it needs a check
    // of its own. The volume stays at the 0 set before.
    source.SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(source.volume(), 0);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "NaN"));
}

}  // namespace
