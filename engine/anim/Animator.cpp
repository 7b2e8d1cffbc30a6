/*
 * Plays the clips of a controller's states: in each frame an enabled animator takes at most one
 * transition, moves its time, applies the clip's curves and fires the events it passed. States are
 * entered through Enter, which rewinds the clip and binds its curves to objects. Setters and event
 * methods may play another state, disable the animator or destroy it, so the step checks a Ref to
 * itself and passId after each such call and stops if either shows a change.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine::anim {

namespace {

// Frame sums drift in their last bits; a point of the timeline is reached within this.
constexpr double timeTolerance = 1e-5;

}  // namespace

// The animators of one Application, stepped by its animator system. The system holds the list, so
// it goes with the Application.
struct Animator::Frames {
    // An entry whose animator was destroyed reads as null and is dropped at the end of Step.
    std::vector<core::Ref<Animator>> animators;

    void Step() {
        // Animators made during the step wait for the next frame.
        const std::size_t count = animators.size();
        // Goes by index, because a callback that makes an animator appends to this vector and may
        // reallocate it.
        for (std::size_t i = 0; i < count; ++i) {
            Animator* animator = animators[i].Get();
            if (!animator || !animator->isActiveAndEnabled()) continue;
            const float seconds = animator->mode == AnimatorUpdateMode::UnscaledTime ? core::Time::unscaledDeltaTime()
                                                                                     : core::Time::deltaTime();
            // An exception ends only this animator's step; the others still run in this frame.
            try {
                animator->Step(seconds);
            } catch (const std::exception& error) {
                core::Log::Error("Exception in the animator of '" + animator->name() + "': " + error.what());
            }
        }
        std::erase_if(animators, [](const core::Ref<Animator>& each) { return !each; });
    }
};

// Enlists once for its whole life. Disabling leaves it in the list, where Frames::Step passes over
// it.
Animator::Animator() { Enlist(); }

Animator::~Animator() = default;

// Adds this animator to the current Application's list, making the list and its frame system for
// the first animator, so an Application steps all its animators through one system.
void Animator::Enlist() {
    core::Application* application = core::Application::Current();
    if (!application) {
        core::Log::Error("Animator on '" + name() + "' made without a running Application; it will not play");
        return;
    }
    // Holds the lists weakly: the lambda given to AddFrameSystem is the lasting owner, so this
    // static does not keep a list alive past its Application.
    static std::vector<std::pair<core::Application*, std::weak_ptr<Frames>>> perApplication;
    // Comes before the search, since a new Application may have the address of a dead one; the old
    // entry would match and lock() would give null.
    std::erase_if(perApplication, [](const auto& entry) { return entry.second.expired(); });
    for (const auto& [owner, frames] : perApplication) {
        if (owner == application) {
            frames.lock()->animators.emplace_back(*this);
            return;
        }
    }
    auto frames = std::make_shared<Frames>();
    application->AddFrameSystem(core::FrameStage::Animators, [frames] { frames->Step(); });
    perApplication.emplace_back(application, frames);
    frames->animators.emplace_back(*this);
}

// Forgets what was reported, so problems under the new controller are logged even if worded alike.
// Setting the same controller again also starts over.
void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    controllerUsed = std::move(value);
    reported.clear();
    StartOver();
}

// Enabling does not resume: the parameters return to their defaults and the default state plays
// from 0.
void Animator::OnEnable() { StartOver(); }

// Ends a step in progress when one of its callbacks disables this animator.
void Animator::OnDisable() { ++passId; }

void Animator::StartOver() {
    values.clear();
    if (!controllerUsed) {
        state = -1;
        bindings.clear();
        ++passId;
        return;
    }
    // values[i] belongs to parameters()[i]; conditions and Find use one index for both.
    for (const AnimatorController::Parameter& parameter : controllerUsed->parameters())
        values.push_back({parameter.defaultBool, parameter.defaultInt, parameter.defaultFloat});
    Enter(controllerUsed->defaultState());
}

// Entering the state already playing restarts it. The new passId stops any step that is still
// working on the previous entry.
void Animator::Enter(int next) {
    state = next;
    time = 0;
    loops = 0;
    nextEvent = 0;
    ++passId;
    Bind();
}

// Resolves paths and property names once per entry, so frames need no lookups. Objects or
// properties added later are picked up at the next Enter. A curve that cannot be resolved is left
// out and the rest still play.
void Animator::Bind() {
    bindings.clear();
    const AnimationClip* clip = controllerUsed ? controllerUsed->StateClip(state) : nullptr;
    if (!clip) return;
    const auto& curves = clip->curves();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const AnimationClip::Curve& curve = curves[i];
        const std::string where = "animator of '" + name() + "', clip \"" + clip->name() + "\": ";
        // An empty path animates the animator's own object.
        core::Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
        if (!target) {
            ReportOnce(where + "no object at path \"" + curve.path + "\"");
            continue;
        }
        const AnimatableProperties::Property* property = AnimatableProperties::Find(curve.property);
        if (!property) {
            ReportOnce(where + "no animatable property \"" + curve.property + "\"");
            continue;
        }
        // Stores the curve's index because skipped curves shift the positions: if curve 0 fails,
        // bindings[0] holds curve 1.
        bindings.push_back({core::Ref<core::GameObject>(target->gameObject()), property, i});
    }
}

// Keeps a fault that recurs every frame or on every entry from flooding the log.
void Animator::ReportOnce(const std::string& message) {
    if (reported.insert(message).second) core::Log::Error(message);
}

// Curves are applied before events fire, so event methods find the object already posed for this
// frame.
void Animator::Step(float seconds) {
    if (!controllerUsed || state < 0) return;
    // Held, so a callback that changes the controller leaves what is being read in place.
    const std::shared_ptr<const AnimatorController> held = controllerUsed;
    const core::Ref<Animator> self(this);
    // Comes before the clip and passId are read, as it may change both. A state entered here
    // advances by this frame's full seconds.
    TakeTransition();
    const AnimationClip* clip = held->StateClip(state);
    const double length = clip ? clip->length() : 0;
    const bool looping = clip && clip->isLooping() && length > 0;
    double reached = time + seconds;
    int completed = 0;
    // With a length of 1, time 0.9 and a step of 0.25, reached goes from 1.15 to 0.15 and
    // completed is 1. A long frame can complete several loops.
    if (looping) {
        while (reached + timeTolerance >= length) {
            reached -= length;
            ++completed;
        }
        // The tolerance can wrap slightly early: 0.999995 of a length of 1 becomes -0.000005,
        // which is raised to 0.
        reached = std::max(reached, 0.0);
    } else {
        // A finished clip stays at its end and its last values are applied again each frame.
        reached = std::min(reached, length);
    }
    time = reached;
    loops += completed;
    const unsigned pass = passId;
    if (!ApplyCurves(self, pass) || !clip) return;
    // Each completed loop fires its remaining events up to the end and rewinds the cursor; the
    // last call covers the loop now playing. In the example above, events after 0.9 come first,
    // then those up to 0.15.
    for (int i = 0; i < completed; ++i) {
        if (!FireEvents(*clip, length, self, pass)) return;
        nextEvent = 0;
    }
    FireEvents(*clip, reached, self, pass);
}

// Takes the first transition that holds, trying those from any state (from < 0) before those
// leaving the current state, each group in the controller's order.
void Animator::TakeTransition() {
    const auto& transitions = controllerUsed->transitions();
    for (bool anyState : {true, false}) {
        for (const AnimatorController::ResolvedTransition& transition : transitions) {
            if ((transition.from < 0) != anyState || (!anyState && transition.from != state)) continue;
            // Without this, a condition that stays true would restart the state every frame.
            if (anyState && !transition.canTransitionToSelf && transition.to == state) continue;
            if (!Holds(transition)) continue;
            // Only the transition taken uses up its triggers. A trigger no transition has used
            // stays set over later frames until one does, ResetTrigger clears it or the animator
            // starts over.
            for (const AnimatorController::ResolvedCondition& condition : transition.conditions) {
                const auto& parameter = controllerUsed->parameters()[static_cast<std::size_t>(condition.parameter)];
                if (parameter.type == AnimatorParameterType::Trigger)
                    values[static_cast<std::size_t>(condition.parameter)].flag = false;
            }
            Enter(transition.to);
            return;
        }
    }
}

// Exit time and all conditions must hold; with neither, the transition holds at once. Exit time
// counts from entry, not per loop: after two loops and a half NormalizedTime is 2.5, so an exit
// time of 0.75 remains reached.
bool Animator::Holds(const AnimatorController::ResolvedTransition& transition) const {
    if (transition.exitTime && NormalizedTime() + timeTolerance < *transition.exitTime) return false;
    for (const AnimatorController::ResolvedCondition& condition : transition.conditions) {
        const Value& value = values[static_cast<std::size_t>(condition.parameter)];
        const bool isInt = controllerUsed->parameters()[static_cast<std::size_t>(condition.parameter)].type ==
                           AnimatorParameterType::Int;
        // Integers are compared as floats, exact up to 16777216 in size.
        const float number = isInt ? static_cast<float>(value.integer) : value.number;
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                holds = value.flag;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !value.flag;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > condition.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < condition.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = number == condition.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = number != condition.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Returns false once a setter has destroyed the animator or changed the pass; the caller must then
// return without touching members.
bool Animator::ApplyCurves(const core::Ref<Animator>& self, unsigned pass) {
    const AnimationClip* clip = controllerUsed->StateClip(state);
    if (!clip) return true;
    // Setting "active" may deactivate objects, this one too; the bindings stay as they are until the
    // pass changes, which ends the loop.
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        core::GameObject* target = bindings[i].target.Get();
        if (!target) continue;
        const AnimatableProperties::Property& property = *bindings[i].property;
        const AnimationClip::Curve& curve = clip->curves()[bindings[i].curve];
        const float at = static_cast<float>(time);
        const float value =
            property.stepped ? curve.curve.Evaluate(at, CurveInterpolation::Step) : curve.curve.Evaluate(at);
        const bool applied = property.apply(*target, value);
        // self is tested first, because passId cannot be read once the animator is gone.
        if (!self || passId != pass) return false;
        // Reads the Ref again, since the setter may have destroyed the target.
        if (core::GameObject* lacking = applied ? nullptr : bindings[i].target.Get())
            ReportOnce("animator of '" + name() + "', clip \"" + clip->name() + "\": '" + lacking->name() +
                       "' has nothing for \"" + curve.property + "\"");
    }
    return true;
}

// Fires the events from nextEvent up to and including `until`. The cursor, not the time, keeps an
// event from firing twice. False means the same as in ApplyCurves.
bool Animator::FireEvents(const AnimationClip& clip, double until, const core::Ref<Animator>& self, unsigned pass) {
    const auto& events = clip.events();
    while (nextEvent < events.size() && events[nextEvent].time <= until + timeTolerance) {
        // Moves on before the call: if the method plays a state, Enter's reset to 0 must stand,
        // and if it throws, the event is not repeated.
        const AnimationClip::Event& event = events[nextEvent++];
        core::GameObject& object = gameObject();
        if (!object.SendMessage(event.method))
            core::Log::Error("animator of '" + object.name() + "', clip \"" + clip.name() + "\": event \"" +
                             event.method + "\" found no method of that name on '" + object.name() + "'");
        if (!self || passId != pass) return false;
    }
    return true;
}

// Completed loops plus the fraction of the current one. A state with no clip or a zero length
// counts as finished, so exit times up to 1 are reached at once.
double Animator::NormalizedTime() const {
    const AnimationClip* clip = controllerUsed ? controllerUsed->StateClip(state) : nullptr;
    if (!clip || clip->length() <= 0) return 1;
    return loops + time / clip->length();
}

AnimatorStateInfo Animator::CurrentState() const {
    if (!controllerUsed || state < 0) return {};
    const AnimationClip* clip = controllerUsed->StateClip(state);
    return {controllerUsed->states()[static_cast<std::size_t>(state)].name, clip ? clip->length() : 0.0f,
            static_cast<float>(NormalizedTime()), clip && clip->isLooping()};
}

float Animator::ClipLength(std::string_view clip) const {
    return controllerUsed ? controllerUsed->ClipLength(clip) : 0.0f;
}

// Enters the state at once rather than at the next step. Called from an event method, it ends the
// step that fired the event.
void Animator::Play(std::string_view stateName) {
    if (!controllerUsed) {
        core::Log::Warning("Animator on '" + name() + "': Play(\"" + std::string(stateName) +
                           "\") without a controller is ignored");
        return;
    }
    const int found = controllerUsed->FindState(stateName);
    if (found < 0) {
        core::Log::Error("Animator on '" + name() + "': controller \"" + controllerUsed->name() + "\" has no state \"" +
                         std::string(stateName) + "\"");
        return;
    }
    Enter(found);
}

// A parameter of another type is treated as missing. `call` names the public method for the log.
// The pointer holds only until StartOver refills the values.
const Animator::Value* Animator::Find(std::string_view parameter, AnimatorParameterType type, const char* call) const {
    if (!controllerUsed) {
        core::Log::Warning("Animator on '" + name() + "': " + call + "(\"" + std::string(parameter) +
                           "\") without a controller is ignored");
        return nullptr;
    }
    const int found = controllerUsed->FindParameter(parameter);
    if (found < 0 || controllerUsed->parameters()[static_cast<std::size_t>(found)].type != type) {
        core::Log::Warning("Animator on '" + name() + "': controller \"" + controllerUsed->name() + "\" has no " +
                           AnimatorController::TypeName(type) + " parameter \"" + std::string(parameter) + "\"");
        return nullptr;
    }
    return &values[static_cast<std::size_t>(found)];
}

// as_const selects the const overload; without it this function would call itself endlessly.
Animator::Value* Animator::Find(std::string_view parameter, AnimatorParameterType type, const char* call) {
    return const_cast<Value*>(std::as_const(*this).Find(parameter, type, call));
}

// Only raises the flag, which the next step reads, so setting it twice before then counts once.
void Animator::SetTrigger(std::string_view parameter) {
    if (Value* value = Find(parameter, AnimatorParameterType::Trigger, "SetTrigger")) value->flag = true;
}

void Animator::ResetTrigger(std::string_view parameter) {
    if (Value* value = Find(parameter, AnimatorParameterType::Trigger, "ResetTrigger")) value->flag = false;
}

// Bools and triggers share `flag`; the type check in Find keeps this from raising a trigger.
void Animator::SetBool(std::string_view parameter, bool flag) {
    if (Value* value = Find(parameter, AnimatorParameterType::Bool, "SetBool")) value->flag = flag;
}

bool Animator::GetBool(std::string_view parameter) const {
    const Value* value = Find(parameter, AnimatorParameterType::Bool, "GetBool");
    return value && value->flag;
}

void Animator::SetInteger(std::string_view parameter, int integer) {
    if (Value* value = Find(parameter, AnimatorParameterType::Int, "SetInteger")) value->integer = integer;
}

int Animator::GetInteger(std::string_view parameter) const {
    const Value* value = Find(parameter, AnimatorParameterType::Int, "GetInteger");
    return value ? value->integer : 0;
}

void Animator::SetFloat(std::string_view parameter, float number) {
    if (Value* value = Find(parameter, AnimatorParameterType::Float, "SetFloat")) value->number = number;
}

float Animator::GetFloat(std::string_view parameter) const {
    const Value* value = Find(parameter, AnimatorParameterType::Float, "GetFloat");
    return value ? value->number : 0.0f;
}

// Lets a caller ask without the warning that Find logs for a missing parameter.
bool Animator::HasParameter(std::string_view parameter, AnimatorParameterType type) const {
    if (!controllerUsed) return false;
    const int found = controllerUsed->FindParameter(parameter);
    return found >= 0 && controllerUsed->parameters()[static_cast<std::size_t>(found)].type == type;
}

}  // namespace engine::anim
