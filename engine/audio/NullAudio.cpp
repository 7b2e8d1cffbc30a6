#include "engine/audio/NullAudio.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace engine::audio {

namespace {

// A sound this close to its end has ended, so sums of frame lengths that round just short still end it.
constexpr double EndTolerance = 1e-5;

}  // namespace

NullAudio::NullAudio(core::Application& application)
    : application(application), lastUnscaledTime(core::Time::unscaledTimeAsDouble()) {
    systemId = application.AddFrameSystem(core::FrameStage::Input, [this] {
        // From the running total, so float frame lengths never drift.
        const double now = core::Time::unscaledTimeAsDouble();
        Advance(now - lastUnscaledTime);
        lastUnscaledTime = now;
    });
}

NullAudio::~NullAudio() {
    // An application that has already gone took its systems with it.
    if (core::Application::Current() == &application) application.RemoveFrameSystem(systemId);
}

bool NullAudio::OnPlay(VoiceId voice, const VoiceStart& start) {
    voices[voice] = {start.clip, 0, start.loop};
    starts.push_back({start.clip, start.sourceId, core::Time::frameCount(), start.volume, start.loop, start.oneShot});
    return true;
}

void NullAudio::Stop(VoiceId voice) { voices.erase(voice); }

bool NullAudio::IsPlaying(VoiceId voice) const { return voices.contains(voice); }

double NullAudio::Position(VoiceId voice) const {
    const auto found = voices.find(voice);
    return found == voices.end() ? 0 : found->second.position;
}

void NullAudio::SetVolume(VoiceId, float) {}

void NullAudio::SetLoop(VoiceId voice, bool loop) {
    if (const auto found = voices.find(voice); found != voices.end()) found->second.loop = loop;
}

void NullAudio::Advance(double seconds) {
    for (auto it = voices.begin(); it != voices.end();) {
        Voice& voice = it->second;
        const double length = voice.clip->lengthAsDouble();
        voice.position += seconds;
        if (voice.position < length - EndTolerance) {
            ++it;
        } else if (voice.loop && length > 0) {
            voice.position = std::fmod(voice.position, length);
            if (voice.position > length - EndTolerance) voice.position = 0;
            ++it;
        } else if (voice.loop) {
            voice.position = 0;
            ++it;
        } else {
            it = voices.erase(it);
        }
    }
}

}  // namespace engine::audio
