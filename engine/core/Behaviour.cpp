/*
 * Drives a component's callbacks, routines and named methods. SyncLifecycle compares the flags
 * with the object's state and calls Awake, OnEnable or OnDisable as due, while Start is only
 * queued with the Application and runs through RunStart. Callbacks and named methods run inside
 * Guard, which logs what they throw. Routine tasks are owned by the routines vector and also
 * registered with the Application; stopping one takes it out of the vector before it is freed.
 * Delayed calls are checked here and handed to the Application.
 */
#include "engine/core/Behaviour.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineTask.h"

namespace engine::core {

Behaviour::Behaviour() { isBehaviour = true; }

Behaviour::~Behaviour() { StopAllRoutines(); }

void Behaviour::SetEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    SyncLifecycle();
}

template <class Call>
void Behaviour::Guard(std::string_view callback, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        ReportException(callback, error.what());
    } catch (...) {
        ReportException(callback, "unknown exception");
    }
}

void Behaviour::ReportException(std::string_view callback, std::string_view what) const {
    Log::Error("Exception in " + std::string(callback) + " of " + TypeName() + " on '" + name() +
               "': " + std::string(what));
}

void Behaviour::SyncLifecycle() {
    GameObject& object = gameObject();
    if (object.activeInHierarchy() && !destroyed && !awoken) {
        // Set before the call, so that a SetEnabled inside Awake, which re-enters this method,
        // does not run Awake again.
        awoken = true;
        Guard("Awake", [this] { Awake(); });
    }
    // Worked out only after Awake, which may have changed the enabled flag.
    bool wanted = awoken && enabledFlag && !destroyed && object.activeInHierarchy();
    if (wanted && !enableState) {
        enableState = true;
        Guard("OnEnable", [this] { OnEnable(); });
        // OnEnable may have disabled the behaviour again; Start is queued all the same, and
        // RunStart then skips it. Without an Application startQueued stays false, so a later
        // enabling can still queue it.
        if (!started && !startQueued) {
            if (Application* application = Application::Current()) {
                startQueued = true;
                application->QueueStart(*this);
            }
        }
    } else if (!wanted && enableState) {
        enableState = false;
        Guard("OnDisable", [this] { OnDisable(); });
    }
    // Comes after OnDisable, so the routines are still there while that callback runs.
    if (destroyed || !object.activeInHierarchy()) StopAllRoutines();
}

void Behaviour::RunStart() {
    // Cleared even when Start is not due, so that a behaviour disabled before its turn can be
    // queued again at its next enabling.
    startQueued = false;
    if (!enableState || started) return;
    started = true;
    Guard("Start", [this] { Start(); });
}

void Behaviour::RunUpdate() {
    Guard("Update", [this] { Update(); });
}

void Behaviour::RunLateUpdate() {
    Guard("LateUpdate", [this] { LateUpdate(); });
}

void Behaviour::RunOnDestroy() {
    if (!awoken || destroyCalled) return;
    // Set before the call, so that a second call does nothing, even one from inside OnDestroy.
    destroyCalled = true;
    Guard("OnDestroy", [this] { OnDestroy(); });
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    Application* application = Application::Current();
    if (!application) {
        Log::Error("StartRoutine on '" + name() + "': there is no running Application");
        return {};
    }
    if (destroyed || !gameObject().activeInHierarchy()) {
        Log::Error("StartRoutine on '" + name() + "' refused: the object is not active");
        return {};
    }
    auto owned = std::make_unique<RoutineTask>(*this, std::move(routine));
    RoutineTask& task = *owned;
    // Owned and registered before the first segment runs, so that a stop from inside that segment
    // finds the task in routines.
    routines.push_back(std::move(owned));
    application->AddRoutine(task);
    RoutineHandle handle{Ref<RoutineTask>(task)};
    // The first segment may destroy this behaviour.
    Ref<Behaviour> self(*this);
    task.Resume();
    // self is tested first because the task may be gone along with the behaviour. A task stopped
    // during its first segment has already left routines, and ReleaseFinished then finds nothing
    // to release.
    if (self && task.isFinished()) ReleaseFinished(task);
    return handle;
}

void Behaviour::StopRoutine(const RoutineHandle& routine) {
    RoutineTask* task = routine.task.Get();
    if (!task || task->isFinished()) return;
    if (task->owner() != this) {
        Log::Warning("StopRoutine on '" + name() + "': the routine was started on another behaviour");
        return;
    }
    StopTask(*task);
}

