#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::framework {
class BaseComponent;
class ConfigComponent;
class DataNodeComponent;
class DebuggerComponent;
class EntityComponent;
class EventComponent;
class FrameworkComponent;
class FsmComponent;
class ObjectPoolComponent;
class ProcedureComponent;
}  // namespace engine::framework
namespace GameMain {
class AssetBundleManager;
class UIManager;
}  // namespace GameMain
class ConfigManager;
class HomeDecoration;
class LanguageDataComponent;
class NetManager;
class PlayerDataManager;
class PlayerSettingComponent;
class SceneComponent;
class SoundComponent;
class TimeComponent;

// The root object of the app, on an object of the start-up scene. On its first frame it looks up
// every service component once, in a fixed order, so the rest of the game reaches each through a
// static property here; then it raises InitEnd, which the loading procedure waits for. Every
// property reads null until that lookup, and after the run's entry object is destroyed.
class GameEntry : public engine::core::Behaviour {
public:
    GameEntry();
    ~GameEntry() override;

    // Framework components.
    static engine::framework::BaseComponent* Base();
    static engine::framework::ConfigComponent* Config();
    static engine::framework::DataNodeComponent* DataNode();
    static engine::framework::DebuggerComponent* Debugger();
    static engine::framework::EntityComponent* Entity();
    static engine::framework::EventComponent* Event();
    static engine::framework::FsmComponent* Fsm();
    static engine::framework::ObjectPoolComponent* ObjectPool();
    static engine::framework::ProcedureComponent* Procedure();
    static GameMain::AssetBundleManager* Resource();
    static ::SceneComponent* Scene();

    // Game components.
    static GameMain::UIManager* UIManager();
    static ::LanguageDataComponent* LanguageData();
    static ::PlayerSettingComponent* PlayerSettingComponent();
    static ::NetManager* NetManager();
    static ::ConfigManager* ConfigManager();
    static ::PlayerDataManager* PlayerDataManager();
    static ::TimeComponent* TimeComponent();
    static ::SoundComponent* SoundComponent();
    static HomeDecoration* HomeDecorationManager();

    // The run's entry object: found in the loaded scenes on the first read and again once the cached
    // one is destroyed; null when there is none.
    static GameEntry* Instance();
    // True once the start-up lookup has run, whether or not it found everything.
    static bool InitEnd() { return initEnd; }
    // The components the lookup did not find, by type name, in lookup order.
    static const std::vector<std::string>& MissingComponents() { return missing; }
    // Hides the start-up backdrop of the cached instance.
    static void LoadEnd();

    // The game-server client's switch; nothing sets it, so the client sends nothing.
    static inline bool LinkServer = false;

    // The start-up backdrop, set by the scene that builds the object.
    engine::core::Ref<engine::core::GameObject> loadBG;

    // The three lookups of the start-up, in their order.
    static void InitBuiltinComponents();
    static void InitCustomComponents();
    static void InitGameComponent();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void ClearProperties();

    static inline engine::core::Ref<GameEntry> instance;
    static inline bool initEnd = false;
    static inline std::vector<std::string> missing;
};
