/*
 * Keeps a frame rate and hands it to the engine's Time on waking; the awake flag decides whether a
 * later change is just stored or also applied.
 */
#include "engine/framework/BaseComponent.h"

#include "engine/core/Time.h"

namespace engine::framework {

BaseComponent::BaseComponent() : BaseComponent(DefaultFrameRate) {}

BaseComponent::BaseComponent(int rate) : frameRate(rate) {}

BaseComponent::~BaseComponent() = default;

void BaseComponent::SetFrameRate(int value) {
    frameRate = value;
    if (awake) core::Time::SetTargetFrameRate(frameRate);
}

void BaseComponent::Awake() {
    FrameworkComponent::Awake();
    awake = true;
    core::Time::SetTargetFrameRate(frameRate);
}

}  // namespace engine::framework
