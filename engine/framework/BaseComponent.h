#pragma once

#include "engine/framework/FrameworkComponent.h"

namespace engine::framework {

// The framework's base: when it wakes it sets the engine's target frame rate, 30 unless the scene
// that builds it asks for another.
class BaseComponent : public FrameworkComponent {
public:
    static constexpr int DefaultFrameRate = 30;

    BaseComponent();
    explicit BaseComponent(int rate);
    ~BaseComponent() override;

    int FrameRate() const { return frameRate; }
    // Before the object wakes this sets what waking applies; afterwards it applies at once.
    void SetFrameRate(int value);

protected:
    void Awake() override;

private:
    int frameRate;
    bool awake = false;
};

}  // namespace engine::framework
