#pragma once

#include "engine/framework/FrameworkComponent.h"

namespace engine::framework {

// The framework's object-pool slot; the game's pools are its own, so this only registers.
class ObjectPoolComponent : public FrameworkComponent {
public:
    ObjectPoolComponent();
    ~ObjectPoolComponent() override;
};

}  // namespace engine::framework
