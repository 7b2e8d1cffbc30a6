#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine::audio {

// Reads the layout of an Ogg Vorbis stream without decoding its audio, so a clip knows its length with no
// audio device open. Every page must be whole and pass its checksum, the first one must open a Vorbis
// stream, and the last granule position of that stream is its length in samples. Other streams in the
// file are skipped.
class OggVorbis {
public:
    struct Info {
        int channels = 0;
        int frequency = 0;
        std::int64_t samples = 0;
    };

    // None, with the reason in `whyNot`, when the bytes are not such a stream.
    static std::optional<Info> Probe(std::span<const std::uint8_t> bytes, std::string& whyNot);
};

}  // namespace engine::audio
