/*
 * Builds clips from encoded sound bytes. Load reads a file and Decode takes memory, and both end
 * in Read, which tells the format by its leading bytes rather than by the file extension. Read
 * finds out channels, frequency and sample count, then stores a copy of the encoded bytes, not the
 * decoded samples. A failure there is logged under the source's label and gives null, so a clip
 * that exists has a known format.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

#include "engine/audio/OggVorbis.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine::audio {

namespace {

// Atomic so that clips made on different threads still get different ids; counting starts at 1, so
// 0 is never handed out.
std::atomic<std::uint64_t> nextClipId{1};

// The size is checked before the bytes are compared, so data too short for the text simply does
// not match.
bool StartsWith(std::span<const std::uint8_t> bytes, std::size_t offset, const char* text) {
    const std::size_t size = std::strlen(text);
    return bytes.size() >= offset + size && std::memcmp(bytes.data() + offset, text, size) == 0;
}

// The last segment of a resource path, without its extension.
std::string ClipName(std::string_view path) {
    // "sounds/click.wav" gives "click". A dot in first place is kept, since cutting there would
    // leave an empty name.
    const std::size_t slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    const std::size_t dot = path.rfind('.');
    if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
    return std::string(path);
}

}  // namespace

AudioClip::AudioClip(std::string name, Encoding encoding, int channels, int frequency, std::int64_t samples,
                     std::vector<std::uint8_t> bytes)
    : clipName(std::move(name)),
      fileEncoding(encoding),
      channelCount(channels),
      sampleRate(frequency),
      sampleFrames(samples),
      bytes(std::move(bytes)),
      id(nextClipId++) {}

std::unique_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    const auto file = core::Resources::ResolveFile(resourcePath, {".wav", ".ogg"});
    if (!file) return nullptr;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        core::Log::Error("AudioClip: cannot read " + file->string());
        return nullptr;
    }
    const std::vector<std::uint8_t> data(std::istreambuf_iterator<char>(in), {});
    return Read(data, ClipName(resourcePath), file->string());
}

std::unique_ptr<AudioClip> AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string name) {
    // Built before the name is moved into Read, which may leave it empty.
    const std::string label = "'" + name + "'";
    return Read(bytes, std::move(name), label);
}

std::unique_ptr<AudioClip> AudioClip::Read(std::span<const std::uint8_t> data, std::string name,
                                           const std::string& label) {
    const auto refuse = [&label](const std::string& why) {
        core::Log::Error("AudioClip " + label + ": " + why);
        return nullptr;
    };
    // SDL reads memory of at most this size.
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return refuse("the file is too large");
    // A WAV file holds "RIFF", four bytes of size, and then "WAVE" at offset 8.
    if (StartsWith(data, 0, "RIFF") && StartsWith(data, 8, "WAVE")) {
        SDL_AudioSpec spec;
        Uint8* samples = nullptr;
        Uint32 sampleBytes = 0;
        // The 1 makes SDL close the memory stream itself, also when loading fails.
        if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1, &spec, &samples,
                            &sampleBytes))
            return refuse(std::string("not a readable WAV file: ") + SDL_GetError());
        // The samples were loaded only to check the file and learn their size; the format and byte
        // count stay valid after the buffer is freed.
        SDL_FreeWAV(samples);
        // One frame is a sample for every channel: 16-bit stereo takes 4 bytes, so 176400 bytes
        // are 44100 frames.
        const Uint32 frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
        // Guards the division by frameBytes below and the one by the sample rate in
        // lengthAsDouble.
        if (frameBytes == 0 || spec.freq <= 0) return refuse("the WAV file has no sample format");
        // The clip owns its bytes, as the caller's span need not outlive this call.
        std::vector<std::uint8_t> copy(data.begin(), data.end());
        // The constructor is private, so std::make_unique could not call it.
        return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), Encoding::Wav, spec.channels, spec.freq,
                                                        sampleBytes / frameBytes, std::move(copy)));
    }
    if (StartsWith(data, 0, "OggS")) {
        std::string whyNot;
        const auto info = OggVorbis::Probe(data, whyNot);
        if (!info) return refuse("not a readable Ogg Vorbis file: " + whyNot);
        std::vector<std::uint8_t> copy(data.begin(), data.end());
        return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), Encoding::OggVorbis, info->channels,
                                                        info->frequency, info->samples, std::move(copy)));
    }
    return refuse("neither a WAV nor an OGG file");
}

}  // namespace engine::audio
