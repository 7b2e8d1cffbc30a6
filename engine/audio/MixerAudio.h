#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine::core {
class Application;
}

namespace engine::audio {

// The window's backend over SDL_mixer: the device at 44.1 kHz stereo (SDL converts if the hardware
// differs), 16 mixing channels to begin with and twice as many whenever all are busy. A clip is decoded
// the first time it plays and dropped once nobody holds it. One at a time.
class MixerAudio final : public AudioBackend {
public:
    static constexpr int Frequency = 44100;
    static constexpr int Channels = 2;
    static constexpr int FirstMixingChannels = 16;

    // The mixer on the audio device; when there is no device (or a mixer is open already), one warning
    // and the null backend instead, so the game runs on without sound.
    static std::unique_ptr<AudioBackend> Open(core::Application& application);
    ~MixerAudio() override;

    int MixingChannels() const { return static_cast<int>(channelOwners.size()); }

    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;

protected:
    bool OnPlay(VoiceId voice, const VoiceStart& start) override;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    struct Decoded {
        std::weak_ptr<const AudioClip> clip;
        // Null when the clip could not be decoded (logged once).
        ChunkPtr chunk;
    };
    struct Voice {
        // Held while the voice lives, so its chunk stays decoded.
        std::shared_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
        int channel = -1;
        std::uint64_t startTicks = 0;
        float volume = 1;
        bool loop = false;
        // The channel was started to repeat; a voice made to loop later is started again when it ends.
        bool channelLoops = false;
    };

    explicit MixerAudio(core::Application& application);

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int FreeChannel();
    bool StartChannel(VoiceId id, Voice& voice);
    bool Sounding(VoiceId id, const Voice& voice) const;
    // Restarts voices made to loop after they started, and forgets the ones that ended.
    void Poll();

    core::Application& application;
    int systemId = 0;
    std::map<std::uint64_t, Decoded> decoded;
    std::map<VoiceId, Voice> voices;
    // The voice on each mixing channel; 0 for none.
    std::vector<VoiceId> channelOwners;
};

}  // namespace engine::audio
