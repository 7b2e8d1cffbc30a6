#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::core {

class Application;
class AsyncOperation;
class Scene;

// Scene builders by name, and the scenes of the running Application. A builder fills a new scene
// with its objects; nothing in it wakes until the builder has returned.
class Scenes {
public:
    using Builder = std::function<void(Scene&)>;

    // Registering a name again replaces its builder.
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    // Builds the start-up scene at once and makes it the active scene. Null, with an error, for
    // an unknown name or one already loaded.
    static Scene* LoadStartup(std::string_view name);
    // Loads or unloads on a later frame, never inside the call; the operation completes then.
    // Null, with an error, for an unknown name, a scene already loaded (for a load) or not
    // loaded (for an unload), counting the requests still pending.
    static std::shared_ptr<AsyncOperation> LoadAdditive(std::string_view name);
    static std::shared_ptr<AsyncOperation> Unload(std::string_view name);

    static Scene* GetSceneByName(std::string_view name);
    // Where new root objects go.
    static Scene* GetActiveScene();
    // False, with an error, for a scene that is not loaded or is the kept-across-loads one.
    static bool SetActiveScene(Scene& scene);
    // The loaded scenes in load order, without the kept-across-loads one.
    static std::vector<Scene*> LoadedScenes();
    // The scene of the objects kept across scene loads; it is never unloaded.
    static Scene* PersistentScene();

private:
    friend class Application;

    static Application* RunningApplication(std::string_view action);
    static Scene& Build(Application& application, std::string_view name);
    // Whether name will be loaded once the pending requests have run.
    static bool WillBeLoaded(const Application& application, std::string_view name);
    static std::shared_ptr<AsyncOperation> Request(bool load, std::string_view name);
};

}  // namespace engine::core
