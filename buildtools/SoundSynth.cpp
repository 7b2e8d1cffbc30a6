// Synthesises the game's sound clips: four music loops and thirteen effects, each a mono 16-bit WAV at
// 22,050 Hz named as the sound table names it. The output depends on nothing but this file (noise comes
// from fixed seeds), so running it again gives the same bytes.
//
//   sound_synth [folder]
//     folder  where the .wav files go (default: the current folder); the game reads them from
//             assets/Resources/sounds

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr int sampleRate = 22050;
constexpr double twoPi = 2.0 * std::numbers::pi;

// Every clip starts and ends at silence; a looping clip dips for these few milliseconds at its join.
constexpr double fadeInSeconds = 0.0015;
constexpr double fadeOutSeconds = 0.005;
// An effect's last fifth eases out, so no effect stops on a sounding note.
constexpr double effectTaperShare = 0.2;

// Peaks stay under -3 dBFS; the music sits under the effects it plays with.
constexpr double musicPeakDb = -6.0;
constexpr double effectPeakDb = -3.5;
// The tile tap sounds at every touch: it stays soft.
constexpr double tapPeakDb = -9.0;

constexpr int exitUsage = 2;
constexpr int exitWrite = 1;

int Samples(double seconds) { return static_cast<int>(std::lround(seconds * sampleRate)); }

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// White noise in -1..1 from a fixed seed (xorshift).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed) {}

    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state;
};

// A state-variable filter that stays stable at any cutoff, so sweeps can run up to the top of the band.
class Filter {
public:
    struct Out {
        double low;
        double band;
        double high;
    };

    Out Step(double input, double cutoffHz, double q) {
        const double g = std::tan(std::numbers::pi * std::min(cutoffHz, 0.45 * sampleRate) / sampleRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = input - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return {v2, v1, input - k * v1 - v2};
    }

private:
    double ic1 = 0;
    double ic2 = 0;
};

// A phase that follows a changing frequency, for glides and vibrato.
class Oscillator {
public:
    // The phase now, in radians; then one sample on at `hz`.
    double Step(double hz) {
        const double now = phase;
        phase = std::fmod(phase + twoPi * hz / sampleRate, twoPi);
        return now;
    }

private:
    double phase = 0;
};

// A mono mix. A looping track wraps whatever runs past its end onto its start, so its loop joins
// without a seam.
class Track {
public:
    Track(double seconds, bool looping) : data(static_cast<std::size_t>(Samples(seconds)), 0.0), looping(looping) {}

    int Size() const { return static_cast<int>(data.size()); }
    bool Looping() const { return looping; }
    double Seconds() const { return static_cast<double>(data.size()) / sampleRate; }
    std::vector<double>& Data() { return data; }

    void Add(int at, double value) {
        if (looping) {
            at %= Size();
            if (at < 0) at += Size();
        } else if (at < 0 || at >= Size()) {
            return;
        }
        data[static_cast<std::size_t>(at)] += value;
    }

    // The sample at `at`, wrapping on a loop and silent past the ends otherwise.
    double At(int at) const {
        if (looping) {
            at %= Size();
            if (at < 0) at += Size();
        } else if (at < 0 || at >= Size()) {
            return 0;
        }
        return data[static_cast<std::size_t>(at)];
    }

    void MixIn(const Track& other, double gain) {
        for (int i = 0; i < other.Size(); ++i) Add(i, gain * other.At(i));
    }

