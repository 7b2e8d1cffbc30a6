#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameStage.h"
#include "engine/core/Ref.h"

namespace engine::core {

class AsyncOperation;
class Behaviour;
class GameObject;
class Object;
class RoutineTask;
class Scene;

// Owns the scenes and runs the frames. One frame, headless or in the window:
//   0. scene loads and unloads asked for before this frame;
//   1. the Input systems;
//   2. Start of the behaviours enabled since the last frame;
//   3. Update of every active, enabled behaviour, in creation order;
//   4. routines whose wait is over;
//   5. delayed calls that are due;
//   6. the Tweens systems, then the Animators systems;
//   7. LateUpdate;
//   8. the Draw systems;
//   9. routines waiting for the end of the frame;
//  10. deferred destruction.
// Whatever a callback throws is logged with its text and the frame goes on.
//
// The current Application is the newest one, or the one that ran the last frame; the rest of the
// engine reaches it through Current(). Destroying it destroys every object (with OnDisable and
// OnDestroy); if it was current, none is current afterwards.
class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current() { return current; }

    // A headless frame of exactly 1 / Time::targetFrameRate().
    void Step();
    // A frame of the given length, taken as it is (tests set it).
    void Step(double seconds);
    // A frame measured by the window's clock; scaled time counts at most Time::maximumDeltaTime.
    void StepMeasured(double seconds);

    // Adds a system run at stage every frame, after those added before it. Returns the id that
    // removes it; 0 when the system is empty.
    int AddFrameSystem(FrameStage stage, std::function<void()> system);
    void RemoveFrameSystem(int id);

    void Quit() { quitRequested = true; }
    bool isQuitRequested() const { return quitRequested; }

private:
    friend class Behaviour;
    friend class GameObject;
    friend class Object;
    friend class RoutineTask;
    friend class Scenes;

    struct FrameSystem {
        int id;
        FrameStage stage;
        std::function<void()> run;
    };
    struct PendingInvoke {
        Ref<Behaviour> target;
        std::string method;
        double due;
        double interval;
        int frame;
        bool cancelled;
    };
    struct PendingDestroy {
        Ref<Object> target;
        double due;
    };
    struct SceneRequest {
        bool load;
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
    };

    void RunFrame(double seconds, bool measured);
    void RunSceneRequests();
    void RunSystems(FrameStage stage);
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunRoutines(bool endOfFrame);
    void RunInvokes();
    void RunDestroys();
    void Compact();

    void RegisterBehaviour(Behaviour& behaviour);
    void QueueStart(Behaviour& behaviour);
    void AddRoutine(RoutineTask& task);
    // A task stopped while its code runs is freed at the end of the frame instead.
    void KeepUntilFrameEnd(std::unique_ptr<RoutineTask> task);
    void ScheduleInvoke(Behaviour& target, std::string method, double delay, double interval);
    // An empty name cancels every call of the target.
    void CancelInvokes(const Behaviour& target, std::string_view method);
    bool IsInvoking(const Behaviour& target, std::string_view method) const;
    void ScheduleDestroy(Object& target, double delay);

    // The scene new root objects go to: the active one, or a fresh "Untitled" scene.
    Scene& SceneForNewObjects();
    Scene& PersistentScene();
    void UnloadNow(Scene& scene);

    static inline Application* current = nullptr;

    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistentScene;
    Ref<Scene> activeScene;
    std::vector<SceneRequest> sceneRequests;

    std::vector<FrameSystem> systems;
    int nextSystemId = 1;
    std::vector<Ref<Behaviour>> behaviours;
    std::vector<Ref<Behaviour>> startQueue;
    std::vector<Ref<RoutineTask>> routines;
    std::vector<std::unique_ptr<RoutineTask>> stoppedWhileRunning;
    std::vector<PendingInvoke> invokes;
    std::vector<PendingDestroy> destroys;
    bool inEndOfFramePass = false;
    bool quitRequested = false;
};

}  // namespace engine::core
