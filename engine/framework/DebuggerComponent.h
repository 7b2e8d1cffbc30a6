#pragma once

#include "engine/framework/FrameworkComponent.h"

namespace engine::framework {

// The framework's debugger slot; the game's own debug overlay lives in the tools, so this only registers.
class DebuggerComponent : public FrameworkComponent {
public:
    DebuggerComponent();
    ~DebuggerComponent() override;
};

}  // namespace engine::framework
