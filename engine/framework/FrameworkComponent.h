#pragma once

#include "engine/core/Behaviour.h"

namespace engine::framework {

// Base of every service component: it registers itself by type with the ComponentRegistry when its
// object wakes, and leaves it when destroyed. A subclass that overrides Awake or OnDestroy calls
// the base first (Awake) or last (OnDestroy).
class FrameworkComponent : public core::Behaviour {
public:
    ~FrameworkComponent() override;

protected:
    FrameworkComponent();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine::framework
