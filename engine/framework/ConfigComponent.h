#pragma once

#include "engine/framework/FrameworkComponent.h"

namespace engine::framework {

// The framework's configuration slot. The game keeps its settings elsewhere; the slot registers so a lookup finds it.
class ConfigComponent : public FrameworkComponent {
public:
    ConfigComponent();
    ~ConfigComponent() override;
};

}  // namespace engine::framework
