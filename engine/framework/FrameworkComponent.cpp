/*
 * Ties registration to the component's life: Awake enters it under its run-time type, and
 * OnDestroy takes it out again.
 */
#include "engine/framework/FrameworkComponent.h"

#include "engine/framework/ComponentRegistry.h"

namespace engine::framework {

FrameworkComponent::FrameworkComponent() = default;

FrameworkComponent::~FrameworkComponent() = default;

void FrameworkComponent::Awake() { ComponentRegistry::Register(*this); }

void FrameworkComponent::OnDestroy() { ComponentRegistry::Unregister(*this); }

}  // namespace engine::framework