    // Adds `render(t)` for t seconds after `start`, over `seconds`.
    template <typename Render>
    void Place(double start, double seconds, double gain, Render&& render) {
        const int first = Samples(start);
        const int count = Samples(seconds);
        for (int i = 0; i < count; ++i) Add(first + i, gain * render(static_cast<double>(i) / sampleRate));
    }

private:
    std::vector<double> data;
    bool looping;
};

// --- envelopes ---------------------------------------------------------------------------------------

// Rises over `attack`, holds until `hold`, then falls to silence over `release`, all with smooth corners.
double Gate(double t, double attack, double hold, double release) {
    if (t < attack) return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
    if (t < hold) return 1.0;
    if (t < hold + release) return 0.5 + 0.5 * std::cos(std::numbers::pi * (t - hold) / release);
    return 0.0;
}

// A struck sound: a short rise, then an exponential decay with time constant `tau`.
double Strike(double t, double attack, double tau) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// Rises to 1 at `peak` (a share of the length) and falls back, both with sine-squared slopes.
double Swell(double share, double peak) {
    if (share <= 0.0 || share >= 1.0) return 0.0;
    const double s = share < peak ? std::sin(0.5 * std::numbers::pi * share / peak)
                                  : std::cos(0.5 * std::numbers::pi * (share - peak) / (1.0 - peak));
    return s * s;
}

// --- instruments -------------------------------------------------------------------------------------
// Each gives the sample t seconds into a note of `hz`; `length` is how long the key is held.

// A warm pad: two slightly detuned voices of soft harmonics, slow in and out.
double Pad(double hz, double t, double length) {
    double sum = 0;
    for (int n = 1; n <= 6; ++n) {
        const double amp = 1.0 / std::pow(n, 1.6);
        sum += amp * (std::sin(twoPi * hz * 1.0015 * n * t) + std::sin(twoPi * hz * 0.9985 * n * t + n));
    }
    return 0.25 * sum * Gate(t, 0.35, length, 0.9);
}

// A round bass: mostly the fundamental, a touch of the next two harmonics.
double Bass(double hz, double t, double length) {
    const double tone =
        std::sin(twoPi * hz * t) + 0.25 * std::sin(2.0 * twoPi * hz * t) + 0.08 * std::sin(3.0 * twoPi * hz * t);
    return tone * Gate(t, 0.015, length, 0.18) * (0.6 + 0.4 * std::exp(-t / 0.8));
}

// An electric-piano tone (two-operator FM, the brightness dying out faster than the note).
double Keys(double hz, double t, double length) {
    const double index = 1.6 * std::exp(-t / 0.22) + 0.25;
    return std::sin(twoPi * hz * t + index * std::sin(twoPi * hz * t)) * Strike(t, 0.004, 0.7) *
           Gate(t, 0.0, length, 0.25);
}

// How far an FM voice may be driven at `hz` before its upper sidebands fold back past the top of the band.
double IndexLimit(double hz, double fullUpTo) { return std::min(1.0, fullUpTo / hz); }

// A glassy bell: FM with an inharmonic modulator.
double Bell(double hz, double t, double tau) {
    const double index = 2.2 * std::exp(-t / (0.5 * tau)) * IndexLimit(hz, 400.0);
    return std::sin(twoPi * hz * t + index * std::sin(twoPi * hz * 3.5 * t)) * Strike(t, 0.002, tau);
}

// A soft mallet on wood: a ringing fundamental and fast-dying overtones.
double Mallet(double hz, double t, double tau) {
    // The highest overtone is left out where it would fold back.
    const double top = hz * 9.9 < 10000.0 ? 0.1 * std::sin(twoPi * hz * 9.9 * t) * std::exp(-t / 0.015) : 0.0;
    const double tone = std::sin(twoPi * hz * t) + 0.35 * std::sin(twoPi * hz * 4.0 * t) * std::exp(-t / 0.05) + top;
    return tone * Strike(t, 0.002, tau);
}

// A plucked string: harmonics that decay faster the higher they are.
double Pluck(double hz, double t, double tau) {
    double sum = 0;
    for (int n = 1; n <= 7; ++n) sum += std::sin(twoPi * hz * n * t) * std::exp(-t * n / tau) / n;
    return sum * Strike(t, 0.003, 4.0 * tau);
}

// A bright chime: FM on the octave, for effects that must cut through the music.
double Chime(double hz, double t, double tau) {
    const double index = 1.5 * std::exp(-t / 0.08) * IndexLimit(hz, 800.0);
    return std::sin(twoPi * hz * t + index * std::sin(2.0 * twoPi * hz * t)) * Strike(t, 0.002, tau);
}

// --- room --------------------------------------------------------------------------------------------

// Repeats of `source` every `delay` seconds, each `feedback` times the one before, dulled like a room.
// On a loop the repeats wrap, so the echo of the last bar sounds in the first.
void Echo(Track& track, const Track& source, double delay, double feedback, int repeats) {
    const int step = Samples(delay);
    Track wet(track.Seconds(), track.Looping());
    double gain = 1.0;
    for (int r = 1; r <= repeats; ++r) {
        gain *= feedback;
        for (int i = 0; i < source.Size(); ++i) wet.Add(i + r * step, gain * source.At(i));
    }
    // A one-pole low pass; a loop runs it round twice so the filter has settled where the loop joins.
    const double a = std::exp(-twoPi * 2500.0 / sampleRate);
    double state = 0;
    const int passes = wet.Looping() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (double& sample : wet.Data()) {
            state = (1.0 - a) * sample + a * state;
            if (pass == passes - 1) sample = state;
        }
    }
    track.MixIn(wet, 1.0);
}

