#pragma once

#include "engine/framework/FrameworkComponent.h"

namespace engine::framework {

// The framework's state-machine slot; the procedures run their own machine (ProcedureComponent).
class FsmComponent : public FrameworkComponent {
public:
    FsmComponent();
    ~FsmComponent() override;
};

}  // namespace engine::framework
