/*
 * Checks how AudioClip turns WAV and Ogg Vorbis bytes into a clip, and what it returns and logs
 * when it cannot. The loading tests write small sound files into a temporary resource root, load
 * them by a path without extension and compare the clip with the numbers the file was built from.
 * Where the log matters, capture starts just before the load, so its lines come from the load.
 * Most broken files are a good file with one thing changed, and a broken file must give null and a
 * single error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "tests/audio/AudioFiles.h"

namespace {

using audio_test::Bytes;
using engine::audio::AudioClip;
using engine::core::LogCapture;
using engine::core::LogLevel;

// One format to write and read back. The label becomes the last part of the test's name, so it has
// to be unique and made of letters, digits or underscores.
struct WavCase {
    const char* label;
    int frames;
    int frequency;
    int channels;
    int bitsPerSample;
};

class AudioClipWavTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(AudioClipWavTest, LengthAndFormatComeFromTheFile) {
    const WavCase& c = GetParam();
    audio_test::TempResources resources;
    resources.Write("sounds/tone.wav", audio_test::Wav(c.frames, c.frequency, c.channels, c.bitsPerSample));
    LogCapture logs;

    const auto clip = AudioClip::Load("sounds/tone");

    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->encoding(), AudioClip::Encoding::Wav);
    EXPECT_EQ(clip->samples(), c.frames);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.frequency);
    // Length is samples per channel over frequency, so the channel count must not enter: stereo16
    // gives 22050 / 44100 = 0.5 seconds.
    EXPECT_DOUBLE_EQ(clip->lengthAsDouble(), static_cast<double>(c.frames) / c.frequency);
    EXPECT_TRUE(logs.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Formats, AudioClipWavTest,
                         ::testing::Values(WavCase{"mono16", 4410, 44100, 1, 16},
                                           WavCase{"stereo16", 22050, 44100, 2, 16},
                                           WavCase{"mono8", 2205, 22050, 1, 8},
                                           WavCase{"stereo8At11k", 11025, 11025, 2, 8}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(AudioClipTest, OggVorbisLengthComesFromItsLastPage) {
    audio_test::TempResources resources;
    resources.Write("sounds/tone.ogg", audio_test::ToneOgg());

    // The backslash has to work as a folder separator, and the name is still the last part without
    // folder or extension.
    const auto clip = AudioClip::Load("sounds\\tone");

    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->encoding(), AudioClip::Encoding::OggVorbis);
    EXPECT_EQ(clip->samples(), audio_test::ToneOggSamples);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), audio_test::ToneOggFrequency);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
}

TEST(AudioClipTest, DecodeFromMemoryKeepsTheBytesAndGivesEachClipItsOwnId) {
    const Bytes wav = audio_test::Wav(441);

    const auto first = AudioClip::Decode(wav, "click");
    const auto second = AudioClip::Decode(wav, "click");

    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->name(), "click");
    EXPECT_TRUE(std::equal(wav.begin(), wav.end(), first->EncodedBytes().begin(), first->EncodedBytes().end()));
    // Equal bytes and an equal name do not make two clips the same; the id tells them apart.
    EXPECT_NE(first->Id(), second->Id());
}

TEST(AudioClipTest, AMissingClipIsNoneAndLeavesTheMessageToTheCaller) {
    audio_test::TempResources resources;
    LogCapture logs;

    EXPECT_EQ(AudioClip::Load("sounds/absent"), nullptr);
    EXPECT_TRUE(logs.Lines().empty());
}

TEST(AudioClipTest, APathLeavingTheRootIsRefusedWithAnError) {
    audio_test::TempResources resources;
    LogCapture logs;

    EXPECT_EQ(AudioClip::Load("../sounds/tone"), nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
}

// Works on its own copy, so the shared tone stays as it was; at() throws on an offset past the end
// instead of writing there.
Bytes WithByte(Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes.at(at) = value;
    return bytes;
}

Bytes Cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The file name sets the extension under test and must itself appear in the error; the reason is a
// part of the message, not its whole text.
struct BrokenCase {
    const char* label;
    const char* file;
    Bytes bytes;
    const char* reason;
};

class AudioClipBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(AudioClipBrokenTest, GivesNoClipAndOneErrorNamingTheFileAndTheReason) {
    const BrokenCase& c = GetParam();
    audio_test::TempResources resources;
    resources.Write(std::string("sounds/") + c.file, c.bytes);
    LogCapture logs;

    EXPECT_EQ(AudioClip::Load("sounds/broken"), nullptr);

    // Asserted, not just expected, because the failure messages below read Lines()[0], which needs
    // at least one line.
    ASSERT_EQ(logs.Count(LogLevel::Error), 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, c.file)) << logs.Lines()[0].text;
    EXPECT_TRUE(logs.Contains(LogLevel::Error, c.reason)) << logs.Lines()[0].text;
}

// The offsets in the cases count into these bytes: pages start at 0, 58 and 2347, and the last
// ends at 2650.
const Bytes tone = audio_test::ToneOgg();
const std::size_t lastPage = audio_test::ToneOggLastPage;

// Cutting a WAV to 16 bytes ends it right after the "fmt " id, and byte 20 is the low byte of its
// coding, 1 for PCM. In the Ogg cases lastPage + 10 ends inside the fixed 27-byte page header and
// lastPage + 100 further into the page, while flipping one bit at lastPage + 200 keeps the lengths
// right, so the checksum is what fails.
INSTANTIATE_TEST_SUITE_P(
    Files, AudioClipBrokenTest,
    ::testing::Values(
        BrokenCase{"TextNamedWav", "broken.wav", Text("not a sound at all"), "neither a WAV nor an OGG"},
        BrokenCase{"EmptyFile", "broken.ogg", Bytes{}, "neither a WAV nor an OGG"},
        BrokenCase{"WavWithoutFormat", "broken.wav", Cut(audio_test::Wav(100), 16), "not a readable WAV"},
        BrokenCase{"WavWithUnknownCoding", "broken.wav", WithByte(audio_test::Wav(100), 20, 0x7f),
                   "not a readable WAV"},
        BrokenCase{"OggCutInsideAPage", "broken.ogg", Cut(tone, lastPage + 100), "cut short"},
        BrokenCase{"OggCutInsideAHeader", "broken.ogg", Cut(tone, lastPage + 10), "cut short"},
        BrokenCase{"OggWithABadChecksum", "broken.ogg", WithByte(tone, lastPage + 200, tone[lastPage + 200] ^ 1),
                   "checksum"},
        BrokenCase{"OggWithJunkAfterItsPages", "broken.ogg", [] {
                       // The 32 extra bytes begin at the tone's old end, byte 2650, where a
                       // further page would have to start.
                       Bytes bytes = tone;
                       bytes.insert(bytes.end(), 32, 'j');
                       return bytes;
                   }(),
                   "no Ogg page at byte 2650"},
        BrokenCase{"OggNotStartingAStream", "broken.ogg", Bytes(tone.begin() + 58, tone.end()),
                   "does not start a Vorbis stream"},
        BrokenCase{"OggOfAnotherCodec", "broken.ogg", audio_test::ToneOggWith("\x01vorbis", "\x01vorbiz"),
                   "does not start a Vorbis stream"},
        BrokenCase{"OggWithOnlyItsHeaders", "broken.ogg", Cut(tone, lastPage), "holds no audio"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