// A handful of early reflections at spread delays: enough air for short effects and the pads.
void Room(Track& track, const Track& source, double amount) {
    constexpr std::array<double, 6> delays{0.023, 0.037, 0.051, 0.067, 0.083, 0.097};
    Track wet(track.Seconds(), track.Looping());
    for (std::size_t r = 0; r < delays.size(); ++r) {
        const int step = Samples(delays[r]);
        const double gain = amount * std::pow(0.78, static_cast<double>(r));
        for (int i = 0; i < source.Size(); ++i) wet.Add(i + step, gain * source.At(i));
    }
    Echo(track, wet, 0.11, 0.35, 3);
    track.MixIn(wet, 1.0);
}

// --- music -------------------------------------------------------------------------------------------

struct Note {
    double beat;
    int midi;
    double beats;
    double velocity;
};

struct Chord {
    int bass;
    std::array<int, 3> tones;
};

struct Song {
    double bpm;
    int beatsPerBar;
    std::vector<Chord> bars;

    double Beat() const { return 60.0 / bpm; }
    double Seconds() const { return Beat() * beatsPerBar * static_cast<double>(bars.size()); }
};

// A pad under every bar, held into the next so the chords overlap.
void AddPads(Track& track, const Song& song, double gain) {
    const double bar = song.Beat() * song.beatsPerBar;
    for (std::size_t b = 0; b < song.bars.size(); ++b) {
        for (int tone : song.bars[b].tones) {
            const double hz = NoteHz(tone);
            track.Place(bar * static_cast<double>(b), bar + 1.0, gain,
                        [hz, bar](double t) { return Pad(hz, t, bar - 0.2); });
        }
    }
}

// Each note rings on after its key is let go; what is left of it after that eases out.
template <typename Voice>
void AddNotes(Track& track, const Song& song, const std::vector<Note>& notes, double gain, Voice voice) {
    constexpr double ring = 1.5;
    constexpr double easeOut = 0.3;
    for (const Note& note : notes) {
        const double hz = NoteHz(note.midi);
        const double held = note.beats * song.Beat();
        track.Place(note.beat * song.Beat(), held + ring, gain * note.velocity, [hz, held, &voice](double t) {
            return voice(hz, t, held) * Gate(t, 0.0, held + ring - easeOut, easeOut);
        });
    }
}

// A soft shaker: a short burst of high noise.
void AddShaker(Track& track, double start, double gain, std::uint32_t seed) {
    Noise noise(seed);
    Filter filter;
    track.Place(start, 0.09, gain, [&noise, &filter](double t) {
        return filter.Step(noise.Next(), 6000.0, 0.7).high * Strike(t, 0.004, 0.025);
    });
}

// Home: C major, 88 beats a minute, four bars of four; pad, bass, electric piano, shaker.
Track MusicHome() {
    const Song song{88.0, 4, {{48, {55, 60, 64}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}}};
    Track mix(song.Seconds(), true);
    Track send(song.Seconds(), true);

    Track pads(song.Seconds(), true);
    AddPads(pads, song, 0.22);
    mix.MixIn(pads, 1.0);
    send.MixIn(pads, 0.5);

    std::vector<Note> bass;
    constexpr std::array<int, 4> fifths{55, 52, 48, 50};
    for (std::size_t b = 0; b < song.bars.size(); ++b) {
        bass.push_back({4.0 * static_cast<double>(b), song.bars[b].bass, 1.8, 1.0});
        bass.push_back({4.0 * static_cast<double>(b) + 2.0, fifths[b], 1.8, 0.8});
    }
    AddNotes(mix, song, bass, 0.45, Bass);

    const std::vector<Note> melody{{0, 76, 1, 1.0},      {1, 79, 0.5, 0.8}, {1.5, 81, 0.5, 0.8}, {2, 79, 1, 0.9},
                                   {3, 76, 1, 0.8},      {4, 72, 1.5, 1.0}, {5.5, 74, 0.5, 0.7}, {6, 76, 1, 0.9},
                                   {7, 69, 1, 0.7},      {8, 72, 1, 1.0},   {9, 81, 1, 0.9},     {10, 79, 0.5, 0.8},
                                   {10.5, 77, 0.5, 0.7}, {11, 76, 1, 0.8},  {12, 74, 1.5, 1.0},  {13.5, 76, 0.5, 0.7},
                                   {14, 74, 1, 0.8},     {15, 71, 1, 0.7}};
    Track keys(song.Seconds(), true);
    AddNotes(keys, song, melody, 0.3, Keys);
    mix.MixIn(keys, 1.0);
    send.MixIn(keys, 0.8);

    for (int eighth = 0; eighth < 32; ++eighth) {
        const bool offBeat = eighth % 2 == 1;
        AddShaker(mix, eighth * 0.5 * song.Beat(), offBeat ? 0.07 : 0.035, 1000u + static_cast<std::uint32_t>(eighth));
    }

    Echo(mix, send, 0.75 * song.Beat(), 0.3, 4);
    Room(mix, send, 0.25);
    return mix;
}

