/*
 * Builds the sound files the audio tests use and gives them a throwaway resource root to load
 * from. Wav writes a PCM file field by field through PutLe and PutText, so a test can choose its
 * length and format, while ToneOgg unpacks one fixed Ogg Vorbis recording described by the ToneOgg
 * constants. ToneOggWith alters that recording and repairs the page checksum, so a reader gets
 * past the checksum to the altered part. TempResources swaps the global resource root while it
 * lives, so nested ones have to end in the reverse order of their making.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/crypto/Base64.h"

namespace audio_test {

using Bytes = std::vector<std::uint8_t>;

// A fresh resource root under the temporary folder with a "sounds" folder; the previous root comes back
// and the folder goes when it ends.
class TempResources {
public:
    TempResources() : previous(engine::core::Resources::Root()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vellomar-audio-XXXXXX").string();
        // mkdtemp needs the six X at the end and writes the name it chose over them, so the
        // pattern has to be a writable string, and root is taken from it afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        root = pattern;
        std::filesystem::create_directories(root / "sounds");
        engine::core::Resources::SetRoot(root);
    }
    ~TempResources() {
        // The root is put back before the folder is removed, so resources are not left pointing at
        // a folder that is gone.
        engine::core::Resources::SetRoot(previous);
        std::error_code ignored;
        // With an error code remove_all reports a failure instead of throwing; an exception
        // leaving a destructor would end the program.
        std::filesystem::remove_all(root, ignored);
    }
    // A copy would remove the folder and reset the root when it ends, while the first may still be
    // in use.
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    // `relative` with its extension, under the root.
    void Write(const std::string& relative, const Bytes& bytes) const {
        // Binary mode and truncation leave exactly these bytes, even over an older file. The
        // folder must exist already: the constructor makes "sounds", and a stream creates no
        // folders.
        std::ofstream out(root / relative, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path previous;
    std::filesystem::path root;
};

// Appends the low `size` bytes of the value, lowest first: 44100 is 0xAC44, so four bytes come out
// as 44 AC 00 00. Size is at most 4, since shifting a 32-bit value by 32 is undefined.
inline void PutLe(Bytes& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The closing zero is not written, so a four-letter chunk id takes exactly four bytes.
inline void PutText(Bytes& out, const char* text) {
    for (; *text; ++text) out.push_back(static_cast<std::uint8_t>(*text));
}

// A PCM WAV file of `frames` samples per channel: a quiet 440 Hz tone.
inline Bytes Wav(int frames, int frequency = 44100, int channels = 1, int bitsPerSample = 16) {
    const int sampleBytes = bitsPerSample / 8;
    const auto dataSize = static_cast<std::uint32_t>(frames * channels * sampleBytes);
    Bytes out;
    PutText(out, "RIFF");
    // This size counts what follows it: 4 bytes of WAVE, 24 of the format chunk, 8 of the data
    // chunk's header, then the samples. Wav(441) has 441 * 1 * 2 = 882 bytes of samples, so it
    // writes 918 here and is 926 bytes long.
    PutLe(out, 36 + dataSize, 4);
    PutText(out, "WAVEfmt ");
    // 16 is the length of the six fields from here to the data chunk; the first of them, 1, means
    // PCM.
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, static_cast<std::uint32_t>(channels), 2);
    PutLe(out, static_cast<std::uint32_t>(frequency), 4);
    // Bytes per second, then bytes per frame over the channels together: 44100 Hz stereo at 16
    // bits gives 176400 and 4.
    PutLe(out, static_cast<std::uint32_t>(frequency * channels * sampleBytes), 4);
    PutLe(out, static_cast<std::uint32_t>(channels * sampleBytes), 2);
    PutLe(out, static_cast<std::uint32_t>(bitsPerSample), 2);
    PutText(out, "data");
    PutLe(out, dataSize, 4);
    for (int i = 0; i < frames; ++i) {
        const double wave = 0.2 * std::sin(2 * std::numbers::pi * 440 * i / frequency);
        for (int c = 0; c < channels; ++c) {
            // Eight-bit WAV samples are unsigned around 128, so the wave stays within 103 to 153.
            // Sixteen-bit samples are signed: a negative one keeps its sign when widened, and the
            // low two bytes are still right, so -2 is written as FE FF.
            if (sampleBytes == 1)
                out.push_back(static_cast<std::uint8_t>(std::lround(128 + 127 * wave)));
            else
                PutLe(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(std::lround(32767 * wave))), 2);
        }
    }
    return out;
}

// Half a second of a 440 Hz tone as Ogg Vorbis, mono at 8 kHz (4000 samples), made for these tests
// with the reference encoder. Its three pages start at bytes 0, 58 and 2347.
inline Bytes ToneOgg() {
    static const char* const encoded =
    "T2dnUwACAAAAAAAAAADSBAAAAAAAAPhB0bIBHgF2b3JiaXMAAAAAAUAfAAAAAAAAQB8AAAAAAACZAU9nZ1MAAAAAAAAAAAAA0gQA"
    "AAEAAAC5NxjUCkT//////////5ADdm9yYmlzNAAAAFhpcGguT3JnIGxpYlZvcmJpcyBJIDIwMjAwNzA0IChSZWR1Y2luZyBFbnZp"
    "cm9ubWVudCkAAAAAAQV2b3JiaXMPQkNWAQAAAQAMUhQhJRlTSmMIlVJSKQUdY1BbRx1j1DlGIWQQU4hJGaV7TyqVWErIEVJYKUUd"
    "U0xTSZVSlilFHWMUU0ghU9YxZaFzFEuGSQklbE2udBZL6JljljFGHWPOWkqdY9YxRR1jUlJJoXMYOmYlZBQ6RsXoYnwwOpWiQii+"
    "x95S6S2FiluKvdcaU+sthBhLacEIYXPttdXcSmrFGGOMMcbF4lMogtCQVQAAAQAAQAQBQkNWAQAKAADCUAxFUYDQkFUAQAYAgAAU"
    "RXEUx3EcR5IkywJCQ1YBAEAAAAIAACiO4SiSI0mSZFmWZVmWpnmWqLmqL/uuLuuu7eq6DoSGrAQAgAAAGEahdUwqgxBDykOEFGPQ"
    "M6MQQwxMxhxjTjSkDDKIM8WQMohbLC6oEAShISsCgCgAAMAYxBhiDDnnpGRSIueYlE5KA52j1FHKKJUUS4wZpRJbiTGCzlHqKGWU"
    "QoylxYxSibHEVAAAQIADAECAhVBoyIoAIAoAgDAGKYWUQowp5hRziDHlHIMMMcYgZM4p6BiTTkrlnJPOSYkYY84xB5VzTkrnpHLQ"
    "ScmkEwAAEOAAABBgIRQasiIAiBMAMEiSplmaJoqWpomiZ4qq6omiqlqeZ5qeaaqqZ5qqaqqq65qq6sqW55mmZ5qq6pmmqoqm6rqm"
    "qrqup6q2bLqqLpuuatuu7Pq2a7u+7qmqbJuqK+um6sq66sq27rq27Uuep6qiqrquZ6quq7qubquua9uaasquqbqybbquLbuybOuu"
    "LOu6ZqqubLqqLZuuLOuu7Nq2Ksu6L7qubquyrPuqLPu+bOu67tq68Iuua+uqLOu+Ksu+Mdu28Mu6LhyTJ6qqp6qu65mq66qua9uq"
    "69q6ppqubLquLZuqK9uqLOu2K8u2rpmqLJuuK9um68qyKsu+78qybouu6+umLOu6KsvC7uq6Mcy2rfui6+q6Ksu6r8qyrru67vuy"
    "bgu7pqq6bsqyr5uyrPu2rgvLrNu6Mbqu76uyLfyqLAu/rvvCMus+Y3RdX1dtWRhW2fZ93feVY9Z1YVltW/ldW2e8vm4Mu278yq0L"
    "y7LatrHMuq0sr68bwy7sfFv4lZqq2rbpurpuyrKvy7outHXdV0bX9X3Vtn1flWXft4VfaRvDsIyuq/uqLOvCa8vKL+u6sOzCLyyr"
    "bSu/q+vKMNu6sNy+sCy/7gvLqtu+7+q60rV1Zbl9n7Ert/ELAAAYcAAACDChDBQasiIAiBMAQBByDikGoWIKQgihpBBCKhVjUjLm"
    "pGTOSSmllBRKSa1iTErmnJTMMSmhlJZKKamEUloqpcQUSmktpdZiSqnFUEprpaTWSkmtpZRiTK3FGDEmJXNOSuaclJJSayWV1jLn"
    "KGUOSuogpJRKKq2k1GLmnKQOOisdhNRKKjGVlGILqcRWSmqtpBRjKzHV1FqOIaUYS0qxlZRabTHV1lqrNWJMSuaclMw5KiWl1koq"
    "rWXOSeogtNQ5KKmk1GIqKcXKOUkdhJQyyKiUlForqcQSUomttBRjKanF1GKuKcUWQ0ktlpRaLKnE1mKMtbVUUyelxZJSjCWVGFus"
    "ubbWagylxFZKi7GklFtrMdcWY46hpBZLK7GVlFpsteXYWss1tVRjSq3WFmONMeWUa609p9ZiTTHV2lqsudWWW8y1505Ka6WUFktK"
    "MbbWYo0x5hxKaa2kFFspKcbWWq2txVxDKbGV0losqcTYYqy1xVZjaq3GFlutpbVaa629xlZbLq3V3GKsPbWUa6y15lhTbQUAAAw4"
    "AAAEmFAGCg1ZCQBEAQAAxjDGGIRGKceck9Io5ZxzUirnIISQUuYchBBSypyDUEpLmXMQSkkplJJSaq2FUlJqrbUCAAAKHAAAAmzQ"
    "lFgcoNCQlQBAKgCAwXE0TRRV1XV9X7EsUVRV15Vt41csTRRVVXZtW/g1UVRV17Vt2xZ+TRRVVXZl2baFoqq6sm3bsm4Lw6iqrmvb"
    "sm3rqK6r27qt27ovVF1Zlm1bt3Ud17Z13fZ1XfgZs23rtm7rvvAjDEff+CHk4/t0QggAAE9wAAAqsGF1hJOiscBCQ1YCABkAAIAx"
    "ShmFGDNIMaYYY0wxxpgAAIABBwCAABPKQKEhKwKAKAAAwDnnnHPOOeecc84555xzzjnnnHOOMcYYY4wxxhhjjDHGGGOMMcYYY4wx"
    "xhhjjDHGGGNMAMBOhAPAToSFUGjISgAgHAAAQAghKSmllFJKEVPOQUkppZRSqhSDjEpKKaWUUqQUdZRSSimllCKloKSSUkoppZRJ"
    "SSmllFJKKaWMOkoppZRSSimllFJKKaWUUkoppZRSSimllFJKKaWUUkoppZRSSimllFJKKaWUUkoppZRSSimllFJKKaWUUkoppZRS"
    "SimlVEoppZRSSimllFJKKaUUAGDy4AAAlWDjDCtJZ4WjwYWGrAQAcgMAAIUYgxBCaa2kVFJKJVXOQSgllJRKSimVlFKqmIMQSiqp"
    "pZJSSim10kEooZRQSikllFJKKCWEEEoJoZRUQiuphFJKB6GEEkIpoYRUSikllM5BKCGFDkJJpZTUQkgddFRSKSGVUkopJaWUOgih"
    "lJJSSy2VUlpKqXQSUimpldRSaqm1klIJoaRWSkklpdJaSSW1EkpJJaWUUksphVRSSSWEklIqJbWWWkqptdZSSKmVlFJKqaXUUkol"
    "pZBKSqmUklJqJZWUUmohlZRKSSmk1EoppaRUQkmppVJaSi21lEpJqbRUUkmllJRKSSmlUkpLKaUSSkqppZRaSSmFklJKKZWSUksl"
    "tVRKCiWllFJJqbSUUksplZJSAQBABw4AAAFGVFqInWZceQSOKGSYgAIAAEAAQIAJIDBAUDAKQYAwAgEAAAAAwAAAHwAARwEQEdGc"
    "wQFCgsICQ4PDAwAAAAAAAAAAAAAAgE9nZ1MABKAPAAAAAAAA0gQAAAIAAABkoA3cERIPDRAQDw8QDQ8PDw4PDhASrpyZ00UJAPRZ"
    "aQCArI7qiNodtp2Zc6cSAOiWAgAATCMAsp2ZbVUCAEoBAACiBbadmXOnEgDolAIAANyufwC2nZlzpxIArB/lAADAu1cAsp2Zc6cS"
    "AKwfBwAA73UBtp2Zc6cSAKwf5QEAwOtKtp2Zc6cSAOiUEgAA3K9fArKdmW1VAgBKCQAA8pK2nZlzpxIA6JYSAAAcXSW2nZmzUwkA"
    "9C0CAID3fSaynZmzUwkA3u8aAABc+wOynZmzUwkA9LsCAACvH7admXOnEgDoWwIAALxuAbKdmW1VAgAvBQAAmD0Csp2Zs1MJAKwU"
    "AACO1FUfAZ7RUJErAYC6HABgzmk8n+9xAg==";
    return *engine::crypto::Base64::Decode(encoded);
}

// These three describe the encoded tone above and have to change with it, as do the page start 58
// in ToneOggWith and the offsets written out in AudioClipTest.cpp.
constexpr int ToneOggSamples = 4000;
constexpr int ToneOggFrequency = 8000;
constexpr std::size_t ToneOggLastPage = 2347;

// The tone with the first `from` replaced by `to` (as long), the checksum of the page holding it made
// right again, so only what the change means is wrong.
inline Bytes ToneOggWith(std::string_view from, std::string_view to) {
    Bytes bytes = ToneOgg();
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::size_t at = view.find(from);
    // A replacement of another length would shift the pages and contradict the lengths stored in
    // them, so it fails the test and the tone comes back unchanged.
    if (at == std::string_view::npos || from.size() != to.size()) {
        ADD_FAILURE() << "cannot replace that in the tone";
        return bytes;
    }
    std::copy(to.begin(), to.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    // The end of the bytes closes the list, so the search below stops at the last page at the
    // latest. Text at byte 28 gives page 0, text at byte 100 gives page 1. One page is mended, so
    // the replaced text must not run across a page boundary.
    const std::size_t pages[] = {0, 58, ToneOggLastPage, bytes.size()};
    std::size_t page = 0;
    while (pages[page + 1] <= at) ++page;
    const std::size_t start = pages[page];
    // Bytes 22 to 25 of a page header hold its checksum, which is computed with those four bytes
    // as zero.
    for (std::size_t i = 22; i < 26; ++i) bytes[start + i] = 0;
    std::uint32_t crc = 0;
    for (std::size_t i = start; i < pages[page + 1]; ++i) {
        // Ogg's CRC works from the highest bit down: a byte enters at the top and eight shifts
        // follow, mixing in the polynomial whenever a set bit falls out. It starts at 0 and has no
        // final inversion, so zlib's crc32 would give another value.
        crc ^= static_cast<std::uint32_t>(bytes[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    // The checksum is stored lowest byte first.
    for (std::size_t i = 0; i < 4; ++i) bytes[start + 22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    return bytes;
}

}  // namespace audio_test
