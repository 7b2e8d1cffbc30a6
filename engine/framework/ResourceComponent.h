#pragma once

#include "engine/framework/FrameworkComponent.h"

namespace engine::framework {

// The framework's resource slot: the game's resource manager derives from it, so a lookup of this type finds that
// manager.
class ResourceComponent : public FrameworkComponent {
public:
    ResourceComponent();
    ~ResourceComponent() override;
};

}  // namespace engine::framework
