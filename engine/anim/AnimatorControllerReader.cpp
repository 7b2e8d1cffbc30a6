/*
 * Turns JSON into an AnimatorController by walking the document in the order its parts depend on
 * each other and adding each part to a controller under construction. The walk checks shapes and
 * types, while names, duplicates and references are left to the controller's own Add functions.
 * Every step returns false once a fault has been logged, and its caller passes that straight up,
 * so the first fault ends the walk. The controller is handed out only after the last step
 * succeeds; otherwise it is destroyed with whatever it had gathered.
 */
#include "engine/anim/AnimatorControllerReader.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine::anim {

namespace {

using Json = nlohmann::ordered_json;

// Holding the enum value as an int lets one Choice function serve three different enums; the
// caller casts the result back to the enum its table was made from.
struct NamedValue {
    std::string_view name;
    int value;
};

// These spellings match AnimatorController::TypeName, so messages name a type as the document
// does. The match is exact: "Bool" is unknown.
constexpr NamedValue parameterTypes[] = {
    {"trigger", static_cast<int>(AnimatorParameterType::Trigger)},
    {"bool", static_cast<int>(AnimatorParameterType::Bool)},
    {"int", static_cast<int>(AnimatorParameterType::Int)},
    {"float", static_cast<int>(AnimatorParameterType::Float)},
};
// Whether a mode suits its parameter's type is not decided here but in AddTransition, where the
// parameter is known.
constexpr NamedValue conditionModes[] = {
    {"if", static_cast<int>(AnimatorConditionMode::If)},
    {"ifNot", static_cast<int>(AnimatorConditionMode::IfNot)},
    {"greater", static_cast<int>(AnimatorConditionMode::Greater)},
    {"less", static_cast<int>(AnimatorConditionMode::Less)},
    {"equals", static_cast<int>(AnimatorConditionMode::Equals)},
    {"notEqual", static_cast<int>(AnimatorConditionMode::NotEqual)},
};
constexpr NamedValue interpolations[] = {
    {"linear", static_cast<int>(CurveInterpolation::Linear)},
    {"step", static_cast<int>(CurveInterpolation::Step)},
    {"smooth", static_cast<int>(CurveInterpolation::Smooth)},
};

// Walks one document; the first fault is logged and ends the walk.
class Walk {
public:
    // The controller is built from the member `name`, which works because `name` is declared
    // before `controller` and so is initialised first. Swapping the two declarations would read a
    // string not yet constructed.
    explicit Walk(std::string_view name_) : name(name_), controller(std::make_unique<AnimatorController>(name)) {}

    // Good for one call: success moves the controller out and leaves the member null.
    std::unique_ptr<AnimatorController> Run(const Json& json) {
        if (Document(json)) return std::move(controller);
        // Follows the message about the fault itself, which was logged where it was found.
        core::Log::Error("animator controller \"" + name + "\" refused");
        return nullptr;
    }

private:
    // Always returns false, so that a check can log and leave in one statement.
    bool Fail(const std::string& where, const std::string& what) {
        core::Log::Error("animator controller \"" + name + "\": " + where + ": " + what);
        return false;
    }

    // Run before any member of an object is read. A lookup in something that isn't an object would
    // find nothing, and each optional member would pass as absent. Refusing unknown members brings
    // a misspelt "exitTme" to light, which would otherwise be dropped silently.
    bool Members(const Json& object, const std::string& where, std::initializer_list<std::string_view> known) {
        if (!object.is_object()) return Fail(where, "is not an object");
        for (const auto& [key, value] : object.items()) {
            bool found = false;
            for (std::string_view each : known) found = found || key == each;
            if (!found) return Fail(where, "unknown member \"" + key + "\"");
        }
        return true;
    }

    // An absent member is none; one of the wrong type fails.
    bool Text(const Json& object, const std::string& where, const char* key, std::optional<std::string>& out) {
        // A member that is present but null isn't absent: it fails the string test below, so
        // "clip": null is refused.
        auto found = object.find(key);
        if (found == object.end()) return true;
        if (!found->is_string()) return Fail(where, std::string("\"") + key + "\" is not a string");
        out = found->get<std::string>();
        return true;
    }

