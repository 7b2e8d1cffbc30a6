#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::core {
class Application;
}

namespace engine::audio {

// The headless backend: nothing is heard, but sounds keep time. At the start of every frame each voice
// advances by the frame's unscaled length (a paused game still plays its sounds), so a sound ends once
// its clip's length has passed and a loop goes round. Every start is recorded for tests.
class NullAudio final : public AudioBackend {
public:
    struct Start {
        std::shared_ptr<const AudioClip> clip;
        int sourceId = 0;
        // Time::frameCount() when it started.
        int frame = 0;
        float volume = 1;
        bool loop = false;
        bool oneShot = false;
    };

    // Advances with the frames of `application`. It may go before or after the application.
    explicit NullAudio(core::Application& application);
    ~NullAudio() override;

    // Oldest first.
    const std::vector<Start>& Starts() const { return starts; }
    void ClearStarts() { starts.clear(); }
    // Voices playing now.
    int VoiceCount() const { return static_cast<int>(voices.size()); }

    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;

protected:
    bool OnPlay(VoiceId voice, const VoiceStart& start) override;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;
        bool loop = false;
    };

    void Advance(double seconds);

    core::Application& application;
    int systemId = 0;
    double lastUnscaledTime = 0;
    std::map<VoiceId, Voice> voices;
    std::vector<Start> starts;
};

}  // namespace engine::audio
