#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

// Destroys its object after a delay and reports the destruction, however it comes about.
class DelayDestroy : public engine::core::Behaviour {
public:
    // Destroys this component's object after delayTime seconds of scaled time; onDestroy is called
    // once when the component goes.
    void Init(float delayTime, std::function<void()> onDestroy);

    std::function<void()> onDestroy;

protected:
    void OnDestroy() override;
};
