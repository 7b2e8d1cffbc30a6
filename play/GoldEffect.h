#pragma once

#include <functional>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

// The gold cube flying from a picked tile to the gold counter: the cube spins once on the way,
// trails particles, shrinks a little on arrival and hands itself back through the callback 1.4 s
// after it set off. Pooled by the play window.
class GoldEffect : public engine::core::Behaviour {
public:
    static constexpr const char* TemplatePath = "Prefabs/GoldEffect";
    static constexpr float FlightSeconds = 0.7f;
    static constexpr float StartAngle = 20;

    // Set by the template.
    engine::core::Ref<engine::core::Transform> trIcon;
    std::vector<engine::core::Ref<engine::anim::ParticleSystem>> particleSystems;

    GoldEffect();

    // Registering again replaces the builder.
    static void RegisterTemplate();

    // Source and target are world positions.
    void MoveTo(engine::core::Vector3 source, engine::core::Vector3 target, std::function<void()> callback);
    // One full turn of the icon over the flight, ending upright.
    engine::core::Routine RotateCo();
};
