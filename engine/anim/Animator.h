#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatableProperties.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::anim {

enum class AnimatorUpdateMode {
    Normal,        // scaled time
    UnscaledTime,  // runs on while the time scale is 0
};

// Plays an AnimatorController on its object. Every frame, at the animator step (after the tweens),
// each active and enabled animator takes at most one transition (any-state transitions first, then
// those of its state, each in the order declared), then advances its state by the frame's time: it
// sets the curves' properties and calls the clip events passed, in timeline order, once per pass (a
// loop starts a new pass). A state entered in a step advances by that whole frame, so its length
// and time read right at the end of the frame.
//
// When its object goes inactive the animator stops; when it is active again it starts over at the
// default state with every parameter at its default.
class Animator : public core::Behaviour {
public:
    Animator();
    ~Animator() override;

    const std::shared_ptr<const AnimatorController>& controller() const { return controllerUsed; }
    // Starts over at the default state with the parameters at their defaults; null plays nothing.
    void SetController(std::shared_ptr<const AnimatorController> value);
    AnimatorUpdateMode updateMode() const { return mode; }
    void SetUpdateMode(AnimatorUpdateMode value) { mode = value; }

    // A trigger stays set until a transition uses it up or it is reset. Names that the controller
    // lacks with that type are ignored with a warning; getters then read false or 0.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name, AnimatorParameterType type) const;

    // Enters the state at once, from its start; an unknown state is refused (logged).
    void Play(std::string_view state);
    AnimatorStateInfo CurrentState() const;
    // Transitions are immediate: there is never a next state, so this reads 0.
    float NextStateLength() const { return 0; }
    // The length of the controller's clip of that name; 0 when there is none.
    float ClipLength(std::string_view clip) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        bool flag = false;
        int integer = 0;
        float number = 0;
    };
    struct Binding {
        core::Ref<core::GameObject> target;
        const AnimatableProperties::Property* property;
        std::size_t curve;
    };
    struct Frames;

    void Enlist();
    void Step(float seconds);
    void TakeTransition();
    bool Holds(const AnimatorController::ResolvedTransition& transition) const;
    void Enter(int state);
    void StartOver();
    void Bind();
    // Both return false once the animator is gone or has left the pass it was in.
    bool ApplyCurves(const core::Ref<Animator>& self, unsigned pass);
    bool FireEvents(const AnimationClip& clip, double until, const core::Ref<Animator>& self, unsigned pass);
    double NormalizedTime() const;
    Value* Find(std::string_view name, AnimatorParameterType type, const char* call);
    const Value* Find(std::string_view name, AnimatorParameterType type, const char* call) const;
    void ReportOnce(const std::string& message);

    std::shared_ptr<const AnimatorController> controllerUsed;
    AnimatorUpdateMode mode = AnimatorUpdateMode::Normal;
    std::vector<Value> values;
    int state = -1;
    // Seconds into the current pass, and the passes completed before it.
    double time = 0;
    int loops = 0;
    std::size_t nextEvent = 0;
    // Changes whenever a pass is left early: a new state, a start over, a deactivation.
    unsigned passId = 0;
    std::vector<Binding> bindings;
    std::set<std::string> reported;
};

}  // namespace engine::anim
