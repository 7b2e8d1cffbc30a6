/*
 * Hands the timed destruction to the engine and passes the component's OnDestroy on to the stored
 * callback, if any.
 */
#include "app/DelayDestroy.h"

#include <utility>

#include "engine/core/GameObject.h"

void DelayDestroy::Init(float delayTime, std::function<void()> onDestroy) {
    this->onDestroy = std::move(onDestroy);
    engine::core::Object::Destroy(gameObject(), delayTime);
}

void DelayDestroy::OnDestroy() {
    if (onDestroy) onDestroy();
}