void Behaviour::StopTask(RoutineTask& task) {
    task.Finish();
    for (auto it = routines.begin(); it != routines.end(); ++it) {
        if (it->get() != &task) continue;
        std::unique_ptr<RoutineTask> owned = std::move(*it);
        routines.erase(it);
        // A routine that stops itself is still executing and its frame cannot be freed under it,
        // so the application takes the task over. Otherwise owned frees it on return, after the
        // vector is back in order.
        if (owned->isRunning()) {
            if (Application* application = Application::Current()) application->KeepUntilFrameEnd(std::move(owned));
        }
        return;
    }
}

void Behaviour::StopAllRoutines() {
    // Freeing a frame runs the destructors of its locals, which may start routines again.
    std::vector<std::unique_ptr<RoutineTask>> stopping = std::move(routines);
    routines.clear();
    Application* application = Application::Current();
    for (auto& task : stopping) {
        task->Finish();
        // As in StopTask, a running task is handed over; the others are freed with stopping when
        // the method ends.
        if (task->isRunning() && application) application->KeepUntilFrameEnd(std::move(task));
    }
}

void Behaviour::ReleaseFinished(RoutineTask& task) {
    for (auto it = routines.begin(); it != routines.end(); ++it) {
        if (it->get() == &task) {
            // Moved out before the erase, so that the frame is freed only on return, when locals'
            // destructors that touch routines find the vector whole.
            std::unique_ptr<RoutineTask> owned = std::move(*it);
            routines.erase(it);
            return;
        }
    }
}

void Behaviour::RegisterMethod(std::string methodName, std::function<void()> method) {
    // Each overload fills one of the two functions and leaves the other empty; InvokeMethod tells
    // by that whether to pass the text.
    methods[std::move(methodName)] = Method{std::move(method), {}};
}

void Behaviour::RegisterMethod(std::string methodName, std::function<void(std::string_view)> method) {
    methods[std::move(methodName)] = Method{{}, std::move(method)};
}

bool Behaviour::HasMethod(std::string_view methodName) const { return methods.find(methodName) != methods.end(); }

bool Behaviour::InvokeMethod(std::string_view methodName) { return InvokeMethod(methodName, {}); }

bool Behaviour::InvokeMethod(std::string_view methodName, std::string_view argument) {
    auto found = methods.find(methodName);
    if (found == methods.end()) return false;
    // A copy: the method may register methods or destroy this behaviour.
    Method method = found->second;
    Guard("method '" + std::string(methodName) + "'", [&] {
        if (method.plain)
            method.plain();
        else if (method.withText)
            method.withText(argument);
    });
    // True means the method was found, even if it threw and Guard logged the exception.
    return true;
}

void Behaviour::InvokeLater(std::string methodName, float delaySeconds) {
    // An interval of 0 stands for a single call; InvokeRepeating refuses that value, so the two
    // cannot be confused.
    ScheduleInvoke(std::move(methodName), delaySeconds, 0);
}

void Behaviour::InvokeRepeating(std::string methodName, float delaySeconds, float intervalSeconds) {
    // Written as a negation so that NaN, for which > is false, is refused too.
    if (!(intervalSeconds > 0)) {
        Log::Error("InvokeRepeating '" + methodName + "' on '" + name() +
                   "' refused: the interval must be more than 0");
        return;
    }
    ScheduleInvoke(std::move(methodName), delaySeconds, intervalSeconds);
}

void Behaviour::ScheduleInvoke(std::string methodName, float delaySeconds, float intervalSeconds) {
    // The name is looked up now, not when the delay has passed, so a method must be registered
    // before it is scheduled.
    if (!HasMethod(methodName)) {
        Log::Error("Delayed call refused: " + TypeName() + " on '" + name() + "' has no method '" + methodName + "'");
        return;
    }
    Application* application = Application::Current();
    if (!application) {
        Log::Error("Delayed call '" + methodName + "' on '" + name() + "': there is no running Application");
        return;
    }
    application->ScheduleInvoke(*this, std::move(methodName), delaySeconds, intervalSeconds);
}

void Behaviour::CancelInvoke(std::string_view methodName) {
    // An empty name is what the overload below passes on to cancel every call, so it must not get
    // through from here.
    if (methodName.empty()) return;
    if (Application* application = Application::Current()) application->CancelInvokes(*this, methodName);
}

void Behaviour::CancelInvoke() {
    if (Application* application = Application::Current()) application->CancelInvokes(*this, {});
}

bool Behaviour::IsInvoking(std::string_view methodName) const {
    // As in CancelInvoke, an empty name would ask about all calls instead of one.
    if (methodName.empty()) return false;
    Application* application = Application::Current();
    return application && application->IsInvoking(*this, methodName);
}

bool Behaviour::IsInvoking() const {
    Application* application = Application::Current();
    return application && application->IsInvoking(*this, {});
}

}  // namespace engine::core
