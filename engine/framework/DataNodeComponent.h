#pragma once

#include "engine/framework/FrameworkComponent.h"

namespace engine::framework {

// The framework's data-node slot; it registers so a lookup finds it, and holds nothing the game reads.
class DataNodeComponent : public FrameworkComponent {
public:
    DataNodeComponent();
    ~DataNodeComponent() override;
};

}  // namespace engine::framework
