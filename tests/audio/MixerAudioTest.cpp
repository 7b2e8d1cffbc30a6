/*
 * Runs AudioSource on the MixerAudio backend without hardware, and checks the fall back to
 * NullAudio when no mixer can be opened. The fixture selects SDL's dummy driver, opens a backend
 * for its application and insists on getting a MixerAudio. Sources are not handed the backend, so
 * it has to stay open while they play. The dummy device runs in real time, so the fixture's tests
 * use long or looping clips that cannot end before a check.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/audio/AudioFiles.h"

namespace {

using engine::audio::AudioBackend;
using engine::audio::AudioClip;
using engine::audio::AudioSource;
using engine::audio::MixerAudio;
using engine::audio::NullAudio;
using engine::core::GameObject;
using engine::core::LogCapture;
using engine::core::LogLevel;

// Sets SDL's audio driver while it lives: SDL's silent "dummy" device plays in real time without
// hardware, so these tests run the same anywhere.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        // Copied into a string, because the setenv below may invalidate the text getenv returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous = old;
        ::setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (previous)
            ::setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

private:
    // Holds nothing when the variable was not set, so the destructor can unset it again instead of
    // leaving it set to an empty text.
    std::optional<std::string> previous;
};

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Open can also return a NullAudio, so the cast is what proves a real mixer. A fatal
        // failure in SetUp keeps the test body from running with a null mixer.
        backend = MixerAudio::Open(application);
        mixer = dynamic_cast<MixerAudio*>(backend.get());
        ASSERT_NE(mixer, nullptr) << "the dummy audio driver did not open";
    }

    AudioSource& Source(const std::string& name = "Source") {
        return GameObject::Create(name).AddComponent<AudioSource>();
    }

    // Long enough that nothing ends while a test looks at it.
    static std::shared_ptr<const AudioClip> LongWav() { return AudioClip::Decode(audio_test::Wav(44100 * 30), "long"); }

    // The order of these members matters: the driver is chosen before SetUp opens the device, and
    // the log capture is there before the application is made. Destruction runs backwards, so the
    // backend closes before its application goes and the driver variable is restored.
    AudioDriver driver{"dummy"};
    LogCapture logs;
    engine::core::Application application;
    std::unique_ptr<AudioBackend> backend;
    // Points into backend, which owns it, so it must not be used once backend is reset.
    MixerAudio* mixer = nullptr;
};

TEST_F(MixerAudioTest, OpensQuietlyAndIsTheCurrentBackendWhileOpen) {
    EXPECT_TRUE(logs.Lines().empty()) << logs.Lines()[0].text;
    EXPECT_EQ(AudioBackend::Current(), backend.get());
    backend.reset();
    EXPECT_EQ(AudioBackend::Current(), nullptr);
}

TEST_F(MixerAudioTest, PlaysAWavUntilStopped) {
    AudioSource& source = Source();
    source.SetClip(LongWav());

    source.Play();
    EXPECT_TRUE(source.isPlaying());
    application.Step();
    EXPECT_TRUE(source.isPlaying());

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
}

TEST_F(MixerAudioTest, DecodesOggVorbis) {
    AudioSource& source = Source();
    source.SetClip(AudioClip::Decode(audio_test::ToneOgg(), "tone"));
    // The tone lasts half a second in real time; looping keeps it from ending before the check on
    // a slow machine.
    source.SetLoop(true);

    source.Play();

    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
}

TEST_F(MixerAudioTest, AddsMixingChannelsWhenAllAreBusy) {
    const auto clip = LongWav();
    std::vector<AudioSource*> sources;
    // With N first channels, 2N + 1 sounds outgrow N and then 2N, so doubling must reach at least
    // 4N: were N 8, 17 sounds would need 32 channels. Growing one channel at a time would fail the
    // check below.
    for (int i = 0; i < MixerAudio::FirstMixingChannels * 2 + 1; ++i) {
        sources.push_back(&Source("Sound" + std::to_string(i)));
        sources.back()->SetClip(clip);
        sources.back()->Play();
    }

    EXPECT_GE(mixer->MixingChannels(), MixerAudio::FirstMixingChannels * 4);
    for (AudioSource* source : sources) EXPECT_TRUE(source->isPlaying()) << source->name();
}

TEST_F(MixerAudioTest, StoppingOneSoundLeavesTheOthers) {
    const auto clip = LongWav();
    AudioSource& first = Source("First");
    AudioSource& second = Source("Second");
    first.SetClip(clip);
    second.SetClip(clip);
    first.Play();
    second.Play();

    first.Stop();
    // Third starts after First has stopped and may get its mixing channel, so the checks also
    // cover First not reading as playing again through Third's sound.
    AudioSource& third = Source("Third");
    third.SetClip(clip);
    third.Play();

    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    EXPECT_TRUE(third.isPlaying());
}

TEST_F(MixerAudioTest, ALoopTurnedOnWhilePlayingKeepsPlaying) {
    AudioSource& source = Source();
    source.SetClip(LongWav());
    source.Play();

    source.SetLoop(true);
    application.Step();

    EXPECT_TRUE(source.isPlaying());
}

TEST_F(MixerAudioTest, AClipTheMixerCannotDecodeIsSilentWithOneError) {
    // Its pages are whole, so the clip loads; its setup header is not Vorbis.
    const std::shared_ptr<const AudioClip> clip =
        AudioClip::Decode(audio_test::ToneOggWith("\x05vorbis", "\x05vorbiz"), "garbled");
    ASSERT_NE(clip, nullptr);
    AudioSource& source = Source();
    source.SetClip(clip);

    // Two tries and one error: the failure must not be logged again at the second Play, or a sound
    // played often would fill the log.
    source.Play();
    source.Play();

    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "'garbled' cannot be decoded"));
}

TEST(MixerAudioFallbackTest, WithoutAnAudioDeviceTheNullBackendRunsAfterOneWarning) {
    // SDL has no driver of this name, so opening the device fails. The fixture cannot serve here,
    // as its SetUp demands a MixerAudio.
    AudioDriver driver("no-such-driver");
    LogCapture logs;
    engine::core::Application application;

    const auto backend = MixerAudio::Open(application);

    EXPECT_NE(dynamic_cast<NullAudio*>(backend.get()), nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "no audio device"));
    AudioSource& source = GameObject::Create("Music").AddComponent<AudioSource>();
    source.SetClip(AudioClip::Decode(audio_test::Wav(4410), "short"));
    source.Play();
    // The null backend still counts the sound as playing; no frame has been stepped, so the 0.1
    // second clip has not reached its end.
    EXPECT_TRUE(source.isPlaying());
}

TEST(MixerAudioFallbackTest, ASecondMixerIsRefusedForTheNullBackend) {
    AudioDriver driver("dummy");
    LogCapture logs;
    engine::core::Application application;
    const auto first = MixerAudio::Open(application);
    ASSERT_NE(dynamic_cast<MixerAudio*>(first.get()), nullptr);

    // The first mixer is still held here, and its being open is what the refusal depends on.
    const auto second = MixerAudio::Open(application);

    EXPECT_NE(dynamic_cast<NullAudio*>(second.get()), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "open already"));
}

}  // namespace
