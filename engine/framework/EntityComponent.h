#pragma once

#include "engine/framework/FrameworkComponent.h"

namespace engine::framework {

// The framework's entity slot; the game makes its objects itself, so this only registers.
class EntityComponent : public FrameworkComponent {
public:
    EntityComponent();
    ~EntityComponent() override;
};

}  // namespace engine::framework
