#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine::anim {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

// If and IfNot test a trigger (If only) or a bool; the others compare an int (all four) or a float
// (Greater and Less) with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// What an Animator plays: typed parameters with defaults, clips, states (each with a clip or none),
// a default state and transitions between states. One layer; transitions are immediate. Read from
// our JSON format (engine/anim/README.md) or built in code; whatever is refused is logged with the
// controller's name.
class AnimatorController {
public:
    // The `from` of a transition that may leave any state.
    static constexpr std::string_view AnyState = "*";

    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Trigger;
        bool defaultBool = false;
        int defaultInt = 0;
        float defaultFloat = 0;
    };
    struct Condition {
        std::string parameter;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0;
    };
    struct Transition {
        std::string from;
        std::string to;
        // All of them must hold. Triggers that a transition tests are used up when it is taken.
        std::vector<Condition> conditions;
        // The normalised time of `from` (1 is its clip's end) from which the transition may be taken.
        std::optional<float> exitTime;
        // For transitions from any state: whether the state itself may be entered again.
        bool canTransitionToSelf = true;
    };

    struct ResolvedCondition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct ResolvedTransition {
        int from;  // -1: any state
        int to;
        std::vector<ResolvedCondition> conditions;
        std::optional<float> exitTime;
        bool canTransitionToSelf;
    };
    struct State {
        std::string name;
        int clip;  // -1: none
    };

    // "trigger", "bool", "int" or "float", as the JSON format spells them.
    static std::string TypeName(AnimatorParameterType type);

    // The name goes into every message about the controller (a resource path, say).
    explicit AnimatorController(std::string name = "controller");

    // Null, with an error, for a text that is not JSON or a controller it does not describe.
    static std::unique_ptr<AnimatorController> Parse(std::string_view text, std::string_view name);
    static std::unique_ptr<AnimatorController> FromJson(const nlohmann::ordered_json& json, std::string_view name);
    // The resource at that path ("Animators/SuccessWindow"); null, with an error, when it is missing
    // or refused.
    static std::shared_ptr<const AnimatorController> Load(std::string_view resourcePath);

    // Each refuses, with an error, a name already used and anything naming what does not exist.
    bool AddParameter(Parameter parameter);
    bool AddClip(AnimationClip clip);
    // An empty clip name makes a state without clip, of length 0.
    bool AddState(std::string name, std::string_view clipName = {});
    // The first state added is the default until another is set.
    bool SetDefaultState(std::string_view name);
    bool AddTransition(const Transition& transition);

    const std::string& name() const { return controllerName; }
    const std::vector<Parameter>& parameters() const { return parameterList; }
    const std::vector<AnimationClip>& clips() const { return clipList; }
    const std::vector<State>& states() const { return stateList; }
    const std::vector<ResolvedTransition>& transitions() const { return transitionList; }
    // -1 without states.
    int defaultState() const { return defaultIndex; }

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    // Null when there is no clip of that name.
    const AnimationClip* FindClip(std::string_view name) const;
    // 0 when there is no clip of that name.
    float ClipLength(std::string_view name) const;
    // Null for a state without clip.
    const AnimationClip* StateClip(int state) const;

private:
    void Refuse(const std::string& what) const;

    std::string controllerName;
    std::vector<Parameter> parameterList;
    std::vector<AnimationClip> clipList;
    std::vector<State> stateList;
    std::vector<ResolvedTransition> transitionList;
    int defaultIndex = -1;
};

}  // namespace engine::anim
