#pragma once

#include <functional>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The burst where a tile of a completed triple vanishes. Pooled: Release, called by name a second
// after the burst starts, hands it back through finishAction.
class CellExplode : public engine::core::Behaviour {
public:
    // Set by the template.
    engine::core::Ref<engine::anim::ParticleSystem> effect;
    std::function<void()> finishAction;

    CellExplode();

    void Play(std::function<void()> onFinish);
    void PlayParticle();
    void Release();
};