// Daily challenge: F major, 100 beats a minute, six bars of three; bass on one, mallet chords on two
// and three, a bell tune above.
Track MusicDaily() {
    const Song song{100.0,
                    3,
                    {{41, {57, 60, 65}},
                     {48, {55, 60, 64}},
                     {50, {57, 62, 65}},
                     {46, {58, 62, 65}},
                     {41, {57, 60, 65}},
                     {48, {55, 60, 64}}}};
    Track mix(song.Seconds(), true);
    Track send(song.Seconds(), true);

    Track pads(song.Seconds(), true);
    AddPads(pads, song, 0.12);
    mix.MixIn(pads, 1.0);
    send.MixIn(pads, 0.4);

    std::vector<Note> bass;
    std::vector<Note> comp;
    for (std::size_t b = 0; b < song.bars.size(); ++b) {
        const double bar = 3.0 * static_cast<double>(b);
        bass.push_back({bar, song.bars[b].bass, 1.0, 1.0});
        for (int tone : song.bars[b].tones) {
            comp.push_back({bar + 1.0, tone, 0.5, 0.8});
            comp.push_back({bar + 2.0, tone, 0.5, 0.6});
        }
    }
    AddNotes(mix, song, bass, 0.5, Bass);
    Track mallets(song.Seconds(), true);
    AddNotes(mallets, song, comp, 0.13, [](double hz, double t, double) { return Mallet(hz, t, 0.22); });
    mix.MixIn(mallets, 1.0);
    send.MixIn(mallets, 0.4);

    const std::vector<Note> tune{{0, 81, 2, 1.0},  {2, 84, 1, 0.8},  {3, 79, 2, 0.9},  {5, 76, 1, 0.7},
                                 {6, 77, 1, 0.9},  {7, 81, 1, 0.8},  {8, 86, 1, 0.8},  {9, 86, 2, 1.0},
                                 {11, 84, 1, 0.8}, {12, 81, 2, 1.0}, {14, 77, 1, 0.7}, {15, 79, 2, 0.9},
                                 {17, 76, 1, 0.7}};
    Track bells(song.Seconds(), true);
    AddNotes(bells, song, tune, 0.22, [](double hz, double t, double held) { return Bell(hz, t, 0.35 + 0.4 * held); });
    mix.MixIn(bells, 1.0);
    send.MixIn(bells, 0.9);

    Echo(mix, send, song.Beat(), 0.28, 3);
    Room(mix, send, 0.3);
    return mix;
}

// Level, first tune: G major, 76 beats a minute, four bars of four; a plucked arpeggio in eighths
// with a dotted-eighth echo over pads and long bass notes.
Track MusicLevelA() {
    const Song song{76.0, 4, {{43, {59, 62, 67}}, {40, {59, 64, 67}}, {48, {60, 64, 67}}, {50, {57, 62, 66}}}};
    Track mix(song.Seconds(), true);
    Track send(song.Seconds(), true);

    Track pads(song.Seconds(), true);
    AddPads(pads, song, 0.16);
    mix.MixIn(pads, 1.0);
    send.MixIn(pads, 0.4);

    constexpr std::array<std::array<int, 4>, 4> arpTones{
        {{67, 71, 74, 79}, {64, 67, 71, 76}, {64, 67, 72, 76}, {66, 69, 74, 78}}};
    constexpr std::array<int, 8> pattern{0, 2, 1, 3, 2, 1, 3, 2};
    std::vector<Note> arp;
    std::vector<Note> bass;
    for (std::size_t b = 0; b < song.bars.size(); ++b) {
        const double bar = 4.0 * static_cast<double>(b);
        bass.push_back({bar, song.bars[b].bass, 3.8, 1.0});
        for (std::size_t e = 0; e < pattern.size(); ++e) {
            const int tone = arpTones[b][static_cast<std::size_t>(pattern[e])];
            arp.push_back({bar + 0.5 * static_cast<double>(e), tone, 0.5, e % 2 == 0 ? 1.0 : 0.7});
        }
    }
    AddNotes(mix, song, bass, 0.4, Bass);
    Track plucks(song.Seconds(), true);
    AddNotes(plucks, song, arp, 0.16, [](double hz, double t, double) { return Pluck(hz, t, 0.3); });
    mix.MixIn(plucks, 1.0);
    send.MixIn(plucks, 0.8);

    const std::vector<Note> bells{{0, 83, 4, 1.0}, {6, 86, 2, 0.6}, {8, 81, 4, 0.9}, {14, 78, 2, 0.6}};
    Track high(song.Seconds(), true);
    AddNotes(high, song, bells, 0.12, [](double hz, double t, double) { return Bell(hz, t, 0.9); });
    mix.MixIn(high, 1.0);
    send.MixIn(high, 1.0);

    Echo(mix, send, 0.75 * song.Beat(), 0.38, 4);
    Room(mix, send, 0.3);
    return mix;
}

