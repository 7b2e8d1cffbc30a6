#pragma once

#include <map>
#include <memory>
#include <vector>

#include "app/SoundObject.h"
#include "data/XlsxInfo/SoundInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/framework/FrameworkComponent.h"

class PlayerSettingComponent;

// Music and sound effects by id from the sound table. Music plays on the audio source of the
// component's own object; each effect plays once on a pooled SoundObject under it. Two stored
// switches gate them: IsMusicOn and IsSoundOn, read from the settings store at every call. Nothing
// plays before Init.
class SoundComponent : public engine::framework::FrameworkComponent {
public:
    static constexpr int ClickSoundId = 4;
    static constexpr int LevelMusicA = 3;
    static constexpr int LevelMusicB = 19;

    SoundComponent();
    ~SoundComponent() override;

    // Reads the sound table, loads each clip from the folder "sounds", gives the toolkit its click
    // sound and lets the home-screen manager set its switch. False when the table could not be read
    // or repeats an id (the rows before the repeat stay, the first row of the id among them). Called
    // again, it reads the table afresh and keeps its sound objects.
    bool Init();

    // Effect v once, when effects are on.
    void PlaySound(int v);
    // Effect v repeating until StopSoundLoop or StopSound.
    void PlaySoundLoop(int v);
    // Every effect playing v ends after its current pass.
    void StopSoundLoop(int v);
    // Every effect playing v stops at once.
    void StopSound(int v);
    // Makes v the music clip unless it already is, then PlayMusic().
    void PlayMusic(int v);
    // The music clip from its start, when music is on.
    void PlayMusic();
    // A later start begins the clip again.
    void PauseMusic();
    // Level music alternates over the run's level starts: 3, 19, 3, ...
    void PlayLevelGameMusic();

    bool IsMusicOn();
    // A change is stored and starts or stops the music; the same value does nothing.
    void IsMusicOn(bool value);
    bool IsSoundOn();
    // A change is stored; in every case the click switch is refreshed, and sound 4 plays when on.
    void IsSoundOn(bool value);

    // The loaded clip of v; null when v has none.
    std::shared_ptr<const engine::audio::AudioClip> GetAudioClip(int v) const;

    engine::audio::AudioSource* MusicSource() const { return musicSource.Get(); }
    // Every sound object handed out so far, in the pool or not.
    std::size_t SoundObjectCount() const { return soundObjects.size(); }
    int LevelGameMusicCount() const { return levelGameMusic; }

private:
    // Null, with a warning, before Init or for an id the table lacks.
    const XlsxInfo::SoundInfo* FindInfo(int v, const char* call) const;
    bool LoadSoundPath();
    std::shared_ptr<const engine::audio::AudioClip> LoadClip(const std::string& filePath) const;
    // The release pass, then an item of the pool in the list.
    SoundObject& GetObjectFormPool();
    void StartEffect(int v, bool loop);
    void SetCommonSoundSwitch();
    PlayerSettingComponent* Settings();

    std::map<int, std::shared_ptr<const engine::audio::AudioClip>> audioClipDict;
    std::map<int, XlsxInfo::SoundInfo> soundInfoDic;
    engine::core::Ref<engine::audio::AudioSource> musicSource;
    // A released item sits in the reference pool; its slot here is empty until it is taken again.
    std::vector<std::unique_ptr<SoundObject>> soundObjects;
    int levelGameMusic = 0;
    bool initialised = false;
    bool switchWarned = false;
    bool settingsWarned = false;
};
