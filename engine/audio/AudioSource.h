#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine::audio {

// Plays sounds on its object through the current backend: a clip of its own (Play, Stop, loop, volume)
// and one-shot sounds over it. A source without a clip plays nothing. Its sounds stop when it is
// disabled, its object is deactivated, or it is destroyed.
class AudioSource final : public core::Behaviour {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return ownClip; }
    // Another clip stops the one playing; one-shots go on.
    void SetClip(std::shared_ptr<const AudioClip> value);
    bool loop() const { return looping; }
    // Applies to the sound playing too: turned off, it ends after its current pass.
    void SetLoop(bool value);
    float volume() const { return ownVolume; }
    // Kept within 0 to 1; NaN is refused with an error. Applies to the sounds playing.
    void SetVolume(float value);

    // The clip from its start, again from the start when it was playing. Refused with a warning while
    // the source is not active and enabled.
    void Play();
    // Ends the clip and the one-shots.
    void Stop();
    // `clip` once, over whatever plays, at volume() x volumeScale (0 or more). Refused like Play.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

    // The clip or a one-shot is sounding; false once they have ended.
    bool isPlaying() const;
    // Seconds into the clip (into its current pass when looping); 0 when it is not playing.
    float time() const;

protected:
    void OnDisable() override;

private:
    struct OneShot {
        AudioBackend::VoiceId voice;
        float volumeScale;
    };

    bool MayPlay(const char* call) const;
    AudioBackend::VoiceId Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop, bool oneShot);
    void StopAll();

    std::shared_ptr<const AudioClip> ownClip;
    bool looping = false;
    float ownVolume = 1;
    AudioBackend::VoiceId voice = 0;
    std::vector<OneShot> oneShots;
};

}  // namespace engine::audio