// Level, second tune: E flat major, 68 beats a minute, four bars of four; electric-piano chords and a
// slow bell tune over pads and bass, brushed quarters.
Track MusicLevelB() {
    const Song song{68.0, 4, {{39, {58, 63, 67}}, {48, {60, 63, 67}}, {44, {60, 63, 68}}, {46, {58, 62, 65}}}};
    Track mix(song.Seconds(), true);
    Track send(song.Seconds(), true);

    Track pads(song.Seconds(), true);
    AddPads(pads, song, 0.14);
    mix.MixIn(pads, 1.0);
    send.MixIn(pads, 0.4);

    std::vector<Note> bass;
    std::vector<Note> chords;
    for (std::size_t b = 0; b < song.bars.size(); ++b) {
        const double bar = 4.0 * static_cast<double>(b);
        bass.push_back({bar, song.bars[b].bass, 2.4, 1.0});
        bass.push_back({bar + 2.5, song.bars[b].bass + 12, 1.3, 0.6});
        for (int tone : song.bars[b].tones) {
            chords.push_back({bar, tone + 12, 1.5, 0.8});
            chords.push_back({bar + 2.5, tone + 12, 1.2, 0.55});
        }
    }
    AddNotes(mix, song, bass, 0.42, Bass);
    Track keys(song.Seconds(), true);
    AddNotes(keys, song, chords, 0.11, Keys);
    mix.MixIn(keys, 1.0);
    send.MixIn(keys, 0.6);

    const std::vector<Note> tune{{0, 79, 1, 0.9},  {1, 82, 1, 0.8},  {2, 87, 2, 1.0},  {4, 86, 1, 0.9},
                                 {5, 84, 1, 0.8},  {6, 79, 2, 0.9},  {8, 80, 1, 0.9},  {9, 84, 1, 0.8},
                                 {10, 87, 1, 1.0}, {11, 84, 1, 0.7}, {12, 82, 2, 1.0}, {14, 77, 1, 0.8},
                                 {15, 74, 1, 0.7}};
    Track bells(song.Seconds(), true);
    AddNotes(bells, song, tune, 0.17, [](double hz, double t, double held) { return Bell(hz, t, 0.3 + 0.3 * held); });
    mix.MixIn(bells, 1.0);
    send.MixIn(bells, 1.0);

    for (int quarter = 0; quarter < 16; ++quarter) {
        AddShaker(mix, quarter * song.Beat(), quarter % 2 == 1 ? 0.06 : 0.03,
                  2000u + static_cast<std::uint32_t>(quarter));
    }

    Echo(mix, send, 0.5 * song.Beat(), 0.33, 4);
    Room(mix, send, 0.35);
    return mix;
}

// --- effects -----------------------------------------------------------------------------------------

// Button click: a 50 ms blip falling from 2.2 to 1.4 kHz with a tick of noise.
Track Click() {
    Track track(0.050, false);
    Oscillator tone;
    Noise noise(11);
    Filter filter;
    track.Place(0.0, 0.050, 1.0, [&](double t) {
        const double hz = 1400.0 + 800.0 * std::exp(-t / 0.006);
        const double tick = filter.Step(noise.Next(), 3000.0, 0.7).high * Strike(t, 0.0015, 0.002);
        return std::sin(tone.Step(hz)) * Strike(t, 0.0015, 0.009) + 0.3 * tick;
    });
    return track;
}

// Tile touched: a 40 ms soft tap, low and muffled.
Track TileTouch() {
    Track track(0.040, false);
    Oscillator tone;
    Noise noise(12);
    Filter filter;
    track.Place(0.0, 0.040, 1.0, [&](double t) {
        const double hz = 620.0 + 260.0 * std::exp(-t / 0.01);
        const double thump = filter.Step(noise.Next(), 1500.0, 0.7).low * std::exp(-t / 0.003);
        return std::sin(tone.Step(hz)) * Strike(t, 0.002, 0.008) + 0.4 * thump;
    });
    return track;
}