    // Only absence and a wrong type are caught here. An empty string passes, and for parameters,
    // clips and states it is the controller that refuses the empty name.
    bool RequiredText(const Json& object, const std::string& where, const char* key, std::string& out) {
        std::optional<std::string> value;
        if (!Text(object, where, key, value)) return false;
        if (!value) return Fail(where, std::string("\"") + key + "\" is missing");
        out = std::move(*value);
        return true;
    }

    // Whole numbers are accepted as well. `out` is untouched when the member is absent, which lets
    // the caller tell a missing value from a 0.
    bool Number(const Json& object, const std::string& where, const char* key, std::optional<float>& out) {
        auto found = object.find(key);
        if (found == object.end()) return true;
        if (!found->is_number()) return Fail(where, std::string("\"") + key + "\" is not a number");
        out = found->get<float>();
        return true;
    }

    // An absent member leaves `out` as it was, so the default is whatever the caller set
    // beforehand: false for "loop", true for "canTransitionToSelf".
    bool Flag(const Json& object, const std::string& where, const char* key, bool& out) {
        auto found = object.find(key);
        if (found == object.end()) return true;
        if (!found->is_boolean()) return Fail(where, std::string("\"") + key + "\" is not true or false");
        out = found->get<bool>();
        return true;
    }

    // The table's size is deduced from the argument. An absent member succeeds and leaves `out`
    // alone, so a caller either starts with a default, such as Linear, or with -1 to notice that
    // nothing was given.
    template <std::size_t N>
    bool Choice(const Json& object, const std::string& where, const char* key, const NamedValue (&choices)[N],
                const char* what, int& out) {
        std::optional<std::string> value;
        if (!Text(object, where, key, value)) return false;
        if (!value) return true;
        for (const NamedValue& choice : choices) {
            if (choice.name == *value) {
                out = choice.value;
                return true;
            }
        }
        return Fail(where, std::string("unknown ") + what + " \"" + *value + "\"");
    }

    // Absent or an array; each element is handed to `each` with its index.
    template <class Each>
    bool List(const Json& object, const std::string& where, const char* key, Each each) {
        auto found = object.find(key);
        if (found == object.end()) return true;
        // Builds the position shown in messages. The top level passes an empty `where`, giving
        // "clips" and then "clips[0]" for its first element; a list inside that one becomes
        // "clips[0].curves", and its second element "clips[0].curves[1]".
        const std::string label = where.empty() ? std::string(key) : where + "." + key;
        if (!found->is_array()) return Fail(label, "is not an array");
        for (std::size_t i = 0; i < found->size(); ++i)
            if (!each((*found)[i], label + "[" + std::to_string(i) + "]")) return false;
        return true;
    }

    // The order of these steps matters, not the order of the members in the text: states look up
    // clips, the default looks up a state, and transitions look up states and parameters. Reading
    // states before clips would refuse every state that names a clip.
    bool Document(const Json& json) {
        if (!Members(json, "the document", {"parameters", "clips", "states", "defaultState", "transitions"}))
            return false;
        if (!List(json, "", "parameters",
                  [this](const Json& item, const std::string& where) { return ParameterItem(item, where); }))
            return false;
        if (!List(json, "", "clips",
                  [this](const Json& item, const std::string& where) { return ClipItem(item, where); }))
            return false;
        if (!List(json, "", "states",
                  [this](const Json& item, const std::string& where) { return StateItem(item, where); }))
            return false;
        // An absent list and an empty one both pass List, so this is where a document such as {}
        // is refused.
        if (controller->states().empty()) return Fail("the document", "it declares no state");
        std::optional<std::string> defaultState;
        if (!Text(json, "the document", "defaultState", defaultState)) return false;
        // SetDefaultState logs its own refusal, so no second message is added. Without the member,
        // the first state in the list stays the default.
        if (defaultState && !controller->SetDefaultState(*defaultState)) return false;
        return List(json, "", "transitions",
                    [this](const Json& item, const std::string& where) { return TransitionItem(item, where); });
    }

