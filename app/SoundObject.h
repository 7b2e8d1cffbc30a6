#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/framework/IReference.h"

// One pooled sound effect: a child object of the sound component with its own audio source. It is
// taken from the framework's reference pool while its sound plays and goes back once it has ended;
// its object and source stay with it in the pool and are reused.
class SoundObject final : public engine::framework::IReference {
public:
    SoundObject() = default;
    ~SoundObject() override;

    // An item of the pool, set up under parent: its object (made when it has none or lost it) active,
    // with an audio source, and no longer released.
    static std::unique_ptr<SoundObject> Create(engine::core::Transform& parent);

    // Names the object after filePath and plays clip once from its start.
    void PlaySound(std::string_view filePath, std::shared_ptr<const engine::audio::AudioClip> clip);
    void SetLoop(bool loop);
    void StopSound();
    // True when it is due back in the pool: taken, and its sound has ended.
    bool CheckRelease() const;
    // The pool's reset: the object goes inactive until it is taken again.
    void Clear() override;

    // The file path of the sound it last played; empty without an object.
    std::string AudioName() const;

    engine::core::Ref<engine::audio::AudioSource> audioSource;
    engine::core::Ref<engine::core::GameObject> gameObject;
    bool released = false;
};
