/*
 * Keeps keys sorted by time and reads a value between them by binary search. Evaluate relies on
 * that order, so both the constructor and AddKey maintain it.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <utility>

namespace engine::anim {

AnimationCurve::AnimationCurve(std::vector<Key> keys, CurveInterpolation interpolation)
    : keyList(std::move(keys)), mode(interpolation) {
    // Stable, because the order of keys at the same time decides which value a jump leaves from
    // and which it lands on.
    std::stable_sort(keyList.begin(), keyList.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    return AnimationCurve({{startTime, startValue}, {endTime, endValue}});
}

void AnimationCurve::AddKey(float time, float value) {
    auto at =
        std::upper_bound(keyList.begin(), keyList.end(), time, [](float t, const Key& key) { return t < key.time; });
    keyList.insert(at, Key{time, value});
}

float AnimationCurve::Evaluate(float time, CurveInterpolation interpolation) const {
    if (keyList.empty()) return 0;
    // The first key after `time`; at a jump the later key of the two wins.
    auto next =
        std::upper_bound(keyList.begin(), keyList.end(), time, [](float t, const Key& key) { return t < key.time; });
    if (next == keyList.begin()) return keyList.front().value;
    if (next == keyList.end()) return keyList.back().value;
    const Key& from = *(next - 1);
    // Here from.time <= time < to.time, so the division below never has a zero divisor, even with
    // keys at equal times.
    const Key& to = *next;
    if (interpolation == CurveInterpolation::Step) return from.value;
    float t = (time - from.time) / (to.time - from.time);
    // Between values 0 and 10, t = 0.25 becomes 0.15625 and reads 1.5625, where a straight line
    // would read 2.5.
    if (interpolation == CurveInterpolation::Smooth) t = t * t * (3 - 2 * t);
    return from.value + (to.value - from.value) * t;
}

}  // namespace engine::anim
