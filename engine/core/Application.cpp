/*
 * Drives the objects through a fixed sequence of passes per frame and owns the lists those passes
 * walk. Callbacks may change these lists during a pass, so entries are reached by index or moved
 * out in a batch first, and removal marks an entry or empties it, leaving the erasing for when the
 * walk is over. Objects are held through Ref and looked up right before use, since an earlier
 * callback may have destroyed them.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineTask.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"

namespace engine::core {

namespace {

// Sums of frame lengths drift in the last bits; a call is due within a microsecond of its time.
constexpr double timeTolerance = 1e-6;

const char* StageName(FrameStage stage) {
    switch (stage) {
        case FrameStage::Input:
            return "Input";
        case FrameStage::Tweens:
            return "Tweens";
        case FrameStage::Animators:
            return "Animators";
        case FrameStage::Draw:
            return "Draw";
    }
    return "?";
}

}  // namespace

Application::Application() {
    Time::Reset();
    current = this;
}

Application::~Application() {
    // The objects' callbacks during teardown must see this application.
    Application* outer = current;
    current = this;
    // UnloadNow erases the scene it is given, which moves the loop on; a scene created by a
    // callback during teardown is picked up as well.
    while (!scenes.empty()) {
        UnloadNow(*scenes.back());
    }
    // Torn down last, so its objects are still there while the other scenes go.
    if (persistentScene) {
        persistentScene->loaded = false;
        persistentScene->DestroyAllObjects();
        persistentScene.reset();
    }
    stoppedWhileRunning.clear();
    // With another application current at entry, that one is put back; otherwise none is.
    current = outer == this ? nullptr : outer;
}

void Application::Step() { RunFrame(Time::HeadlessFrameLength(), false); }

void Application::Step(double seconds) { RunFrame(seconds, false); }

void Application::StepMeasured(double seconds) { RunFrame(seconds, true); }

void Application::RunFrame(double seconds, bool measured) {
    // Written as a negated comparison so that NaN is refused along with negative lengths.
    if (!(seconds >= 0) || std::isinf(seconds)) {
        Log::Error("A frame of " + std::to_string(seconds) + " s is refused; it counts as 0 s");
        seconds = 0;
    }
    current = this;
    Time::BeginFrame(seconds, measured);
    RunSceneRequests();
    RunSystems(FrameStage::Input);
    RunStarts();
    RunUpdates();
    RunRoutines(false);
    RunInvokes();
    RunSystems(FrameStage::Tweens);
    RunSystems(FrameStage::Animators);
    RunLateUpdates();
    RunSystems(FrameStage::Draw);
    inEndOfFramePass = true;
    RunRoutines(true);
    inEndOfFramePass = false;
    RunDestroys();
    Compact();
}

int Application::AddFrameSystem(FrameStage stage, std::function<void()> system) {
    if (!system) {
        Log::Error(std::string("AddFrameSystem: an empty system for the ") + StageName(stage) + " stage is refused");
        return 0;
    }
    int id = nextSystemId++;
    systems.push_back({id, stage, std::move(system)});
    return id;
}

// The entry is emptied but stays in the list until Compact, so the indices of a running RunSystems
// stay valid; an unknown id changes nothing.
void Application::RemoveFrameSystem(int id) {
    for (FrameSystem& system : systems)
        if (system.id == id) system.run = nullptr;
}

void Application::RunSystems(FrameStage stage) {
    // The size is read again on each turn, so a system added during the pass for the same stage
    // runs in this pass.
    for (std::size_t i = 0; i < systems.size(); ++i) {
        if (systems[i].stage != stage || !systems[i].run) continue;
        // A copy: the system may add or remove systems.
        std::function<void()> run = systems[i].run;
        try {
            run();
        } catch (const std::exception& error) {
            Log::Error(std::string("Exception in a ") + StageName(stage) + " system: " + error.what());
        } catch (...) {
            Log::Error(std::string("Exception in a ") + StageName(stage) + " system: unknown exception");
        }
    }
}

void Application::RunSceneRequests() {
    // Requests made while these run wait for the next frame.
    std::vector<SceneRequest> requests = std::move(sceneRequests);
    sceneRequests.clear();
    for (SceneRequest& request : requests) {
        if (request.load) {
            Scenes::Build(*this, request.name);
        } else if (Scene* scene = Scenes::GetSceneByName(request.name)) {
            UnloadNow(*scene);
        }
        // Completed even when no scene of that name was found, so the operation does not stay
        // open.
        request.operation->Complete();
    }
}

void Application::UnloadNow(Scene& scene) {
    // Cleared first, so SceneForNewObjects does not put objects created by teardown callbacks into
    // this scene.
    scene.loaded = false;
    scene.DestroyAllObjects();
    // Frees the scene, so the reference is dead from here. If it was the active one, activeScene
    // now reads empty and the first remaining scene takes over.
    std::erase_if(scenes, [&scene](const auto& loaded) { return loaded.get() == &scene; });
    if (!activeScene) activeScene = scenes.empty() ? Ref<Scene>() : Ref<Scene>(*scenes.front());
}

Scene& Application::SceneForNewObjects() {
    if (Scene* active = activeScene.Get(); active && active->isLoaded()) return *active;
    auto owned = std::make_unique<Scene>(Scene::CreateKey{}, "Untitled");
    Scene& scene = *owned;
    scenes.push_back(std::move(owned));
    activeScene = scene;
    return scene;
}

Scene& Application::PersistentScene() {
    if (!persistentScene) persistentScene = std::make_unique<Scene>(Scene::CreateKey{}, "DontDestroyOnLoad");
    return *persistentScene;
}

void Application::RegisterBehaviour(Behaviour& behaviour) { behaviours.emplace_back(behaviour); }

void Application::QueueStart(Behaviour& behaviour) { startQueue.emplace_back(behaviour); }

void Application::AddRoutine(RoutineTask& task) { routines.emplace_back(task); }

void Application::RunStarts() {
    // Behaviours enabled by a Start start in this frame too.
    while (!startQueue.empty()) {
        // Moved out because a Start may add to the queue; behaviours destroyed in the meantime
        // read as null and are skipped.
        std::vector<Ref<Behaviour>> batch = std::move(startQueue);
        startQueue.clear();
        for (const Ref<Behaviour>& behaviour : batch)
            if (Behaviour* live = behaviour.Get()) live->RunStart();
    }
}

void Application::RunUpdates() {
    // By index: an Update may add behaviours, which wait for their Start.
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* behaviour = behaviours[i].Get();
        // Checked just before the call, so a behaviour that an earlier Update disabled or
        // destroyed is passed over.
        if (behaviour && behaviour->enableState && behaviour->started) behaviour->RunUpdate();
    }
}

void Application::RunLateUpdates() {
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* behaviour = behaviours[i].Get();
        if (behaviour && behaviour->enableState && behaviour->started) behaviour->RunLateUpdate();
    }
}

void Application::RunRoutines(bool endOfFrame) {
    for (std::size_t i = 0; i < routines.size(); ++i) {
        RoutineTask* task = routines[i].Get();
        if (!task) continue;
        bool due = task->IsDue(endOfFrame);
        if (due) task->Resume();
        if (task->isFinished())
            if (Behaviour* owner = task->owner()) owner->ReleaseFinished(*task);
    }
}

// Compact frees these after both routine passes, so RunRoutines can still query a task once Resume
// returns.
void Application::KeepUntilFrameEnd(std::unique_ptr<RoutineTask> task) {
    stoppedWhileRunning.push_back(std::move(task));
}

void Application::ScheduleInvoke(Behaviour& target, std::string method, double delay, double interval) {
    // A negative delay counts as 0. The frame number is stored so RunInvokes can hold the call
    // back until a later frame.
    invokes.push_back({Ref<Behaviour>(target), std::move(method), Time::timeAsDouble() + std::max(delay, 0.0), interval,
                       Time::frameCount(), false});
}

void Application::CancelInvokes(const Behaviour& target, std::string_view method) {
    // Marked, not erased, because RunInvokes may be walking the list.
    for (PendingInvoke& invoke : invokes)
        if (invoke.target == &target && (method.empty() || invoke.method == method)) invoke.cancelled = true;
}

bool Application::IsInvoking(const Behaviour& target, std::string_view method) const {
    for (const PendingInvoke& invoke : invokes)
        if (!invoke.cancelled && invoke.target == &target && (method.empty() || invoke.method == method)) return true;
    return false;
}

void Application::RunInvokes() {
    double now = Time::timeAsDouble();
    int frame = Time::frameCount();
    for (std::size_t i = 0; i < invokes.size(); ++i) {
        PendingInvoke& invoke = invokes[i];
        if (invoke.cancelled) continue;
        Behaviour* target = invoke.target.Get();
        if (!target) {
            invoke.cancelled = true;
            continue;
        }
        // A call scheduled in frame 10 runs in frame 11 at the earliest, even with delay 0.
        if (invoke.frame >= frame || now + timeTolerance < invoke.due) continue;
        std::string method = invoke.method;
        // The next time counts from the due time, not from now: due at 1.0 with interval 0.5 and
        // run at 1.1, it comes next at 1.5. An interval of 0 or less means one call, cancelled
        // before it runs, so the method can schedule itself afresh.
        if (invoke.interval > 0)
            invoke.due += invoke.interval;
        else
            invoke.cancelled = true;
        // invoke may dangle from here: the call can schedule more calls.
        if (!target->InvokeMethod(method)) {
            Log::Error("Delayed call: " + target->TypeName() + " on '" + target->name() + "' has no method '" + method +
                       "'");
            invokes[i].cancelled = true;
        }
    }
    std::erase_if(invokes, [](const PendingInvoke& invoke) { return invoke.cancelled; });
}

void Application::ScheduleDestroy(Object& target, double delay) {
    destroys.push_back({Ref<Object>(target), Time::timeAsDouble() + delay});
}

void Application::RunDestroys() {
    double now = Time::timeAsDouble();
    // OnDestroy may destroy more; those go in this frame too.
    for (;;) {
        std::vector<Ref<Object>> due;
        for (PendingDestroy& pending : destroys) {
            if (pending.target && pending.due <= now + timeTolerance) {
                due.push_back(pending.target);
                // Emptied before anything is destroyed, since the destruction below can add to
                // destroys.
                pending.target.Reset();
            }
        }
        std::erase_if(destroys, [](const PendingDestroy& pending) { return !pending.target; });
        if (due.empty()) break;
        for (const Ref<Object>& target : due) Object::DestroyImmediate(target.Get());
    }
}

// Comes last in the frame, when no pass is walking these lists by index, so erasing shifts nothing
// under a loop.
void Application::Compact() {
    std::erase_if(behaviours, [](const Ref<Behaviour>& behaviour) { return !behaviour; });
    std::erase_if(routines, [](const Ref<RoutineTask>& task) { return !task || task->isFinished(); });
    std::erase_if(systems, [](const FrameSystem& system) { return !system.run; });
    stoppedWhileRunning.clear();
}

}  // namespace engine::core
