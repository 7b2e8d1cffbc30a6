/*
 * Passes scene requests to the engine and reports each outcome through a callback. Both requests
 * store the callback and raise the loading flag before asking, because a refusal comes back at
 * once as null and is answered on the spot. An accepted request is answered when its operation
 * completes.
 */
#include "app/SceneComponent.h"

#include <utility>

#include "app/Dbg.h"
#include "engine/core/Scenes.h"

using engine::core::AsyncOperation;
using engine::core::Scenes;

SceneComponent::SceneComponent() = default;

SceneComponent::~SceneComponent() = default;

void SceneComponent::LoadScene(std::string_view sceneName, CompleteAction action) {
    completeAction = std::move(action);
    loadingScene = true;
    loadingName = std::string(sceneName);
    std::shared_ptr<AsyncOperation> operation = Scenes::LoadAdditive(sceneName);
    if (!operation) {
        Dbg::LogError("SceneComponent: the scene " + loadingName + " could not be loaded");
        loadingScene = false;
        if (completeAction) completeAction(nullptr);
        return;
    }
    operation->AddCompletedCallback([this](AsyncOperation& done) { OnSceneAsync(done); });
}

void SceneComponent::OnSceneAsync(AsyncOperation& operation) {
    // Runs before the flag drops, so the callback still sees LoadingScene() as true.
    if (completeAction) completeAction(&operation);
    loadingScene = false;
}

void SceneComponent::OnExitScene(std::string_view sceneName, CompleteAction action) {
    completeAction = std::move(action);
    loadingScene = true;
    const std::string name(sceneName);
    std::shared_ptr<AsyncOperation> operation = Scenes::Unload(sceneName);
    if (!operation) {
        Dbg::LogError("SceneComponent: the scene " + name + " could not be unloaded");
        if (completeAction) completeAction(nullptr);
        return;
    }
    // The lambda holds its own copy, so a later request that replaces completeAction can't change
    // who hears of this unload.
    operation->AddCompletedCallback([callback = completeAction](AsyncOperation& done) {
        if (callback) callback(&done);
    });
}
