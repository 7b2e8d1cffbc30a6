#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/framework/FrameworkComponent.h"

// Loads the play scene over the start-up scene and unloads it again. A request the engine refuses
// (an unknown scene, one already loaded or not loaded) is logged with the scene's name and its
// callback is told at once with no operation.
class SceneComponent : public engine::framework::FrameworkComponent {
public:
    // Null when the request failed.
    using CompleteAction = std::function<void(engine::core::AsyncOperation* operation)>;

    SceneComponent();
    ~SceneComponent() override;

    // Set when a load or an unload begins, cleared when a load completes.
    bool LoadingScene() const { return loadingScene; }
    // The callback of the last request.
    CompleteAction completeAction;

    // Loads the named scene additively; the callback gets the finished operation.
    void LoadScene(std::string_view sceneName, CompleteAction action);
    void OnSceneAsync(engine::core::AsyncOperation& operation);
    // Unloads the named scene; the callback gets the finished operation.
    void OnExitScene(std::string_view sceneName, CompleteAction action);

private:
    bool loadingScene = false;
    std::string loadingName;
};
