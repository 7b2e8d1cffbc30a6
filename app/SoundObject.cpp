/*
 * Keeps a scene object and its audio source together as one reusable effect. Create takes an item
 * from the reference pool and repairs what it lacks, PlaySound starts it, and CheckRelease tells
 * the owner when to hand it back. The released flag stops an item from being returned twice.
 */
#include "app/SoundObject.h"

#include <utility>

#include "engine/framework/ReferencePool.h"

SoundObject::~SoundObject() = default;

std::unique_ptr<SoundObject> SoundObject::Create(engine::core::Transform& parent) {
    std::unique_ptr<SoundObject> item = engine::framework::ReferencePool::Acquire<SoundObject>();
    if (!item->gameObject) {
        item->gameObject = engine::core::GameObject::Create("SoundObject", &parent);
        // The old source went with the lost object, so the handle is cleared and a source is added
        // to the new object below.
        item->audioSource.Reset();
    } else if (item->gameObject->transform().parent() != &parent) {
        item->gameObject->transform().SetParent(&parent, false);
    }
    if (!item->audioSource) item->audioSource = item->gameObject->AddComponent<engine::audio::AudioSource>();
    item->gameObject->SetActive(true);
    item->released = false;
    return item;
}

void SoundObject::PlaySound(std::string_view filePath, std::shared_ptr<const engine::audio::AudioClip> clip) {
    if (!gameObject || !audioSource) return;
    gameObject->SetName(std::string(filePath));
    audioSource->SetClip(std::move(clip));
    // A reused item may still be looping from its previous sound.
    audioSource->SetLoop(false);
    audioSource->Play();
}

void SoundObject::SetLoop(bool loop) {
    if (audioSource) audioSource->SetLoop(loop);
}

void SoundObject::StopSound() {
    if (audioSource) audioSource->Stop();
}

// An item without a live source counts as ended too, so it can't stay out of the pool for good.
bool SoundObject::CheckRelease() const { return !released && !(audioSource && audioSource->isPlaying()); }

void SoundObject::Clear() {
    if (gameObject) gameObject->SetActive(false);
}

std::string SoundObject::AudioName() const { return gameObject ? gameObject->name() : std::string(); }
