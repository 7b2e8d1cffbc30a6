/*
 * Turns ids of the sound table into playing music and effects. Init fills two maps by id, one with
 * the rows and one with the clips, and the play calls look both up. An effect call checks the
 * sound switch, finds its row and takes a pooled sound object, which the stop calls later
 * recognise by the file path it carries as its name. Music has a single source that keeps its clip
 * while music is off, so switching it on can start it.
 */
#include "app/SoundComponent.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "app/AssetBundleManager.h"
#include "app/CommonSoundSwitch.h"
#include "app/ResourceManager.h"
#include "data/PlayerSettingComponent.h"
#include "data/XlsxJsonStructureLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/framework/ReferencePool.h"
#include "engine/toolkit/Settings.h"

using engine::core::Log;
using engine::framework::ComponentRegistry;

SoundComponent::SoundComponent() = default;
SoundComponent::~SoundComponent() = default;

bool SoundComponent::Init() {
    musicSource = GetComponent<engine::audio::AudioSource>();
    if (!musicSource) musicSource = gameObject().AddComponent<engine::audio::AudioSource>();
    if (initialised) {
        Log::Warning("SoundComponent.Init again: the sound table is read afresh");
        // Both maps must be emptied, or LoadSoundPath would take every id it reads again for a
        // repeat and stop at the first row.
        soundInfoDic.clear();
        audioClipDict.clear();
    }
    initialised = true;
    const bool loaded = LoadSoundPath();
    // Has to follow LoadSoundPath, which fills the map GetAudioClip reads. If the table has no row
    // 4, the toolkit is handed null.
    engine::toolkit::Settings::SetClickSound(GetAudioClip(ClickSoundId));
    SetCommonSoundSwitch();
    return loaded;
}

bool SoundComponent::LoadSoundPath() {
    std::string error;
    std::optional<std::vector<XlsxInfo::SoundInfo>> rows = XlsxJsonStructureLoader::Load<XlsxInfo::SoundInfo>(error);
    if (!rows) {
        Log::Error("SoundComponent: the sound table could not be read: " + error);
        return false;
    }
    for (const XlsxInfo::SoundInfo& row : *rows) {
        if (soundInfoDic.contains(row.id)) {
            // The table is broken from here on; what came before it still plays.
            Log::Error("SoundComponent: sound id " + std::to_string(row.id) + " is in the sound table twice (" +
                       soundInfoDic.at(row.id).filePath + ", " + row.filePath + "); the first is kept");
            return false;
        }
        soundInfoDic.emplace(row.id, row);
        audioClipDict.emplace(row.id, LoadClip(row.filePath));
    }
    return true;
}

std::shared_ptr<const engine::audio::AudioClip> SoundComponent::LoadClip(const std::string& filePath) const {
    // The framework's resource slot looks in the resources first, then in the folder's bundle.
    if (auto* bundles = ComponentRegistry::GetComponent<GameMain::AssetBundleManager>())
        return bundles->LoadResource<engine::audio::AudioClip>("sounds", filePath);
    // Without the bundle manager the folder becomes part of the path: "jump" is asked for as
    // "sounds/jump".
    return ResourceManager::LoadResource<engine::audio::AudioClip>("sounds/" + filePath);
}

// The pointer leads into soundInfoDic and is good until Init clears the map. The call argument
// only names the caller in the warning.
const XlsxInfo::SoundInfo* SoundComponent::FindInfo(int v, const char* call) const {
    if (!initialised) {
        Log::Warning(std::string("SoundComponent.") + call + "(" + std::to_string(v) + ") before Init: nothing plays");
        return nullptr;
    }
    const auto found = soundInfoDic.find(v);
    if (found == soundInfoDic.end()) {
        Log::Warning(std::string("SoundComponent.") + call + ": the sound table has no id " + std::to_string(v));
        return nullptr;
    }
    return &found->second;
}

std::shared_ptr<const engine::audio::AudioClip> SoundComponent::GetAudioClip(int v) const {
    const auto found = audioClipDict.find(v);
    return found == audioClipDict.end() ? nullptr : found->second;
}

void SoundComponent::PlaySound(int v) {
    if (!IsSoundOn()) return;
    StartEffect(v, false);
}

void SoundComponent::PlaySoundLoop(int v) {
    if (!IsSoundOn()) return;
    StartEffect(v, true);
}

void SoundComponent::StartEffect(int v, bool loop) {
    const XlsxInfo::SoundInfo* info = FindInfo(v, loop ? "PlaySoundLoop" : "PlaySound");
    if (!info) return;
    SoundObject& sound = GetObjectFormPool();
    sound.PlaySound(info->filePath, GetAudioClip(v));
    // Must come after SoundObject::PlaySound, which sets looping to false.
    if (loop) sound.SetLoop(true);
}

