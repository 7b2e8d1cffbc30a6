#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Waits.h"

namespace engine::core {

class RoutineTask;

// A component with a lifecycle, routines and methods callable by name.
//
// Lifecycle: Awake once, when the object is first active in the hierarchy (enabled or not);
// OnEnable at every activation while enabled; Start once, at the first start step of a frame
// after it is enabled, before its first Update; Update and LateUpdate each frame while active
// and enabled; OnDisable when it stops being active and enabled; OnDestroy once, if it ever
// woke. A callback that throws is logged and the frame goes on.
//
// Routines end when they return, are stopped, or when the object is deactivated or destroyed;
// they are not resumed when it comes back. Disabling only the behaviour leaves them running.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return enableState; }

    // Runs the routine at once up to its first wait. Refused, with an error and an empty handle,
    // on an object that is not active in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine started on this behaviour; others are left alone with a warning.
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    // Methods callable by name: delayed calls, messages to the object, clip events of the
    // animator, host callbacks. Registering a name again replaces the method.
    void RegisterMethod(std::string name, std::function<void()> method);
    void RegisterMethod(std::string name, std::function<void(std::string_view)> method);
    bool HasMethod(std::string_view name) const;
    // Calls the method; a method taking text gets an empty one. False when there is none.
    // What the method throws is logged.
    bool InvokeMethod(std::string_view name);
    // Calls the method with the text; a method without parameters ignores it.
    bool InvokeMethod(std::string_view name, std::string_view argument);

    // Delayed calls by name in scaled time. They run whether the behaviour is enabled or not
    // and die with it. A name without a registered method is refused with an error.
    void InvokeLater(std::string name, float delaySeconds);
    // A repeating call every intervalSeconds (more than 0) after the first delay.
    void InvokeRepeating(std::string name, float delaySeconds, float intervalSeconds);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

protected:
    Behaviour();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Application;
    friend class GameObject;

    struct Method {
        std::function<void()> plain;
        std::function<void(std::string_view)> withText;
    };

    // Brings the callbacks in line with the object's state: Awake, OnEnable or OnDisable as due,
    // and the end of the routines when the object is no longer active.
    void SyncLifecycle();
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void RunOnDestroy();
    void StopTask(RoutineTask& task);
    void ReleaseFinished(RoutineTask& task);
    void ScheduleInvoke(std::string name, float delaySeconds, float intervalSeconds);
    template <class Call>
    void Guard(std::string_view callback, Call&& call);
    void ReportException(std::string_view callback, std::string_view what) const;

    std::map<std::string, Method, std::less<>> methods;
    std::vector<std::unique_ptr<RoutineTask>> routines;
    bool enabledFlag = true;
    bool awoken = false;
    // OnEnable has run and OnDisable has not followed.
    bool enableState = false;
    bool started = false;
    bool startQueued = false;
    bool destroyed = false;
    bool destroyCalled = false;
};

}  // namespace engine::core
