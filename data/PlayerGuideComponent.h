#pragma once

#include "engine/framework/FrameworkComponent.h"

// The guide's slot among the framework components; it holds and does nothing.
class PlayerGuideComponent : public engine::framework::FrameworkComponent {
public:
    PlayerGuideComponent();
    ~PlayerGuideComponent() override;
};