// Matching goes by file path, so two ids that share a file are affected together. The sound switch
// isn't consulted here or in StopSound, so effects begun before it was turned off can still be
// ended. Empty slots belong to released items.
void SoundComponent::StopSoundLoop(int v) {
    const XlsxInfo::SoundInfo* info = FindInfo(v, "StopSoundLoop");
    if (!info) return;
    for (const auto& sound : soundObjects)
        if (sound && sound->AudioName() == info->filePath) sound->SetLoop(false);
}

void SoundComponent::StopSound(int v) {
    const XlsxInfo::SoundInfo* info = FindInfo(v, "StopSound");
    if (!info) return;
    for (const auto& sound : soundObjects)
        if (sound && sound->AudioName() == info->filePath) sound->StopSound();
}

// The release pass comes first, so an effect that has just ended can be reused by the Create
// below. With slots playing, ended, playing, the middle item goes to the pool, the new one fills
// the middle slot and the list stays at three.
SoundObject& SoundComponent::GetObjectFormPool() {
    for (auto& sound : soundObjects) {
        if (sound && sound->CheckRelease()) {
            sound->released = true;
            engine::framework::ReferencePool::Release(std::move(sound));
        }
    }
    std::unique_ptr<SoundObject> taken = SoundObject::Create(transform());
    // Taken before ownership moves into the list. It refers to the object itself, not the slot, so
    // it stays valid when the vector grows.
    SoundObject& result = *taken;
    const auto freeSlot = std::find(soundObjects.begin(), soundObjects.end(), nullptr);
    if (freeSlot != soundObjects.end())
        *freeSlot = std::move(taken);
    else
        soundObjects.push_back(std::move(taken));
    return result;
}

void SoundComponent::PlayMusic(int v) {
    const XlsxInfo::SoundInfo* info = FindInfo(v, "PlayMusic");
    if (!info || !musicSource) return;
    std::shared_ptr<const engine::audio::AudioClip> clip = GetAudioClip(v);
    // The clip is set even when music is off, so a later IsMusicOn(true) starts the latest choice.
    if (musicSource->clip() != clip) musicSource->SetClip(std::move(clip));
    PlayMusic();
}

void SoundComponent::PlayMusic() {
    if (musicSource && IsMusicOn()) musicSource->Play();
}

void SoundComponent::PauseMusic() {
    if (musicSource) musicSource->Stop();
}

void SoundComponent::PlayLevelGameMusic() {
    // The count before the increment decides: 0 gives 3, 1 gives 19. It advances even when music
    // is off and nothing is heard.
    PlayMusic(levelGameMusic % 2 == 1 ? LevelMusicB : LevelMusicA);
    ++levelGameMusic;
}

PlayerSettingComponent* SoundComponent::Settings() {
    PlayerSettingComponent* settings = ComponentRegistry::GetComponent<PlayerSettingComponent>();
    if (!settings && !settingsWarned) {
        settingsWarned = true;
        Log::Warning("SoundComponent: no settings store; music and effects count as on and nothing is stored");
    }
    return settings;
}

bool SoundComponent::IsMusicOn() {
    PlayerSettingComponent* settings = Settings();
    return settings ? settings->ReadSetting<bool>(PlayerSettingEnum::IsMusicOn) : true;
}

void SoundComponent::IsMusicOn(bool value) {
    if (value == IsMusicOn()) return;
    // Saved before the music is started, because PlayMusic() reads the switch again and would stay
    // silent on the old value.
    if (PlayerSettingComponent* settings = Settings()) settings->SaveSetting(PlayerSettingEnum::IsMusicOn, value);
    if (value)
        PlayMusic();
    else
        PauseMusic();
}

bool SoundComponent::IsSoundOn() {
    PlayerSettingComponent* settings = Settings();
    return settings ? settings->ReadSetting<bool>(PlayerSettingEnum::IsSoundOn) : true;
}

void SoundComponent::IsSoundOn(bool value) {
    if (value != IsSoundOn()) {
        // Stored before PlaySound below, which reads the switch again. Turning effects off doesn't
        // stop those already playing.
        if (PlayerSettingComponent* settings = Settings()) settings->SaveSetting(PlayerSettingEnum::IsSoundOn, value);
    }
    SetCommonSoundSwitch();
    if (value) PlaySound(ClickSoundId);
}

void SoundComponent::SetCommonSoundSwitch() {
    if (auto* manager = ComponentRegistry::GetComponent<CommonSoundSwitch>()) {
        manager->SetCommonSoundSwitch();
        return;
    }
    // Warns once at most, although Init and each IsSoundOn(value) call come through here.
    if (!switchWarned) {
        switchWarned = true;
        Log::Warning("SoundComponent: no home-screen manager yet; the toolkit's click switch is left as it is");
    }
}
