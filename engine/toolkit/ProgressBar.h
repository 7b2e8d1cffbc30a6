#pragma once

#include "engine/core/Ref.h"
#include "engine/toolkit/Component.h"
#include "engine/tween/Tween.h"

namespace engine::toolkit {

// A component showing a value between min and max: its child "bar" is as wide as its built width
// times (value - min) / (max - min). The value is kept within the range.
class ProgressBar : public Component {
public:
    float min() const { return minimum; }
    void SetMin(float value);
    float max() const { return maximum; }
    void SetMax(float value);
    float value() const { return current; }
    void SetValue(float value);
    // Moves the value to `value` over `duration` seconds (out-quad, like every tween).
    tween::Tween TweenValue(float value, float duration);

protected:
    void ConstructExtension(const Package& package, const ItemDescription& description) override;

private:
    void Update();

    float minimum = 0;
    float maximum = 100;
    float current = 0;
    core::Ref<Element> bar;
    float barWidth = 0;
};

}  // namespace engine::toolkit
