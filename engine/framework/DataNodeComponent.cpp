/*
 * Adds no behaviour; registering and leaving are inherited from FrameworkComponent.
 */
#include "engine/framework/DataNodeComponent.h"

namespace engine::framework {

DataNodeComponent::DataNodeComponent() = default;

DataNodeComponent::~DataNodeComponent() = default;

}  // namespace engine::framework
