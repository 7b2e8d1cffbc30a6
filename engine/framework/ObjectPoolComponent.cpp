/*
 * Adds no behaviour to FrameworkComponent, which registers it on waking.
 */
#include "engine/framework/ObjectPoolComponent.h"

namespace engine::framework {

ObjectPoolComponent::ObjectPoolComponent() = default;

ObjectPoolComponent::~ObjectPoolComponent() = default;

}  // namespace engine::framework
