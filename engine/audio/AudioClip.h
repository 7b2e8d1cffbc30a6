#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

// A sound read from a WAV or an OGG (Vorbis) file: its name, length and format, and the file's bytes,
// which a backend turns into what it plays. The length is known without an audio device, so headless
// runs time sounds exactly as the window does. Sources share their clips.
class AudioClip {
public:
    enum class Encoding { Wav, OggVorbis };

    // The clip at a resource path without extension ("sounds/click"), from <path>.wav or <path>.ogg.
    // None without a log when neither file is there (the caller says what was missing); none with an
    // error naming the file when it cannot be read or decoded.
    static std::unique_ptr<AudioClip> Load(std::string_view resourcePath);
    // The same from bytes in memory (a bundle entry); `name` names the clip and its errors.
    static std::unique_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file name without folder and extension.
    const std::string& name() const { return clipName; }
    // Seconds.
    float length() const { return static_cast<float>(lengthAsDouble()); }
    double lengthAsDouble() const { return static_cast<double>(sampleFrames) / sampleRate; }
    // Samples per channel.
    std::int64_t samples() const { return sampleFrames; }
    int channels() const { return channelCount; }
    int frequency() const { return sampleRate; }
    Encoding encoding() const { return fileEncoding; }

    // The file as it was read, for backends to decode.
    std::span<const std::uint8_t> EncodedBytes() const { return bytes; }
    // Unique for the run, never reused, so a backend can key what it decoded by it.
    std::uint64_t Id() const { return id; }

private:
    AudioClip(std::string name, Encoding encoding, int channels, int frequency, std::int64_t samples,
              std::vector<std::uint8_t> bytes);

    // `label` names the source in errors: the file, or the clip when it came from memory.
    static std::unique_ptr<AudioClip> Read(std::span<const std::uint8_t> bytes, std::string name,
                                           const std::string& label);

    std::string clipName;
    Encoding fileEncoding;
    int channelCount;
    int sampleRate;
    std::int64_t sampleFrames;
    std::vector<std::uint8_t> bytes;
    std::uint64_t id;
};

}  // namespace engine::audio