    bool ParameterItem(const Json& item, const std::string& where) {
        if (!Members(item, where, {"name", "type", "default"})) return false;
        AnimatorController::Parameter parameter;
        // No parameter type has the value -1, so it still being there after Choice means that
        // "type" was absent.
        int type = -1;
        if (!RequiredText(item, where, "name", parameter.name) ||
            !Choice(item, where, "type", parameterTypes, "parameter type", type))
            return false;
        if (type < 0) return Fail(where, "\"type\" is missing");
        parameter.type = static_cast<AnimatorParameterType>(type);
        // Has to come after the type is known, because the type decides which JSON value is
        // accepted. Without a "default" the parameter keeps false or 0.
        if (auto found = item.find("default"); found != item.end()) {
            switch (parameter.type) {
                case AnimatorParameterType::Trigger:
                    // Even false is refused for a trigger.
                    return Fail(where, "a trigger takes no default");
                case AnimatorParameterType::Bool:
                    if (!found->is_boolean()) return Fail(where, "\"default\" is not true or false");
                    parameter.defaultBool = found->get<bool>();
                    break;
                case AnimatorParameterType::Int:
                    // Judged by how the number is written: 3 passes, but 3.0 is a floating-point
                    // value in JSON and is refused.
                    if (!found->is_number_integer()) return Fail(where, "\"default\" is not a whole number");
                    parameter.defaultInt = found->get<int>();
                    break;
                case AnimatorParameterType::Float:
                    if (!found->is_number()) return Fail(where, "\"default\" is not a number");
                    parameter.defaultFloat = found->get<float>();
                    break;
            }
        }
        return controller->AddParameter(std::move(parameter));
    }

    bool ClipItem(const Json& item, const std::string& where) {
        if (!Members(item, where, {"name", "length", "loop", "curves", "events"})) return false;
        std::string clipName;
        std::optional<float> length;
        bool loop = false;
        if (!RequiredText(item, where, "name", clipName) || !Number(item, where, "length", length) ||
            !Flag(item, where, "loop", loop))
            return false;
        // The length is never worked out from the keys, so it has to be given.
        if (!length) return Fail(where, "\"length\" is missing");
        // A length of 0 is allowed. The negated comparison also refuses NaN, which can arrive in a
        // JSON value built in code.
        if (!(*length >= 0)) return Fail(where, "length " + std::to_string(*length) + " is negative");
        // The clip is filled as a local that both callbacks below hold by reference, and it moves
        // into the controller only after they are done. A fault in a curve or event therefore
        // leaves no half-filled clip behind, and a duplicate name comes to light only at the end,
        // in AddClip.
        AnimationClip clip(clipName, *length, loop);
        if (!List(item, where, "curves",
                  [&](const Json& curve, const std::string& at) { return CurveItem(curve, at, clip); }))
            return false;
        if (!List(item, where, "events",
                  [&](const Json& event, const std::string& at) { return EventItem(event, at, clip); }))
            return false;
        return controller->AddClip(std::move(clip));
    }

    bool CurveItem(const Json& item, const std::string& where, AnimationClip& clip) {
        if (!Members(item, where, {"path", "property", "interpolation", "keys"})) return false;
        std::optional<std::string> path;
        std::string property;
        int interpolation = static_cast<int>(CurveInterpolation::Linear);
        if (!Text(item, where, "path", path) || !RequiredText(item, where, "property", property) ||
            !Choice(item, where, "interpolation", interpolations, "interpolation", interpolation))
            return false;
        // Not read through List, which would let a missing or empty list pass; a curve needs at
        // least one key.
        auto keys = item.find("keys");
        if (keys == item.end() || !keys->is_array() || keys->empty())
            return Fail(where, "\"keys\" is not a list of [time, value] pairs");
        AnimationCurve curve({}, static_cast<CurveInterpolation>(interpolation));
        float previous = 0;
        for (std::size_t i = 0; i < keys->size(); ++i) {
            const Json& key = (*keys)[i];
            if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number())
                return Fail(where, "key " + std::to_string(i) + " is not a [time, value] pair");
            const float time = key[0].get<float>();
            // Equal times are allowed, so keys at 0, 1, 1 pass while 0, 1, 0.5 fails at key 2. The
            // first key is exempt because `previous` starts at 0 and would otherwise turn down a
            // negative first time.
            if (i > 0 && time < previous)
                return Fail(where, "key " + std::to_string(i) + " comes before the one ahead");
            previous = time;
            curve.AddKey(time, key[1].get<float>());
        }
        clip.AddCurve(path.value_or(""), std::move(property), std::move(curve));
        return true;
    }

