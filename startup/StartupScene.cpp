#include "startup/StartupScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "startup/StartupBackdrop.h"

namespace startup {

void StartupScene::Register() {
    engine::core::Scenes::Register(Name, [](engine::core::Scene&) {
        engine::core::GameObject::Create("StartupBackground").AddComponent<StartupBackdrop>();
    });
}

}  // namespace startup
