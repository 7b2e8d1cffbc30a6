/*
 * Adds no behaviour; its registration is inherited from FrameworkComponent.
 */
#include "engine/framework/FsmComponent.h"

namespace engine::framework {

FsmComponent::FsmComponent() = default;

FsmComponent::~FsmComponent() = default;

}  // namespace engine::framework
