/*
 * Plays one main voice, started by Play, and any number of one-shots beside it through the current
 * backend. The source keeps only voice numbers, with 0 for no main voice; it passes them on
 * without checks, because backends ignore numbers they did not give. Volume and loop are stored
 * here too, so they hold for the next Play even when no backend is open. Stop, disabling and
 * destruction all go through StopAll, so no sound outlives its source.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine::audio {

namespace {

// Said once a run: a program without a backend has chosen to run silent.
bool toldNoBackend = false;

}  // namespace

AudioSource::~AudioSource() { StopAll(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> value) {
    // Setting the same clip again leaves it playing; another clip stops the main voice but not the
    // one-shots.
    if (value == ownClip) return;
    if (AudioBackend* backend = AudioBackend::Current()) backend->Stop(voice);
    voice = 0;
    ownClip = std::move(value);
}

// Reaches the main voice only; one-shots are started without looping.
void AudioSource::SetLoop(bool value) {
    looping = value;
    if (AudioBackend* backend = AudioBackend::Current()) backend->SetLoop(voice, value);
}

void AudioSource::SetVolume(float value) {
    // std::clamp would let NaN through, since every comparison with it is false.
    if (std::isnan(value)) {
        core::Log::Error("AudioSource on '" + name() + "': volume NaN refused");
        return;
    }
    ownVolume = std::clamp(value, 0.0f, 1.0f);
    AudioBackend* backend = AudioBackend::Current();
    if (!backend) return;
    backend->SetVolume(voice, ownVolume);
    // Each one-shot keeps its own scale, so the product is worked out afresh: scale 3 at volume
    // 0.5 is capped at 1, and at volume 0.2 it becomes 0.6.
    for (const OneShot& shot : oneShots) backend->SetVolume(shot.voice, std::min(ownVolume * shot.volumeScale, 1.0f));
}

bool AudioSource::MayPlay(const char* call) const {
    if (isActiveAndEnabled()) return true;
    core::Log::Warning(std::string("AudioSource.") + call + " on '" + name() +
                       "' refused: the source is not active and enabled");
    return false;
}

AudioBackend::VoiceId AudioSource::Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                                         bool oneShot) {
    AudioBackend* backend = AudioBackend::Current();
    if (!backend) {
        // The exchange returns the old value and sets the flag, so only the first call logs.
        if (!std::exchange(toldNoBackend, true)) core::Log::Warning("audio: no audio backend is open; nothing plays");
        return 0;
    }
    return backend->Play({std::move(clip), GetInstanceId(), volume, loop, oneShot});
}

void AudioSource::Play() {
    if (!MayPlay("Play")) return;
    // The old voice must stop before its number is overwritten, or nothing could stop it later.
    if (AudioBackend* backend = AudioBackend::Current()) backend->Stop(voice);
    voice = ownClip ? Start(ownClip, ownVolume, looping, false) : 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (std::isnan(volumeScale)) {
        core::Log::Error("AudioSource.PlayOneShot on '" + name() + "': volume scale NaN refused");
        return;
    }
    // The clip is tested first, so a null clip returns without a warning even on a disabled
    // source.
    if (!clip || !MayPlay("PlayOneShot")) return;
    // A negative scale counts as 0: the sound still starts, but silent.
    const float scale = std::max(volumeScale, 0.0f);
    // Ended one-shots are dropped here, which keeps the list from growing with every sound played.
    if (AudioBackend* backend = AudioBackend::Current())
        std::erase_if(oneShots, [backend](const OneShot& shot) { return !backend->IsPlaying(shot.voice); });
    const AudioBackend::VoiceId started = Start(std::move(clip), std::min(ownVolume * scale, 1.0f), false, true);
    if (started != 0) oneShots.push_back({started, scale});
}

void AudioSource::Stop() { StopAll(); }

bool AudioSource::isPlaying() const {
    const AudioBackend* backend = AudioBackend::Current();
    if (!backend) return false;
    return backend->IsPlaying(voice) ||
           std::any_of(oneShots.begin(), oneShots.end(),
                       [backend](const OneShot& shot) { return backend->IsPlaying(shot.voice); });
}

// Follows the main voice; one-shots have no part in it, so this can be 0 while isPlaying is true.
float AudioSource::time() const {
    const AudioBackend* backend = AudioBackend::Current();
    return backend ? static_cast<float>(backend->Position(voice)) : 0.0f;
}

void AudioSource::OnDisable() { StopAll(); }

void AudioSource::StopAll() {
    if (AudioBackend* backend = AudioBackend::Current()) {
        backend->Stop(voice);
        for (const OneShot& shot : oneShots) backend->Stop(shot.voice);
    }
    // The numbers are forgotten even without a backend, so a later call cannot act on old voices.
    voice = 0;
    oneShots.clear();
}

}  // namespace engine::audio