    bool EventItem(const Json& item, const std::string& where, AnimationClip& clip) {
        if (!Members(item, where, {"time", "method"})) return false;
        std::optional<float> time;
        std::string method;
        if (!Number(item, where, "time", time) || !RequiredText(item, where, "method", method)) return false;
        if (!time) return Fail(where, "\"time\" is missing");
        // The time's range isn't checked here; AddEvent's result decides whether the walk goes on.
        return clip.AddEvent(*time, std::move(method));
    }

    bool StateItem(const Json& item, const std::string& where) {
        if (!Members(item, where, {"name", "clip"})) return false;
        std::string stateName;
        std::optional<std::string> clip;
        if (!RequiredText(item, where, "name", stateName) || !Text(item, where, "clip", clip)) return false;
        // Leaving out "clip" and giving an empty string come to the same: AddState then stores -1,
        // a state without clip.
        return controller->AddState(std::move(stateName), clip.value_or(""));
    }

    bool TransitionItem(const Json& item, const std::string& where) {
        if (!Members(item, where, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"})) return false;
        AnimatorController::Transition transition;
        std::optional<std::string> to;
        if (!RequiredText(item, where, "from", transition.from) || !Text(item, where, "to", to) ||
            !Number(item, where, "exitTime", transition.exitTime) ||
            !Flag(item, where, "canTransitionToSelf", transition.canTransitionToSelf))
            return false;
        // A missing "to" is passed on as an empty string instead of failing here, because
        // AddTransition refuses it with a message that names the source state.
        transition.to = to.value_or("");
        if (!List(item, where, "conditions", [&](const Json& condition, const std::string& at) {
                return ConditionItem(condition, at, transition);
            }))
            return false;
        // The conditions have only been collected so far. Their parameters are looked up and their
        // modes checked here, in one go with the two states.
        return controller->AddTransition(transition);
    }

    bool ConditionItem(const Json& item, const std::string& where, AnimatorController::Transition& transition) {
        if (!Members(item, where, {"parameter", "mode", "threshold"})) return false;
        AnimatorController::Condition condition;
        // With no "mode" a condition tests If, so {"parameter": "open"} is enough for a trigger or
        // bool. For an int or float that default doesn't fit, and AddTransition refuses the
        // transition.
        int mode = static_cast<int>(AnimatorConditionMode::If);
        std::optional<float> threshold;
        if (!RequiredText(item, where, "parameter", condition.parameter) ||
            !Choice(item, where, "mode", conditionModes, "condition mode", mode) ||
            !Number(item, where, "threshold", threshold))
            return false;
        condition.mode = static_cast<AnimatorConditionMode>(mode);
        // A comparison without a threshold is made against 0: "greater" alone means above 0. If
        // and IfNot may carry a threshold too; it is stored without complaint.
        condition.threshold = threshold.value_or(0.0f);
        transition.conditions.push_back(std::move(condition));
        return true;
    }

    std::string name;
    std::unique_ptr<AnimatorController> controller;
};

}  // namespace

std::unique_ptr<AnimatorController> AnimatorControllerReader::Parse(std::string_view text, std::string_view name) {
    // The null is for no parser callback, and false turns exceptions off: malformed text gives a
    // discarded value instead, which has to be tested before the walk.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        core::Log::Error("animator controller \"" + std::string(name) + "\" is not JSON; refused");
        return nullptr;
    }
    return Read(json, name);
}

// Each call gets a Walk of its own, which copies the name, so nothing carries over from one
// document to the next.
std::unique_ptr<AnimatorController> AnimatorControllerReader::Read(const Json& json, std::string_view name) {
    return Walk(name).Run(json);
}

}  // namespace engine::anim
