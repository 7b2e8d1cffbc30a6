#pragma once

#include <vector>

namespace engine::anim {

// How a curve moves from one key to the next.
enum class CurveInterpolation {
    Linear,  // a straight line
    Step,    // holds a key's value until the next key
    Smooth,  // eases out of a key and into the next, flat at both
};

// A float over time given by keys. Before the first key it reads the first value, after the last
// key the last one; a curve without keys reads 0.
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        bool operator==(const Key&) const = default;
    };

    AnimationCurve() = default;
    // Keys out of time order are sorted; keys at the same time keep their order (a jump).
    explicit AnimationCurve(std::vector<Key> keys, CurveInterpolation interpolation = CurveInterpolation::Linear);
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);

    // Keeps the keys in time order; a key at a time already keyed goes after it.
    void AddKey(float time, float value);
    const std::vector<Key>& keys() const { return keyList; }
    CurveInterpolation interpolation() const { return mode; }

    float Evaluate(float time) const { return Evaluate(time, mode); }
    // With another interpolation than the curve's own.
    float Evaluate(float time, CurveInterpolation interpolation) const;

private:
    std::vector<Key> keyList;
    CurveInterpolation mode = CurveInterpolation::Linear;
};

}  // namespace engine::anim
