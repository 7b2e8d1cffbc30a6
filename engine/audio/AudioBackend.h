#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

// Where sources play their clips: the SDL_mixer backend in the window, the null backend headless. Each
// sound started is a voice, numbered for the whole run and never reused, so a backend ignores numbers it
// did not give. The newest backend alive is the current one, which the sources play through.
class AudioBackend {
public:
    using VoiceId = std::uint64_t;

    struct VoiceStart {
        std::shared_ptr<const AudioClip> clip;
        // The instance id of the AudioSource that plays it.
        int sourceId = 0;
        // 0 to 1.
        float volume = 1;
        bool loop = false;
        // PlayOneShot rather than Play.
        bool oneShot = false;
    };

    virtual ~AudioBackend();
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // Null when no backend is open.
    static AudioBackend* Current();

    // Starts a voice from the start of its clip; 0 when nothing starts (no clip, or a clip this backend
    // cannot play, which it logs).
    VoiceId Play(const VoiceStart& start);
    virtual void Stop(VoiceId voice) = 0;
    // False once a sound that does not loop has ended.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip's current pass; 0 for a voice that is not playing.
    virtual double Position(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Off lets the voice finish its current pass; on keeps it going round.
    virtual void SetLoop(VoiceId voice, bool loop) = 0;

protected:
    AudioBackend();

    // `start.clip` is set. False when the voice did not start.
    virtual bool OnPlay(VoiceId voice, const VoiceStart& start) = 0;

private:
    // Backends alive, oldest first; each removes itself when it goes.
    static inline std::vector<AudioBackend*> open;
    static inline VoiceId nextVoice = 1;
};

}  // namespace engine::audio
