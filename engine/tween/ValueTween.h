#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

// The value kinds a tween can drive.
template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, core::Vector2> || std::same_as<T, core::Vector3> ||
    std::same_as<T, core::Color>;

// Drives one value through a getter and a setter from its start value (read when the delay ends)
// to an end value.
template <Tweenable T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter_, std::function<void(T)> setter_, T end_, float duration_)
        : TweenCore(duration_, defaultEase), setter(std::move(setter_)), getter(std::move(getter_)), endValue(end_) {}

private:
    void Begin() override {
        start = getter();
        end = relative ? start + endValue : endValue;
        change = end - start;
    }

    void Render(int loop, float progress) override {
        setter(At(EaseValue(ease, Directed(loop, progress)), LoopOffset(loop)));
    }

    // The ends are shown exactly, not as start + change.
    T At(float eased, int offset) const {
        if (offset == 0) {
            if (eased == 0) return start;
            if (eased == 1) return end;
        }
        return start + change * (static_cast<float>(offset) + eased);
    }

    // What a step reads first.
    std::function<void(T)> setter;
    T start{};
    T end{};
    T change{};
    std::function<T()> getter;
    T endValue;
};

}  // namespace engine::tween