// Three tiles removed: a bright C major chord of chimes, lightly strummed, with a spray of sparkle.
Track Triple() {
    Track track(0.30, false);
    Track dry(0.30, false);
    constexpr std::array<int, 4> tones{84, 88, 91, 96};
    for (std::size_t i = 0; i < tones.size(); ++i) {
        const double hz = NoteHz(tones[i]);
        dry.Place(0.005 * static_cast<double>(i), 0.30, 0.3, [hz](double t) { return Chime(hz, t, 0.11); });
    }
    Noise noise(8);
    Filter filter;
    dry.Place(0.0, 0.12, 0.25,
              [&](double t) { return filter.Step(noise.Next(), 7000.0, 1.5).band * Strike(t, 0.003, 0.03); });
    track.MixIn(dry, 1.0);
    Room(track, dry, 0.2);
    return track;
}

// Win: a 1.2 s arpeggio of bells rising through two octaves of C major, landing on a soft chord.
Track Win() {
    Track track(1.2, false);
    Track dry(1.2, false);
    constexpr std::array<int, 7> tones{72, 76, 79, 84, 88, 91, 96};
    for (std::size_t i = 0; i < tones.size(); ++i) {
        const double hz = NoteHz(tones[i]);
        const double tau = i + 1 == tones.size() ? 0.22 : 0.16;
        dry.Place(0.09 * static_cast<double>(i), 1.2, 0.3 * (0.8 + 0.04 * static_cast<double>(i)),
                  [hz, tau](double t) { return Bell(hz, t, tau); });
    }
    constexpr std::array<int, 4> chord{72, 76, 79, 84};
    for (int tone : chord) {
        const double hz = NoteHz(tone);
        dry.Place(0.6, 0.6, 0.12, [hz](double t) { return Keys(hz, t, 0.25); });
    }
    track.MixIn(dry, 1.0);
    Echo(track, dry, 0.12, 0.3, 3);
    return track;
}

// Coins: the two-note ding of a coin (B5 then a ringing E6), hollow like a square wave.
Track Coins() {
    Track track(0.49, false);
    Track dry(0.49, false);
    const auto square = [](double hz, double t) {
        double sum = 0;
        for (int n = 1; n <= 7; n += 2) sum += std::sin(twoPi * hz * n * t) / n;
        return sum;
    };
    const double first = NoteHz(83);
    const double second = NoteHz(88);
    dry.Place(0.0, 0.075, 0.35, [&](double t) { return square(first, t) * Gate(t, 0.002, 0.06, 0.012); });
    dry.Place(0.07, 0.42, 0.35, [&](double t) { return square(second, t) * Strike(t, 0.002, 0.12); });
    const double sparkle = NoteHz(95);
    dry.Place(0.14, 0.3, 0.12, [&](double t) { return Chime(sparkle, t, 0.06); });
    track.MixIn(dry, 1.0);
    Room(track, dry, 0.15);
    return track;
}

// Furniture coins: three warm mallet pings on a low wooden knock.
Track FurnitureCoins() {
    Track track(0.555, false);
    Track dry(0.555, false);
    const double knock = NoteHz(55);
    dry.Place(0.0, 0.2, 0.4, [knock](double t) { return Mallet(knock, t, 0.03); });
    constexpr std::array<int, 3> tones{79, 84, 88};
    for (std::size_t i = 0; i < tones.size(); ++i) {
        const double hz = NoteHz(tones[i]);
        dry.Place(0.02 + 0.08 * static_cast<double>(i), 0.5, 0.3, [hz](double t) { return Mallet(hz, t, 0.13); });
    }
    track.MixIn(dry, 1.0);
    Room(track, dry, 0.2);
    return track;
}

// Board entry: a rising whoosh, band-passed noise sweeping up from 300 Hz to 2.8 kHz, loudest late.
Track BoardEntry() {
    const double seconds = 0.625;
    Track track(seconds, false);
    Noise noise(9);
    Filter filter;
    Filter body;
    track.Place(0.0, seconds, 1.0, [&](double t) {
        const double share = t / seconds;
        const double cutoff = 300.0 * std::pow(2800.0 / 300.0, share);
        const double white = noise.Next();
        const double air = filter.Step(white, cutoff, 1.2).band;
        const double low = body.Step(white, 0.5 * cutoff, 0.8).low;
        return (air + 0.5 * low) * Swell(share, 0.6);
    });
    return track;
}

