/*
 * Adds no behaviour; FrameworkComponent handles both registering and leaving.
 */
#include "engine/framework/EntityComponent.h"

namespace engine::framework {

EntityComponent::EntityComponent() = default;

EntityComponent::~EntityComponent() = default;

}  // namespace engine::framework
