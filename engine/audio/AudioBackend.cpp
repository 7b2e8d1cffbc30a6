/*
 * Tracks the live backends and numbers the voices. A number is spent even when OnPlay refuses, so
 * a failed start never shares one with a later voice.
 */
#include "engine/audio/AudioBackend.h"

#include <vector>

namespace engine::audio {

AudioBackend::AudioBackend() { open.push_back(this); }

AudioBackend::~AudioBackend() { std::erase(open, this); }

AudioBackend* AudioBackend::Current() { return open.empty() ? nullptr : open.back(); }

AudioBackend::VoiceId AudioBackend::Play(const VoiceStart& start) {
    if (!start.clip) return 0;
    const VoiceId voice = nextVoice++;
    return OnPlay(voice, start) ? voice : 0;
}

}  // namespace engine::audio
