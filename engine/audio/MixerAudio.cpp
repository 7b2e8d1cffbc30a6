/*
 * Plays clips on SDL_mixer's channels and keeps a voice record for each sound it has started. A
 * start fetches the decoded chunk, claims a channel and notes the voice in channelOwners. Later
 * calls find the voice by id and check that note before touching the channel, because the mixer
 * hands a channel out again once it falls silent. Poll runs in the Input stage, restarting looped
 * voices whose channel has stopped and erasing the others that ended.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/NullAudio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine::audio {

namespace {

constexpr int BufferFrames = 1024;

// The mixer is one per process, so a second backend would open and close the same device under the
// first.
bool mixerOpen = false;

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64; a value of 1.5 is clamped and gives 128.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

void MixerAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

std::unique_ptr<AudioBackend> MixerAudio::Open(core::Application& application) {
    const auto withoutSound = [&application](const std::string& why) -> std::unique_ptr<AudioBackend> {
        core::Log::Warning("audio: " + why + "; the game runs without sound");
        return std::make_unique<NullAudio>(application);
    };
    if (mixerOpen) return withoutSound("a mixer is open already");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return withoutSound(std::string("no audio device (") + SDL_GetError() + ")");
    if (Mix_OpenAudioDevice(Frequency, AUDIO_S16SYS, Channels, BufferFrames, nullptr, 0) != 0) {
        const std::string why = std::string("no audio device (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return withoutSound(why);
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        core::Log::Warning(std::string("audio: no OGG decoder (") + Mix_GetError() + "); OGG clips stay silent");
    mixerOpen = true;
    return std::unique_ptr<AudioBackend>(new MixerAudio(application));
}

MixerAudio::MixerAudio(core::Application& application) : application(application) {
    channelOwners.assign(static_cast<std::size_t>(Mix_AllocateChannels(FirstMixingChannels)), 0);
    systemId = application.AddFrameSystem(core::FrameStage::Input, [this] { Poll(); });
}

MixerAudio::~MixerAudio() {
    if (core::Application::Current() == &application) application.RemoveFrameSystem(systemId);
    // Channels read from the chunks, so they are halted before the chunks are freed, and the
    // chunks go while the mixer is still open.
    Mix_HaltChannel(-1);
    voices.clear();
    decoded.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerOpen = false;
}

Mix_Chunk* MixerAudio::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    // The map holds clips weakly, so this sweep, run when a clip is played, is what frees the
    // chunks of clips that are gone.
    std::erase_if(decoded, [](const auto& entry) { return entry.second.clip.expired(); });
    auto found = decoded.find(clip->Id());
    if (found != decoded.end()) return found->second.chunk.get();
    const auto bytes = clip->EncodedBytes();
    // The stream reads the clip's bytes in place; the final 1 has the mixer close it, also when
    // loading fails.
    ChunkPtr chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!chunk) core::Log::Error("audio: clip '" + clip->name() + "' cannot be decoded (" + Mix_GetError() + ")");
    Mix_Chunk* result = chunk.get();
    decoded[clip->Id()] = {clip, std::move(chunk)};
    return result;
}

int MixerAudio::FreeChannel() {
    const int free = Mix_GroupAvailable(-1);
    if (free >= 0) return free;
    // With 16 channels busy this asks for 32 and returns channel 16, the first new one; if the
    // mixer adds none, the result is -1.
    const int first = static_cast<int>(channelOwners.size());
    channelOwners.resize(static_cast<std::size_t>(Mix_AllocateChannels(first * 2)), 0);
    return first < MixingChannels() ? first : -1;
}

bool MixerAudio::StartChannel(VoiceId id, Voice& voice) {
    const int channel = FreeChannel();
    if (channel < 0) {
        core::Log::Error("audio: no mixing channel is free for '" + voice.clip->name() + "'");
        return false;
    }
    // A channel keeps the volume of its last sound, so the new one is set before playing starts.
    Mix_Volume(channel, MixVolume(voice.volume));
    if (Mix_PlayChannel(channel, voice.chunk, voice.loop ? -1 : 0) < 0) {
        core::Log::Error("audio: clip '" + voice.clip->name() + "' does not play (" + Mix_GetError() + ")");
        return false;
    }
    channelOwners[static_cast<std::size_t>(channel)] = id;
    voice.channel = channel;
    voice.channelLoops = voice.loop;
    voice.startTicks = SDL_GetTicks64();
    return true;
}

bool MixerAudio::OnPlay(VoiceId id, const VoiceStart& start) {
    Voice voice{start.clip, ChunkFor(start.clip), -1, 0, start.volume, start.loop, false};
    if (!voice.chunk || !StartChannel(id, voice)) return false;
    voices[id] = std::move(voice);
    return true;
}

// A channel that is playing may have passed to another voice: if voice 5 ended on channel 3 and
// voice 9 took it, Mix_Playing(3) is true but the owner is 9, so voice 5 is not sounding.
bool MixerAudio::Sounding(VoiceId id, const Voice& voice) const {
    return voice.channel >= 0 && channelOwners[static_cast<std::size_t>(voice.channel)] == id &&
           Mix_Playing(voice.channel) != 0;
}

void MixerAudio::Stop(VoiceId id) {
    const auto found = voices.find(id);
    if (found == voices.end()) return;
    if (Sounding(id, found->second)) Mix_HaltChannel(found->second.channel);
    if (found->second.channel >= 0 && channelOwners[static_cast<std::size_t>(found->second.channel)] == id)
        channelOwners[static_cast<std::size_t>(found->second.channel)] = 0;
    voices.erase(found);
}

bool MixerAudio::IsPlaying(VoiceId id) const {
    const auto found = voices.find(id);
    // A voice that loops and has stopped is started again by the next poll.
    return found != voices.end() && (found->second.loop || Sounding(id, found->second));
}

double MixerAudio::Position(VoiceId id) const {
    const auto found = voices.find(id);
    if (found == voices.end() || !Sounding(id, found->second)) return 0;
    const Voice& voice = found->second;
    const double elapsed = static_cast<double>(SDL_GetTicks64() - voice.startTicks) / 1000.0;
    const double length = voice.clip->lengthAsDouble();
    if (length <= 0) return 0;
    // Time is counted from startTicks: 6 s after the start of a 2.5 s clip, a repeating channel is
    // at 1 s, while one playing once is held at 2.5 s.
    return voice.channelLoops ? std::fmod(elapsed, length) : std::min(elapsed, length);
}

void MixerAudio::SetVolume(VoiceId id, float volume) {
    const auto found = voices.find(id);
    if (found == voices.end()) return;
    found->second.volume = volume;
    if (Sounding(id, found->second)) Mix_Volume(found->second.channel, MixVolume(volume));
}

void MixerAudio::SetLoop(VoiceId id, bool loop) {
    const auto found = voices.find(id);
    if (found == voices.end()) return;
    Voice& voice = found->second;
    voice.loop = loop;
    if (!voice.channelLoops || !Sounding(id, voice)) return;
    if (loop) {
        // Withdraws the halt set when looping was turned off during this pass.
        Mix_ExpireChannel(voice.channel, 0);
        return;
    }
    // The channel repeats by itself: halt it where the current pass ends.
    const double left = voice.clip->lengthAsDouble() - Position(id);
    // At 0.5 s into a 2 s clip this gives 1500 ms. The minimum of 1 matters because 0 would clear
    // the expiry and leave the channel repeating.
    Mix_ExpireChannel(voice.channel, std::max(1, static_cast<int>(std::ceil(left * 1000.0))));
}

void MixerAudio::Poll() {
    for (auto it = voices.begin(); it != voices.end();) {
        if (Sounding(it->first, it->second)) {
            ++it;
            continue;
        }
        // StartChannel resets startTicks, so Position counts from 0 again; when the start fails,
        // the voice is dropped below.
        if (it->second.loop && StartChannel(it->first, it->second)) {
            ++it;
            continue;
        }
        const int channel = it->second.channel;
        if (channel >= 0 && channelOwners[static_cast<std::size_t>(channel)] == it->first)
            channelOwners[static_cast<std::size_t>(channel)] = 0;
        it = voices.erase(it);
    }
}

}  // namespace engine::audio
