#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine::anim {

// A timeline: a length, whether it loops, curves that drive properties of the animated object or
// of objects below it, and events that call methods by name at points of the timeline.
class AnimationClip {
public:
    // A property of the object at `path` below the animated one ("" is the object itself,
    // "Panel/Title" a descendant), by its name in AnimatableProperties.
    struct Curve {
        std::string path;
        std::string property;
        AnimationCurve curve;
    };
    // Calls the method registered under that name by the animated object's behaviours.
    struct Event {
        float time = 0;
        std::string method;
    };

    // A negative or NaN length is taken as 0 (logged).
    AnimationClip(std::string name, float length, bool loop = false);

    const std::string& name() const { return clipName; }
    float length() const { return clipLength; }
    bool isLooping() const { return loop; }

    void AddCurve(std::string path, std::string property, AnimationCurve curve);
    // Events stay in time order, those at the same time in the order added. A time outside the clip
    // is refused (logged).
    bool AddEvent(float time, std::string method);

    const std::vector<Curve>& curves() const { return curveList; }
    const std::vector<Event>& events() const { return eventList; }

private:
    std::string clipName;
    float clipLength;
    bool loop;
    std::vector<Curve> curveList;
    std::vector<Event> eventList;
};

}  // namespace engine::anim
