/*
 * Defines the defaulted constructor and destructor out of line, adding no behaviour.
 */
#include "engine/framework/ResourceComponent.h"

namespace engine::framework {

ResourceComponent::ResourceComponent() = default;

ResourceComponent::~ResourceComponent() = default;

}  // namespace engine::framework
