/*
 * Checks each part of a controller as it is added and turns the names it refers to into list
 * indices, so that states and resolved transitions hold numbers instead of names. A part can refer
 * only to what is already there: clips come before the states that play them, and states and
 * parameters before the transitions that use them. Every check runs before the list is touched, so
 * a refused call logs its reason, returns false and leaves the controller as it was.
 */
#include "engine/anim/AnimatorController.h"

#include <utility>

#include "engine/anim/AnimatorControllerReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine::anim {

namespace {

// A trigger can't be tested for being unset, and a float can't be tested for equality, so a float
// with Equals is turned down while an int with Equals passes.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using Mode = AnimatorConditionMode;
    switch (type) {
        case AnimatorParameterType::Trigger:
            return mode == Mode::If;
        case AnimatorParameterType::Bool:
            return mode == Mode::If || mode == Mode::IfNot;
        case AnimatorParameterType::Int:
            return mode == Mode::Greater || mode == Mode::Less || mode == Mode::Equals || mode == Mode::NotEqual;
        case AnimatorParameterType::Float:
            return mode == Mode::Greater || mode == Mode::Less;
    }
    // Reached only by a value outside the enum, which then fits no mode.
    return false;
}

}  // namespace

AnimatorController::AnimatorController(std::string name) : controllerName(std::move(name)) {}

std::string AnimatorController::TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger:
            return "trigger";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Float:
            return "float";
    }
    return "?";
}

std::unique_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, std::string_view name) {
    return AnimatorControllerReader::Parse(text, name);
}

std::unique_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::ordered_json& json,
                                                                 std::string_view name) {
    return AnimatorControllerReader::Read(json, name);
}

// The path doubles as the controller's name in messages. A refused text gives a null unique_ptr,
// which converts to a null shared_ptr, so callers have one failure value to test.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view resourcePath) {
    std::optional<std::string> text = core::Resources::LoadText(resourcePath);
    if (!text) {
        core::Log::Error("animator controller \"" + std::string(resourcePath) + "\" not found in the resources");
        return nullptr;
    }
    return Parse(*text, resourcePath);
}

void AnimatorController::Refuse(const std::string& what) const {
    core::Log::Error("animator controller \"" + controllerName + "\": " + what);
}

bool AnimatorController::AddParameter(Parameter parameter) {
    if (parameter.name.empty()) {
        Refuse("a parameter without name");
        return false;
    }
    // Names are unique across types: a bool and an int can't share one, because conditions look
    // parameters up by name alone.
    if (FindParameter(parameter.name) >= 0) {
        Refuse("parameter \"" + parameter.name + "\" is declared twice");
        return false;
    }
    parameterList.push_back(std::move(parameter));
    return true;
}

bool AnimatorController::AddClip(AnimationClip clip) {
    if (clip.name().empty()) {
        Refuse("a clip without name");
        return false;
    }
    if (FindClip(clip.name())) {
        Refuse("clip \"" + clip.name() + "\" is declared twice");
        return false;
    }
    clipList.push_back(std::move(clip));
    return true;
}

bool AnimatorController::AddState(std::string name, std::string_view clipName) {
    // AddTransition reads "*" as any state before it looks for a state, so a state of that name
    // could never be the source of a transition.
    if (name.empty() || name == AnyState) {
        Refuse("a state needs a name other than \"\" and \"*\"");
        return false;
    }
    if (FindState(name) >= 0) {
        Refuse("state \"" + name + "\" is declared twice");
        return false;
    }
    int clip = -1;
    if (!clipName.empty()) {
        const AnimationClip* found = FindClip(clipName);
        if (!found) {
            Refuse("state \"" + name + "\" plays clip \"" + std::string(clipName) + "\", which is not declared");
            return false;
        }
        // The clip is kept as an index because a later AddClip may move the list's storage and
        // leave a pointer dangling. The distance from the start of the list gives it: the third
        // clip becomes 2.
        clip = static_cast<int>(found - clipList.data());
    }
    stateList.push_back({std::move(name), clip});
    // Only the first state finds the index still at -1; later ones leave the default alone.
    if (defaultIndex < 0) defaultIndex = 0;
    return true;
}

bool AnimatorController::SetDefaultState(std::string_view name) {
    int state = FindState(name);
    if (state < 0) {
        Refuse("default state \"" + std::string(name) + "\" is not a state");
        return false;
    }
    defaultIndex = state;
    return true;
}

// Resolves both ends, then the conditions, into a local copy that is appended only once everything
// has passed. With states "closed" (0) and "open" (1), a transition from "*" to "open" is stored
// as from -1, to 1.
bool AnimatorController::AddTransition(const Transition& transition) {
    const std::string label = "transition from \"" + transition.from + "\" to \"" + transition.to + "\"";
    if (transition.to.empty()) {
        Refuse("transition from \"" + transition.from + "\" has no target state");
        return false;
    }
    int from = -1;
    if (transition.from != AnyState) {
        from = FindState(transition.from);
        if (from < 0) {
            Refuse(label + ": \"" + transition.from + "\" is not a state");
            return false;
        }
    }
    int to = FindState(transition.to);
    if (to < 0) {
        Refuse(label + ": \"" + transition.to + "\" is not a state");
        return false;
    }
    // Without either, nothing would hold the transition back.
    if (transition.conditions.empty() && !transition.exitTime) {
        Refuse(label + " has neither a condition nor an exit time");
        return false;
    }
    // Written as a negated comparison so that NaN is refused too, since NaN >= 0 is false. There
    // is no upper bound here, so 1.5 passes.
    if (transition.exitTime && !(*transition.exitTime >= 0)) {
        Refuse(label + ": exit time " + std::to_string(*transition.exitTime) + " is not 0 or more");
        return false;
    }
    ResolvedTransition resolved{from, to, {}, transition.exitTime, transition.canTransitionToSelf};
    for (const Condition& condition : transition.conditions) {
        int parameter = FindParameter(condition.parameter);
        if (parameter < 0) {
            Refuse(label + " tests \"" + condition.parameter + "\", which is not a parameter");
            return false;
        }
        // The lookup above has ruled out -1, so the cast can't wrap round to a huge index.
        AnimatorParameterType type = parameterList[static_cast<std::size_t>(parameter)].type;
        if (!ModeFits(condition.mode, type)) {
            Refuse(label + ": that test does not apply to the " + TypeName(type) + " \"" + condition.parameter + "\"");
            return false;
        }
        // The order of the conditions is kept, and one parameter may appear in several of them,
        // for example to test a range.
        resolved.conditions.push_back({parameter, condition.mode, condition.threshold});
    }
    transitionList.push_back(std::move(resolved));
    return true;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameterList.size(); ++i)
        if (parameterList[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < stateList.size(); ++i)
        if (stateList[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the clip list and holds only until the next AddClip.
const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
    for (const AnimationClip& clip : clipList)
        if (clip.name() == name) return &clip;
    return nullptr;
}

// The result 0 doesn't tell a missing clip from one whose length is 0; FindClip does.
float AnimatorController::ClipLength(std::string_view name) const {
    const AnimationClip* clip = FindClip(name);
    return clip ? clip->length() : 0.0f;
}

// Takes any index, so the -1 of a controller without states gives null just as a state without
// clip does. Like FindClip's result, the pointer lasts until a clip is added.
const AnimationClip* AnimatorController::StateClip(int state) const {
    if (state < 0 || state >= static_cast<int>(stateList.size())) return nullptr;
    int clip = stateList[static_cast<std::size_t>(state)].clip;
    return clip < 0 ? nullptr : &clipList[static_cast<std::size_t>(clip)];
}

}  // namespace engine::anim
