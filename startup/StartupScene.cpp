/*
 * Splits the start-up into two steps: Install puts the global bindings in place and registers a
 * builder, and Build makes the objects when the scene is loaded. Both use the same preference
 * store, bound to PrefsData and passed to PlayerSettingComponent. Uninstall takes out the player
 * data screens, the platform services and the preference binding, in the reverse of the order they
 * went in.
 */
#include "startup/StartupScene.h"

#include <memory>
#include <string>
#include <utility>

#include "app/AssetBundleManager.h"
#include "app/GameEntry.h"
#include "app/GamePlatformServices.h"
#include "app/ProcedureGame.h"
#include "app/ProcedureLoading.h"
#include "app/ProcedureMain.h"
#include "app/SceneComponent.h"
#include "app/SoundComponent.h"
#include "app/TimeComponent.h"
#include "app/UIManager.h"
#include "data/ConfigManager.h"
#include "data/LanguageDataComponent.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerDataScreens.h"
#include "data/PlayerSettingComponent.h"
#include "data/PlayerSettingTimeDay.h"
#include "data/PrefsData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/framework/BaseComponent.h"
#include "engine/framework/ConfigComponent.h"
#include "engine/framework/DataNodeComponent.h"
#include "engine/framework/DebuggerComponent.h"
#include "engine/framework/EntityComponent.h"
#include "engine/framework/EventComponent.h"
#include "engine/framework/FsmComponent.h"
#include "engine/framework/ObjectPoolComponent.h"
#include "engine/framework/ProcedureComponent.h"
#include "meta/HomeDecorationManager.h"
#include "meta/MetaScreens.h"
#include "platform/GameServices.h"
#include "platform/NetManager.h"
#include "play/VellomarScene.h"
#include "startup/HomePlayerDataScreens.h"
#include "startup/StartupBackdrop.h"

namespace startup {

using engine::core::GameObject;

namespace {

// Gives each service a game object of its own and returns the component, so Build can go on to
// configure it. Forwarding keeps the store a reference on its way to the constructor.
template <class T, class... Args>
T& Service(const std::string& name, Args&&... args) {
    return GameObject::Create(name).AddComponent<T>(std::forward<Args>(args)...);
}

void Build(engine::store::PreferenceStore& store) {
    GameObject& backdrop = GameObject::Create("StartupBackground");
    backdrop.AddComponent<StartupBackdrop>();

    Service<engine::framework::BaseComponent>("Base");
    Service<engine::framework::ConfigComponent>("Config");
    Service<engine::framework::DataNodeComponent>("DataNode");
    Service<engine::framework::DebuggerComponent>("Debugger");
    Service<engine::framework::EntityComponent>("Entity");
    Service<engine::framework::EventComponent>("Event");
    Service<engine::framework::FsmComponent>("Fsm");
    Service<engine::framework::ObjectPoolComponent>("ObjectPool");
    auto& procedures = Service<engine::framework::ProcedureComponent>("Procedure");
    procedures.AddProcedure(std::make_unique<ProcedureLoading>());
    procedures.AddProcedure(std::make_unique<ProcedureMain>());
    procedures.AddProcedure(std::make_unique<ProcedureGame>());
    // Names ProcedureLoading by type, after the instance of that type has been added above.
    procedures.SetEntrance<ProcedureLoading>();
    Service<GameMain::AssetBundleManager>("Resource");
    Service<SceneComponent>("Scene");

    // The reference is kept because the clock's day store below is built over this same component.
    auto& settings = Service<PlayerSettingComponent>("PlayerSetting", store);
    Service<GameMain::UIManager>("UIManager");
    Service<LanguageDataComponent>("LanguageData");
    Service<ConfigManager>("ConfigManager");
    Service<NetManager>("NetManager");
    Service<PlayerDataManager>("PlayerDataManager");
    auto& clock = Service<TimeComponent>("TimeComponent");
    clock.InstallTimeDayStore(std::make_unique<PlayerSettingTimeDay>(settings));
    clock.InstallCrossDayListener(PlayerDataManager::CreateCrossDayListener());
    Service<SoundComponent>("SoundComponent");
    Service<HomeDecorationManager>("HomeDecorationManager");

    // The entry comes last, when the service objects above exist. loadBG is set only once
    // AddComponent has returned, so code that runs during the add doesn't see it yet.
    GameObject::Create("GameEntry").AddComponent<GameEntry>().loadBG = engine::core::Ref<GameObject>(backdrop);
}

}  // namespace

void StartupScene::Install(engine::store::PreferenceStore& store) {
    PrefsData::Bind(store);
    GameServices::Install(std::make_unique<GamePlatformServices>());
    PlayerDataScreens::Install(std::make_unique<HomePlayerDataScreens>());
    MetaScreens::Register();
    VellomarScene::Register();
    // Nothing is built here: the lambda holds the store by reference and uses it each time the
    // scene is built.
    engine::core::Scenes::Register(Name, [&store](engine::core::Scene&) { Build(store); });
}

void StartupScene::Uninstall() {
    PlayerDataScreens::Uninstall();
    GameServices::Install(nullptr);
    PrefsData::Unbind();
}

}  // namespace startup
