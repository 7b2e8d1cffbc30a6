/*
 * Adds no behaviour to FrameworkComponent, whose Awake does the registering.
 */
#include "engine/framework/ConfigComponent.h"

namespace engine::framework {

ConfigComponent::ConfigComponent() = default;

ConfigComponent::~ConfigComponent() = default;

}  // namespace engine::framework