// Board entry, second sound: a quick falling swish (5 kHz down to 700 Hz, loudest early) that settles
// on a soft landing thud.
Track BoardEntry2() {
    const double seconds = 0.385;
    Track track(seconds, false);
    Noise noise(15);
    Filter filter;
    track.Place(0.0, seconds, 1.0, [&](double t) {
        const double share = t / seconds;
        const double cutoff = 5000.0 * std::pow(700.0 / 5000.0, share);
        return filter.Step(noise.Next(), cutoff, 2.0).band * Swell(share, 0.2);
    });
    Oscillator thud;
    track.Place(0.2, 0.185, 0.45, [&](double t) {
        return std::sin(thud.Step(90.0 + 120.0 * std::exp(-t / 0.02))) * Strike(t, 0.004, 0.04);
    });
    return track;
}

// Rotate: a swirling tone gliding up from 400 to 900 Hz with vibrato, pulsing three times.
Track Rotate() {
    const double seconds = 0.555;
    Track track(seconds, false);
    Oscillator carrier;
    Oscillator modulator;
    Oscillator vibrato;
    track.Place(0.0, seconds, 1.0, [&](double t) {
        const double share = t / seconds;
        const double hz = (400.0 + 500.0 * share * share) * (1.0 + 0.03 * std::sin(vibrato.Step(12.0)));
        const double pulse = 0.35 + 0.65 * std::pow(std::sin(std::numbers::pi * 3.0 * share), 2.0);
        const double tone = std::sin(carrier.Step(hz) + 0.8 * std::sin(modulator.Step(2.0 * hz)));
        return tone * pulse * Gate(t, 0.04, seconds - 0.12, 0.12);
    });
    return track;
}

// Win pop-up: a round pop (1 kHz falling to 250 Hz) followed by a rising sparkle of chimes.
Track WinPopup() {
    Track track(0.70, false);
    Track dry(0.70, false);
    Oscillator pop;
    dry.Place(0.0, 0.2, 0.7, [&](double t) {
        return std::sin(pop.Step(250.0 + 750.0 * std::exp(-t / 0.012))) * Strike(t, 0.002, 0.03);
    });
    constexpr std::array<int, 4> tones{91, 96, 100, 103};
    for (std::size_t i = 0; i < tones.size(); ++i) {
        const double hz = NoteHz(tones[i]);
        dry.Place(0.06 + 0.065 * static_cast<double>(i), 0.6, 0.25 * (1.0 - 0.12 * static_cast<double>(i)),
                  [hz](double t) { return Chime(hz, t, 0.13); });
    }
    track.MixIn(dry, 1.0);
    Echo(track, dry, 0.09, 0.3, 3);
    return track;
}

// Scene change: a swell of air and an F major pad that opens up and falls away.
Track SceneChange() {
    const double seconds = 0.70;
    Track track(seconds, false);
    Track dry(seconds, false);
    Noise noise(13);
    Filter air;
    dry.Place(0.0, seconds, 0.5, [&](double t) {
        const double share = t / seconds;
        return air.Step(noise.Next(), 800.0 + 3000.0 * Swell(share, 0.45), 0.9).band * Swell(share, 0.45);
    });
    constexpr std::array<int, 4> tones{65, 69, 72, 77};
    for (int tone : tones) {
        const double hz = NoteHz(tone);
        dry.Place(0.0, seconds, 0.12, [hz, seconds](double t) {
            double sum = 0;
            for (int n = 1; n <= 4; ++n) sum += std::sin(twoPi * hz * n * t) / (n * n);
            return sum * Swell(t / seconds, 0.45);
        });
    }
    track.MixIn(dry, 1.0);
    Room(track, dry, 0.25);
    return track;
}

// Box opens: the click of a latch, then a quick upward zip from 500 Hz to 1.5 kHz.
Track BoxOpen() {
    const double seconds = 0.34;
    Track track(seconds, false);
    Track dry(seconds, false);
    Noise noise(14);
    Filter filter;
    Oscillator latch;
    dry.Place(0.0, 0.03, 0.6, [&](double t) {
        return (filter.Step(noise.Next(), 2500.0, 1.0).band + std::sin(latch.Step(2000.0))) * Strike(t, 0.0005, 0.004);
    });
    Oscillator zip;
    dry.Place(0.04, 0.3, 0.4, [&](double t) {
        const double share = std::min(t / 0.16, 1.0);
        return std::sin(zip.Step(500.0 * std::pow(3.0, share))) * Gate(t, 0.01, 0.14, 0.12);
    });
    track.MixIn(dry, 1.0);
    Room(track, dry, 0.2);
    return track;
}

