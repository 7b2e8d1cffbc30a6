/*
 * Adds no behaviour to the registration inherited from FrameworkComponent.
 */
#include "engine/framework/DebuggerComponent.h"

namespace engine::framework {

DebuggerComponent::DebuggerComponent() = default;

DebuggerComponent::~DebuggerComponent() = default;

}  // namespace engine::framework
