/*
 * Opens the shipped sound table and the WAV files it names, parses them with its own small reader,
 * and holds the samples against a list of expected lengths by id. The clips are loaded into static
 * storage when a suite starts; a broken table fails the tests in SetUp, whereas a missing or
 * unreadable clip fails in the tests that ask for its samples. Effects are also compared in pairs
 * by length and loudness curve, music is checked at its loop join, and synthetic signals test the
 * comparison itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

// The shipped sound clips against the rules the game relies on: one decodable clip per sound-table row,
// in the one format the backends expect, sized for their use, quiet enough to mix, click-free at both
// ends, and every effect telling itself apart.

namespace {

using Bytes = std::vector<std::uint8_t>;

// Lengths in seconds and samples are worked out from this one rate. The fade below, for example,
// is 22050 * 15 / 10000 = 33 samples after rounding down, or 1.5 ms.
constexpr int sampleRate = 22050;
// -3 dBFS.
const double peakLimit = 32768.0 * std::pow(10.0, -3.0 / 20.0);
// A clip that never gets above -20 dBFS would be lost under the music.
const double quietLimit = 32768.0 * std::pow(10.0, -20.0 / 20.0);
// The shortest fade that still keeps a clip from starting or stopping on a step.
constexpr int fadeSamples = sampleRate * 15 / 10000;
constexpr std::uintmax_t sizeBudget = 4'000'000;
constexpr std::size_t envelopeSegments = 16;

std::filesystem::path SoundsFolder() {
    const char* assets = std::getenv("VELLOMAR_ASSETS");
    // An environment variable that is set and not empty wins over the source tree's assets; the
    // null test has to come before the dereference.
    const std::filesystem::path root = assets && *assets ? std::filesystem::path(assets) : VELLOMAR_SOURCE_ASSETS;
    return root / "Resources" / "sounds";
}

std::filesystem::path TablePath() { return SoundsFolder().parent_path() / "Jsons" / "SoundInfo.json"; }

// Opens in binary so that no byte is translated. A file that can't be opened gives none, while an
// empty one gives an empty buffer, which ReadWave refuses.
std::optional<Bytes> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// --- WAV reading ---------------------------------------------------------------------------------------

struct Wave {
    int formatTag = 0;
    int channels = 0;
    int frequency = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;

    // Counts one channel at the shared rate whatever the header says, so 11025 samples are 0.5 s.
    // The format test holds the clips to that rate and to mono.
    double Seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

// Little-endian value of `size` bytes, at most 4: bytes 0x22 0x56 give 0x5622, which is 22050.
// There is no bounds check, so callers make sure that at + size stays within the buffer.
std::uint32_t Le(const Bytes& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
    return value;
}

// The format and the 16-bit samples of a RIFF WAV; none with the reason in `whyNot` otherwise.
std::optional<Wave> ReadWave(const Bytes& bytes, std::string& whyNot) {
    // The length is tested first, since the header reads need 12 bytes. Tags are compared as
    // little-endian numbers, so the letters of RIFF appear reversed.
    if (bytes.size() < 12 || Le(bytes, 0, 4) != 0x46464952u || Le(bytes, 8, 4) != 0x45564157u) {
        whyNot = "no RIFF WAVE header";
        return std::nullopt;
    }
    Wave wave;
    bool haveFormat = false;
    bool haveData = false;
    // Walks chunk by chunk: 8 bytes of id and size, then the body. Fewer than 8 bytes left at the
    // end are ignored.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t id = Le(bytes, at, 4);
        const std::size_t size = Le(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // Compares with what is left instead of adding size to body. The loop condition keeps body
        // within the file length, so the subtraction can't wrap.
        if (size > bytes.size() - body) {
            whyNot = "a chunk runs past the end of the file";
            return std::nullopt;
        }
        if (id == 0x20746d66u && size >= 16) {  // "fmt "
            wave.formatTag = static_cast<int>(Le(bytes, body, 2));
            wave.channels = static_cast<int>(Le(bytes, body + 2, 2));
            wave.frequency = static_cast<int>(Le(bytes, body + 4, 4));
            wave.bitsPerSample = static_cast<int>(Le(bytes, body + 14, 2));
            haveFormat = true;
        } else if (id == 0x61746164u) {  // "data"
            // Stops short of an odd last byte, and appends if a file has several data chunks. The
            // cast turns 0xFFFF into -1.
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                wave.samples.push_back(static_cast<std::int16_t>(Le(bytes, body + i, 2)));
            }
            haveData = true;
        }
        // Chunks are padded to an even length: a body of 5 bytes takes 6. If the pad byte is
        // missing at the very end, `at` passes the file size and the loop still stops.
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData) {
        whyNot = haveFormat ? "no data chunk" : "no fmt chunk";
        return std::nullopt;
    }
    return wave;
}

// --- measures ------------------------------------------------------------------------------------------

double Rms(std::span<const std::int16_t> samples) {
    // Avoids 0 / 0, which would put a NaN in the envelope.
    if (samples.empty()) return 0;
    double sum = 0;
    for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// Returned as int, since the lowest sample, -32768, has a magnitude that doesn't fit in 16 bits.
int Peak(std::span<const std::int16_t> samples) {
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

using Envelope = std::array<double, envelopeSegments>;

// The loudness of each sixteenth of a clip, relative to its loudest sixteenth.
Envelope EnvelopeOf(std::span<const std::int16_t> samples) {
    Envelope envelope{};
    for (std::size_t k = 0; k < envelopeSegments; ++k) {
        // Multiplying before dividing leaves no gap and no overlap: with 100 samples the parts are
        // 0 to 6, 6 to 12 and so on, and the last runs from 93 to 100.
        const std::size_t first = samples.size() * k / envelopeSegments;
        const std::size_t last = samples.size() * (k + 1) / envelopeSegments;
        envelope[k] = Rms(samples.subspan(first, last - first));
    }
    const double loudest = *std::max_element(envelope.begin(), envelope.end());
    // A silent clip keeps its zeros instead of dividing by 0.
    if (loudest > 0) {
        for (double& level : envelope) level /= loudest;
    }
    return envelope;
}

// Two effects a player cannot tell apart by their length and loudness over time: lengths within 10 %
// of the longer and every sixteenth within 0.1 of the loudest level.
bool SameShape(double secondsA, const Envelope& a, double secondsB, const Envelope& b) {
    if (std::abs(secondsA - secondsB) > 0.1 * std::max(secondsA, secondsB)) return false;
    for (std::size_t k = 0; k < envelopeSegments; ++k) {
        if (std::abs(a[k] - b[k]) > 0.1) return false;
    }
    return true;
}

// --- what each id is for ---------------------------------------------------------------------------------

enum class Kind { Music, Effect };

struct Expected {
    int id;
    Kind kind;
    double minSeconds;
    double maxSeconds;
};

// A length the clip is stated to have, give or take a fifth.
constexpr Expected Stated(int id, double seconds) { return {id, Kind::Effect, 0.8 * seconds, 1.2 * seconds}; }
constexpr Expected Loop(int id) { return {id, Kind::Music, 8.0, 16.0}; }
constexpr Expected Short(int id) { return {id, Kind::Effect, 0.3, 0.7}; }

// Daily, home and both level tunes loop; the button click, the tile tap, the triple chord and the win
// arpeggio have set lengths; every other effect, the two board-entry whooshes among them, is short.
constexpr std::array<Expected, 17> expectations{
    Loop(1),        Loop(2),        Loop(3),   Loop(19),  Stated(4, 0.05), Stated(11, 0.04),
    Stated(8, 0.3), Stated(7, 1.2), Short(5),  Short(6),  Short(9),        Short(10),
    Short(12),      Short(13),      Short(14), Short(15), Short(16)};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so it has
// to stay in Expected's namespace.
void PrintTo(const Expected& e, std::ostream* out) {
    *out << "id " << e.id << ", " << e.minSeconds << " to " << e.maxSeconds << " s";
}

struct ShippedClip {
    std::string filePath;
    std::optional<Bytes> bytes;
    std::optional<Wave> wave;
    std::string whyNot;
};

// The sound table and its clips, read once for every test.
class ShippedSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Suites derived from this one run the set-up again on the same static map. Without
        // clearing, the second run would report the first id as being in the table twice.
        clips.clear();
        tableError.clear();
        const auto text = ReadBytes(TablePath());
        if (!text) {
            tableError = "cannot read " + TablePath().string();
            return;
        }
        // With exceptions off, bad JSON comes back as a discarded value and is reported like other
        // table errors.
        const auto table = nlohmann::json::parse(text->begin(), text->end(), nullptr, false);
        if (table.is_discarded() || !table.contains("data") || !table["data"].is_array()) {
            tableError = TablePath().string() + " is not a table of rows";
            return;
        }
        for (const auto& row : table["data"]) {
            if (!row.contains("id") || !row["id"].is_number_integer() || !row.contains("filePath") ||
                !row["filePath"].is_string()) {
                tableError = "a row without an integer id and a text filePath: " + row.dump();
                return;
            }
            const int id = row["id"].get<int>();
            if (clips.contains(id)) {
                tableError = "id " + std::to_string(id) + " is in the table twice";
                return;
            }
            ShippedClip clip;
            clip.filePath = row["filePath"].get<std::string>();
            // A missing clip isn't a table error: its row is kept with no bytes, and WaveOf
            // reports it where the samples are needed.
            clip.bytes = ReadBytes(SoundsFolder() / (clip.filePath + ".wav"));
            if (clip.bytes) clip.wave = ReadWave(*clip.bytes, clip.whyNot);
            clips.emplace(id, std::move(clip));
        }
    }

    void SetUp() override { ASSERT_TRUE(tableError.empty()) << tableError; }

    // The samples of the clip of `id`; fails the test when it has none.
    static const Wave* WaveOf(int id) {
        // The returned pointer leads into the static map and holds until a later suite clears it.
        // Null means the failure has already been recorded, so callers just skip the clip.
        const auto row = clips.find(id);
        if (row == clips.end()) {
            ADD_FAILURE() << "the sound table has no row " << id;
            return nullptr;
        }
        const ShippedClip& clip = row->second;
        if (!clip.bytes) {
            ADD_FAILURE() << "id " << id << ": no clip " << (SoundsFolder() / (clip.filePath + ".wav")).string();
        } else if (!clip.wave) {
            ADD_FAILURE() << "id " << id << ": " << clip.filePath << ".wav: " << clip.whyNot;
        }
        return clip.wave ? &*clip.wave : nullptr;
    }

    inline static std::map<int, ShippedClip> clips;
    inline static std::string tableError;
};

TEST_F(ShippedSounds, TableHoldsEveryIdTheGamePlaysAndNoOther) {
    std::set<int> wanted;
    for (const Expected& e : expectations) wanted.insert(e.id);
    std::set<int> listed;
    std::set<std::string> paths;
    for (const auto& [id, clip] : clips) {
        listed.insert(id);
        EXPECT_FALSE(clip.filePath.empty()) << "id " << id;
        EXPECT_TRUE(paths.insert(clip.filePath).second) << "two ids share " << clip.filePath;
    }
    EXPECT_EQ(listed, wanted);
}

TEST_F(ShippedSounds, EveryClipIsMonoPcm16At22kHzAndTheEngineDecodesIt) {
    for (const auto& [id, clip] : clips) {
        const Wave* wave = WaveOf(id);
        if (!wave) continue;
        EXPECT_EQ(wave->formatTag, 1) << clip.filePath;
        EXPECT_EQ(wave->channels, 1) << clip.filePath;
        EXPECT_EQ(wave->frequency, sampleRate) << clip.filePath;
        EXPECT_EQ(wave->bitsPerSample, 16) << clip.filePath;

        // A fresh capture per clip ties a logged line to its file. The engine's decoder and
        // ReadWave then have to agree on the sample count.
        engine::core::LogCapture logs;
        const auto decoded = engine::audio::AudioClip::Decode(*clip.bytes, clip.filePath);
        ASSERT_NE(decoded, nullptr) << clip.filePath;
        EXPECT_EQ(decoded->samples(), static_cast<std::int64_t>(wave->samples.size())) << clip.filePath;
        EXPECT_EQ(decoded->channels(), 1) << clip.filePath;
        EXPECT_EQ(decoded->frequency(), sampleRate) << clip.filePath;
        EXPECT_TRUE(logs.Lines().empty()) << clip.filePath;
    }
}

TEST_F(ShippedSounds, FolderHoldsOnlyTheTablesClipsWithinTheSizeBudget) {
    std::set<std::string> expected;
    for (const auto& [id, clip] : clips) expected.insert(clip.filePath + ".wav");
    std::set<std::string> found;
    std::uintmax_t total = 0;
    std::error_code error;
    // With an error code, a folder that can't be opened gives an empty walk instead of a throw,
    // and the assertion after the loop reports it.
    for (const auto& entry : std::filesystem::directory_iterator(SoundsFolder(), error)) {
        found.insert(entry.path().filename().string());
        total += entry.file_size();
    }
    ASSERT_FALSE(error) << SoundsFolder().string() << ": " << error.message();
    EXPECT_EQ(found, expected);
    EXPECT_LT(total, sizeBudget);
}

TEST_F(ShippedSounds, NoTwoEffectsShareLengthAndEnvelope) {
    struct Shape {
        int id;
        double seconds;
        Envelope envelope;
    };
    std::vector<Shape> shapes;
    for (const Expected& e : expectations) {
        if (e.kind != Kind::Effect) continue;
        if (const Wave* wave = WaveOf(e.id)) shapes.push_back({e.id, wave->Seconds(), EnvelopeOf(wave->samples)});
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Starting at i + 1 meets each pair once and keeps an effect from being compared with
        // itself; 13 effects make 78 pairs.
        for (std::size_t j = i + 1; j < shapes.size(); ++j) {
            const Shape& a = shapes[i];
            const Shape& b = shapes[j];
            EXPECT_FALSE(SameShape(a.seconds, a.envelope, b.seconds, b.envelope))
                << "effects " << a.id << " and " << b.id << " sound alike";
        }
    }
}

// --- each clip ---------------------------------------------------------------------------------------------

class ShippedClipTest : public ShippedSounds, public ::testing::WithParamInterface<Expected> {};

TEST_P(ShippedClipTest, LengthLevelAndFadesSuitItsUse) {
    const Expected& e = GetParam();
    const Wave* wave = WaveOf(e.id);
    if (!wave) return;
    const std::span<const std::int16_t> samples = wave->samples;
    // More than 66 samples, so the index from the end stays in range and the two fades can't
    // overlap.
    ASSERT_GT(samples.size(), static_cast<std::size_t>(2 * fadeSamples));

    EXPECT_GE(wave->Seconds(), e.minSeconds);
    EXPECT_LE(wave->Seconds(), e.maxSeconds);
    EXPECT_LE(Peak(samples), peakLimit);
    EXPECT_GE(Peak(samples), quietLimit);

    // Both ends rise from silence no faster than a straight fade to the peak limit would.
    for (int i = 0; i < fadeSamples; ++i) {
        // With a peak limit near 23,198, sample 0 may reach 1 and sample 16 about 11,248. The
        // added 1 leaves room for rounding.
        const double bound = peakLimit * i / fadeSamples + 1.0;
        EXPECT_LE(std::abs(samples[static_cast<std::size_t>(i)]), bound) << "sample " << i;
        EXPECT_LE(std::abs(samples[samples.size() - 1 - static_cast<std::size_t>(i)]), bound) << "sample -" << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Ids, ShippedClipTest, ::testing::ValuesIn(expectations),
                         [](const auto& info) { return "id" + std::to_string(info.param.id); });

std::vector<Expected> MusicExpectations() {
    std::vector<Expected> music;
    std::copy_if(expectations.begin(), expectations.end(), std::back_inserter(music),
                 [](const Expected& e) { return e.kind == Kind::Music; });
    return music;
}

// A suite of its own, run for the music ids alone; the base class supplies the parameter and
// WaveOf, but its length test isn't run again here.
class ShippedMusicTest : public ShippedClipTest {};

TEST_P(ShippedMusicTest, LoopHasNoSilentGapAtItsJoin) {
    const Expected& e = GetParam();
    const Wave* wave = WaveOf(e.id);
    if (!wave) return;
    const std::span<const std::int16_t> samples = wave->samples;
    // A window of 2205 samples, a tenth of a second, is measured inside the first and last 110
    // samples (5 ms), where a fade may lower the level. The assertion keeps the two windows in
    // range and apart.
    const std::size_t window = sampleRate / 10;
    const std::size_t fade = 5 * sampleRate / 1000;
    ASSERT_GT(samples.size(), 2 * (window + fade));

    // What rings over the end wraps onto the start, so neither side of the join falls silent.
    const double whole = Rms(samples);
    EXPECT_GE(Rms(samples.subspan(fade, window)), 0.15 * whole);
    EXPECT_GE(Rms(samples.subspan(samples.size() - fade - window, window)), 0.15 * whole);
}

INSTANTIATE_TEST_SUITE_P(Ids, ShippedMusicTest, ::testing::ValuesIn(MusicExpectations()),
                         [](const auto& info) { return "id" + std::to_string(info.param.id); });

// --- the likeness measure itself --------------------------------------------------------------------------

std::vector<std::int16_t> Shaped(double seconds, double (*level)(double share)) {
    // A sine of about 21 samples per cycle, scaled by the level at each share of the length. A
    // sixteenth of 0.4 s is about 551 samples, or 26 cycles, so its RMS follows the level. The
    // level must stay within 1 to keep the peak of 20000, which fits in 16 bits.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * sampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double share = static_cast<double>(i) / static_cast<double>(samples.size());
        samples[i] =
            static_cast<std::int16_t>(std::lround(20000.0 * level(share) * std::sin(0.3 * static_cast<double>(i))));
    }
    return samples;
}

// Falls from 1 to about 0.007, while Swell starts and ends near 0 with its top in the middle. They
// are already far apart in the first sixteenth, about 1 against 0.1.
double Decay(double share) { return std::exp(-5.0 * share); }
double Swell(double share) { return std::sin(std::numbers::pi * share); }

struct LikenessCase {
    const char* label;
    double secondsA;
    double (*levelA)(double);
    double secondsB;
    double (*levelB)(double);
    bool same;
};

void PrintTo(const LikenessCase& c, std::ostream* out) { *out << c.label; }

class LikenessTest : public ::testing::TestWithParam<LikenessCase> {};

TEST_P(LikenessTest, FlagsOnlyClipsAlikeInLengthAndShape) {
    const LikenessCase& c = GetParam();
    const auto a = Shaped(c.secondsA, c.levelA);
    const auto b = Shaped(c.secondsB, c.levelB);
    EXPECT_EQ(SameShape(c.secondsA, EnvelopeOf(a), c.secondsB, EnvelopeOf(b)), c.same);
}

// The level depends on the share of the length, so one decay gives nearly the same envelope at any
// of these lengths. 0.40 and 0.42 s differ by 0.02, within the allowed 0.042; 0.40 and 0.48 differ
// by 0.08, above 0.048. The third pair has equal lengths and is told apart by its envelopes.
INSTANTIATE_TEST_SUITE_P(Cases, LikenessTest,
                         ::testing::Values(LikenessCase{"sameDecayFivePercentLonger", 0.40, Decay, 0.42, Decay, true},
                                           LikenessCase{"sameDecayAFifthLonger", 0.40, Decay, 0.48, Decay, false},
                                           LikenessCase{"decayAgainstSwell", 0.40, Decay, 0.40, Swell, false}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
