/*
 * Builds a clip's timeline: curves in the order added and events sorted by time, which lets
 * Animator fire events with a cursor that only moves forward.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine::anim {

AnimationClip::AnimationClip(std::string name, float length, bool loop_)
    : clipName(std::move(name)), clipLength(length), loop(loop_) {
    // Written as a negation so that NaN, which fails every comparison, is caught too.
    if (!(clipLength >= 0)) {
        core::Log::Error("animation clip \"" + clipName + "\": length " + std::to_string(clipLength) + " taken as 0");
        clipLength = 0;
    }
}

// Path and property are not checked here; Animator resolves them on entering a state. If two
// curves drive the same property, the later one is applied last and wins.
void AnimationClip::AddCurve(std::string path, std::string property, AnimationCurve curve) {
    curveList.push_back({std::move(path), std::move(property), std::move(curve)});
}

bool AnimationClip::AddEvent(float time, std::string method) {
    if (!(time >= 0 && time <= clipLength)) {
        core::Log::Error("animation clip \"" + clipName + "\": event \"" + method + "\" at " + std::to_string(time) +
                         " s lies outside its " + std::to_string(clipLength) + " s");
        return false;
    }
    auto at = std::upper_bound(eventList.begin(), eventList.end(), time,
                               [](float t, const Event& event) { return t < event.time; });
    eventList.insert(at, Event{time, std::move(method)});
    return true;
}

}  // namespace engine::anim
