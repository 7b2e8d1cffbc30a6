/*
 * Keeps named builders and turns them into scenes owned by the running Application. The start-up
 * scene is built inside the call, while other loads and unloads are checked, queued as requests
 * and answered with an operation to wait on. Both ways judge a name through WillBeLoaded, which
 * counts the queue as well as the scenes present. Without a running Application, requests and
 * changes log an error, while plain lookups quietly return nothing.
 */
#include "engine/core/Scenes.h"

#include <exception>
#include <map>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine::core {

namespace {

// Created on first use, so registering from a static initialiser in another source file works. The
// transparent comparison lets a string_view be looked up without making a string.
std::map<std::string, Scenes::Builder, std::less<>>& Builders() {
    static std::map<std::string, Scenes::Builder, std::less<>> builders;
    return builders;
}

}  // namespace

void Scenes::Register(std::string name, Builder builder) {
    if (!builder) {
        Log::Error("Scene '" + name + "' not registered: the builder is empty");
        return;
    }
    Builders()[std::move(name)] = std::move(builder);
}

bool Scenes::IsRegistered(std::string_view name) { return Builders().find(name) != Builders().end(); }

Application* Scenes::RunningApplication(std::string_view action) {
    Application* application = Application::Current();
    if (!application) Log::Error(std::string(action) + ": there is no running Application");
    return application;
}

Scene& Scenes::Build(Application& application, std::string_view name) {
    auto owned = std::make_unique<Scene>(Scene::CreateKey{}, std::string(name));
    Scene& scene = *owned;
    // Added before the builder runs, so the builder can already find its own scene by name.
    application.scenes.push_back(std::move(owned));
    // The new scene is active only while its builder runs, so that root objects made there land in
    // it.
    Ref<Scene> previousActive = application.activeScene;
    application.activeScene = scene;
    scene.building = true;
    auto found = Builders().find(name);
    // A copy: the builder may register scenes itself.
    Builder builder = found != Builders().end() ? found->second : Builder();
    try {
        if (builder) builder(scene);
    } catch (const std::exception& error) {
        // A failed builder does not undo the scene: it stays loaded with whatever objects were
        // made before the exception.
        Log::Error("Scene '" + std::string(name) + "' builder failed: " + error.what());
    } catch (...) {
        Log::Error("Scene '" + std::string(name) + "' builder failed: unknown exception");
    }
    scene.building = false;
    // Goes back to the former active scene; when there was none, or it has since been destroyed,
    // the new scene stays active.
    application.activeScene = previousActive ? previousActive : Ref<Scene>(scene);
    // Waking objects runs game code that may add or destroy roots, so the loop walks its own list
    // of Refs and skips those that have died. Roots added meanwhile are not in this list.
    std::vector<Ref<GameObject>> roots;
    for (const auto& root : scene.roots) roots.emplace_back(*root);
    for (const Ref<GameObject>& root : roots)
        if (GameObject* live = root.Get()) live->RefreshActivation();
    return scene;
}

Scene* Scenes::LoadStartup(std::string_view name) {
    Application* application = RunningApplication("LoadStartup");
    if (!application) return nullptr;
    if (!IsRegistered(name)) {
        Log::Error("Start-up scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    if (WillBeLoaded(*application, name)) {
        Log::Error("Start-up scene '" + std::string(name) + "' is already loaded");
        return nullptr;
    }
    Scene& scene = Build(*application, name);
    // Build has put the former active scene back, so the start-up scene is made active again here.
    application->activeScene = scene;
    return &scene;
}

bool Scenes::WillBeLoaded(const Application& application, std::string_view name) {
    bool loaded = false;
    for (const auto& scene : application.scenes)
        if (scene->name() == name && scene->isLoaded()) loaded = true;
    // Requests are read in queue order and the last one for the name decides. A loaded scene with
    // a pending unload gives false, so a new load is accepted and a second unload is refused.
    for (const auto& request : application.sceneRequests)
        if (request.name == name) loaded = request.load;
    return loaded;
}

std::shared_ptr<AsyncOperation> Scenes::Request(bool load, std::string_view name) {
    std::string what = load ? "LoadAdditive" : "Unload";
    Application* application = RunningApplication(what);
    if (!application) return nullptr;
    if (load && !IsRegistered(name)) {
        Log::Error(what + ": scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    // One comparison serves both directions: a load is refused when the name will be loaded, an
    // unload when it will not.
    if (WillBeLoaded(*application, name) == load) {
        Log::Error(what + ": scene '" + std::string(name) + (load ? "' is already loaded" : "' is not loaded"));
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    // The queue and the caller share the operation, so it survives a caller that drops its
    // pointer.
    application->sceneRequests.push_back({load, std::string(name), operation});
    return operation;
}

std::shared_ptr<AsyncOperation> Scenes::LoadAdditive(std::string_view name) { return Request(true, name); }

std::shared_ptr<AsyncOperation> Scenes::Unload(std::string_view name) { return Request(false, name); }

Scene* Scenes::GetSceneByName(std::string_view name) {
    Application* application = Application::Current();
    if (!application) return nullptr;
    for (const auto& scene : application->scenes)
        if (scene->name() == name && scene->isLoaded()) return scene.get();
    return nullptr;
}

Scene* Scenes::GetActiveScene() {
    Application* application = Application::Current();
    return application ? application->activeScene.Get() : nullptr;
}

bool Scenes::SetActiveScene(Scene& scene) {
    Application* application = RunningApplication("SetActiveScene");
    if (!application) return false;
    // Matched by address, not by name, so only a scene held in the Application's list is accepted.
    for (const auto& loaded : application->scenes) {
        if (loaded.get() == &scene && scene.isLoaded()) {
            application->activeScene = scene;
            return true;
        }
    }
    Log::Error("SetActiveScene: scene '" + scene.name() + "' is not a loaded scene");
    return false;
}

std::vector<Scene*> Scenes::LoadedScenes() {
    // The pointers do not own the scenes and must not be kept past an unload.
    std::vector<Scene*> loaded;
    if (Application* application = Application::Current())
        for (const auto& scene : application->scenes)
            if (scene->isLoaded()) loaded.push_back(scene.get());
    return loaded;
}

Scene* Scenes::PersistentScene() {
    Application* application = RunningApplication("PersistentScene");
    return application ? &application->PersistentScene() : nullptr;
}

}  // namespace engine::core