// Box pop-up: three bubbly bloops, each rising, the last one higher.
Track BoxPopup() {
    const double seconds = 0.435;
    Track track(seconds, false);
    constexpr std::array<double, 3> starts{0.0, 0.13, 0.26};
    constexpr std::array<double, 3> pitches{250.0, 300.0, 420.0};
    for (std::size_t i = 0; i < starts.size(); ++i) {
        Oscillator bloop;
        const double base = pitches[i];
        track.Place(starts[i], 0.12, 0.6, [&bloop, base](double t) {
            return std::sin(bloop.Step(base * (1.0 + 1.4 * t / 0.12))) * Swell(t / 0.12, 0.25);
        });
    }
    return track;
}

// --- output ------------------------------------------------------------------------------------------

struct Clip {
    std::string_view name;
    Track (*make)();
    double peakDb;
};

// Named as the sound table's filePath column names them.
const std::array<Clip, 17> clips{{
    {"music_daily", MusicDaily, musicPeakDb},
    {"music_home", MusicHome, musicPeakDb},
    {"music_level_a", MusicLevelA, musicPeakDb},
    {"click", Click, -5.0},
    {"coins", Coins, effectPeakDb},
    {"furniture_coins", FurnitureCoins, effectPeakDb},
    {"win", Win, effectPeakDb},
    {"triple", Triple, effectPeakDb},
    {"board_entry", BoardEntry, effectPeakDb},
    {"rotate", Rotate, effectPeakDb},
    {"tile_touch", TileTouch, tapPeakDb},
    {"win_popup", WinPopup, effectPeakDb},
    {"scene_change", SceneChange, effectPeakDb},
    {"box_open", BoxOpen, effectPeakDb},
    {"board_entry_2", BoardEntry2, effectPeakDb},
    {"box_popup", BoxPopup, effectPeakDb},
    {"music_level_b", MusicLevelB, musicPeakDb},
}};

// Scales the mix to its peak level, fades both ends and quantises to 16 bits.
std::vector<std::int16_t> Finish(Track& track, double peakDb) {
    auto& data = track.Data();
    const int size = track.Size();
    if (!track.Looping()) {
        const int taper = static_cast<int>(effectTaperShare * size);
        for (int i = 0; i < taper; ++i) {
            data[static_cast<std::size_t>(size - taper + i)] *= 0.5 + 0.5 * std::cos(std::numbers::pi * i / taper);
        }
    }
    double peak = 0;
    for (double sample : data) peak = std::max(peak, std::abs(sample));
    const double scale = peak > 0 ? std::pow(10.0, peakDb / 20.0) / peak : 0.0;
    const double fadeIn = fadeInSeconds * sampleRate;
    const double fadeOut = fadeOutSeconds * sampleRate;
    std::vector<std::int16_t> out(data.size());
    for (int i = 0; i < size; ++i) {
        const double fade = std::min({1.0, i / fadeIn, (size - 1 - i) / fadeOut});
        const double value = std::clamp(data[static_cast<std::size_t>(i)] * scale * fade, -1.0, 1.0);
        out[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(value * 32767.0));
    }
    return out;
}

void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string Wav(const std::vector<std::int16_t>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, sampleRate, 4);
    PutLe(out, sampleRate * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    for (std::int16_t sample : samples) PutLe(out, static_cast<std::uint16_t>(sample), 2);
    return out;
}

bool Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "sound_synth: cannot write " << file.string() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (argc > 2 || first == "-h" || first == "--help") {
        (argc > 2 ? std::cerr : std::cout) << "usage: sound_synth [folder]\n"
                                              "  folder  where the .wav clips go (default: the current folder)\n";
        return argc > 2 ? exitUsage : 0;
    }
    const std::filesystem::path folder = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(".");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        std::cerr << "sound_synth: cannot use the folder " << folder.string()
                  << (error ? ": " + error.message() : std::string()) << "\n";
        return exitWrite;
    }
    std::uintmax_t total = 0;
    for (const Clip& clip : clips) {
        Track track = clip.make();
        const std::string bytes = Wav(Finish(track, clip.peakDb));
        if (!Write(folder / (std::string(clip.name) + ".wav"), bytes)) return exitWrite;
        total += bytes.size();
        std::cout << clip.name << ".wav  " << track.Seconds() << " s\n";
    }
    std::cout << clips.size() << " clips, " << total << " bytes\n";
    return 0;
}
