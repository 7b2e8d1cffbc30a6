/*
 * Keeps one weak reference per service component in a static table indexed by Slot. Start fills
 * the table through three lookup passes, and each static getter reads its own slot back, cast to
 * the concrete type. The table, the cached entry object, the missing list and the ready flag are
 * static and outlive any one entry object, so OnDestroy has to empty them. Start raises the ready
 * flag last, so code that waits for it finds the slots already filled.
 */
#include "app/GameEntry.h"

#include <array>
#include <string_view>

#include "app/AssetBundleManager.h"
#include "app/HomeDecoration.h"
#include "app/SceneComponent.h"
#include "app/SoundComponent.h"
#include "app/TimeComponent.h"
#include "app/UIManager.h"
#include "data/ConfigManager.h"
#include "data/LanguageDataComponent.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerSettingComponent.h"
#include "engine/core/Log.h"
#include "engine/framework/BaseComponent.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/framework/ConfigComponent.h"
#include "engine/framework/DataNodeComponent.h"
#include "engine/framework/DebuggerComponent.h"
#include "engine/framework/EntityComponent.h"
#include "engine/framework/EventComponent.h"
#include "engine/framework/FrameworkLog.h"
#include "engine/framework/FsmComponent.h"
#include "engine/framework/ObjectPoolComponent.h"
#include "engine/framework/ProcedureComponent.h"
#include "engine/input/Input.h"
#include "platform/NetManager.h"

using engine::framework::ComponentRegistry;
using engine::framework::FrameworkComponent;
using engine::framework::FrameworkLog;

namespace {

// Each value is an index into the slot table, and SlotCount sizes it, so it must stay last. The
// numbering does not set the lookup order: ConfigManager is looked up before NetManager although
// its slot comes after. A new component needs a value here, a Lookup call and a getter.
enum Slot {
    BaseSlot,
    ConfigSlot,
    DataNodeSlot,
    DebuggerSlot,
    EntitySlot,
    EventSlot,
    FsmSlot,
    ObjectPoolSlot,
    ProcedureSlot,
    ResourceSlot,
    SceneSlot,
    UIManagerSlot,
    LanguageDataSlot,
    PlayerSettingSlot,
    NetManagerSlot,
    ConfigManagerSlot,
    PlayerDataManagerSlot,
    TimeComponentSlot,
    SoundComponentSlot,
    HomeDecorationSlot,
    SlotCount
};

// Weak, so a property of a run that has ended reads null rather than dangling.
std::array<engine::core::Ref<FrameworkComponent>, SlotCount>& Slots() {
    // Built on the first call, so a getter used early, even during static initialization, finds a
    // constructed table of empty references.
    static std::array<engine::core::Ref<FrameworkComponent>, SlotCount> slots;
    return slots;
}

// The table holds base pointers, so the cast restores the type the getter promises. A dynamic_cast
// of null is null, so an empty slot, a destroyed component and an object of another type all read
// as null, and callers need just one check.
template <class T>
T* Read(Slot slot) {
    return dynamic_cast<T*>(Slots()[slot].Get());
}

// Runs from Awake and again from InitGameComponent, so an input that becomes current only between
// the two still gets the setting. With no current input it does nothing.
void MultiTouchOff() {
    if (auto* input = engine::input::Input::Current()) input->SetMultiTouchEnabled(false);
}

}  // namespace

// A lookup that misses is an error naming the component; start-up goes on without it.
template <class T>
static void Lookup(Slot slot, std::string_view name, std::vector<std::string>& missing) {
    // Stored as the common base so that one array can hold components of every kind.
    auto* found = dynamic_cast<FrameworkComponent*>(ComponentRegistry::GetComponent<T>());
    // Written even when the lookup missed, so that a repeated lookup replaces an older reference
    // with null instead of leaving it in place.
    Slots()[slot] = engine::core::Ref<FrameworkComponent>(found);
    if (found) return;
    engine::core::Log::Error("GameEntry: the start-up scene has no " + std::string(name));
    // Names are only appended here. The list is emptied by Start and ClearProperties, so running
    // one of the public Init functions a second time can list the same name twice.
    missing.emplace_back(name);
}

GameEntry::GameEntry() = default;

GameEntry::~GameEntry() = default;

engine::framework::BaseComponent* GameEntry::Base() { return Read<engine::framework::BaseComponent>(BaseSlot); }
engine::framework::ConfigComponent* GameEntry::Config() {
    return Read<engine::framework::ConfigComponent>(ConfigSlot);
}
engine::framework::DataNodeComponent* GameEntry::DataNode() {
    return Read<engine::framework::DataNodeComponent>(DataNodeSlot);
}
engine::framework::DebuggerComponent* GameEntry::Debugger() {
    return Read<engine::framework::DebuggerComponent>(DebuggerSlot);
}
engine::framework::EntityComponent* GameEntry::Entity() {
    return Read<engine::framework::EntityComponent>(EntitySlot);
}
engine::framework::EventComponent* GameEntry::Event() { return Read<engine::framework::EventComponent>(EventSlot); }
engine::framework::FsmComponent* GameEntry::Fsm() { return Read<engine::framework::FsmComponent>(FsmSlot); }
engine::framework::ObjectPoolComponent* GameEntry::ObjectPool() {
    return Read<engine::framework::ObjectPoolComponent>(ObjectPoolSlot);
}
engine::framework::ProcedureComponent* GameEntry::Procedure() {
    return Read<engine::framework::ProcedureComponent>(ProcedureSlot);
}
GameMain::AssetBundleManager* GameEntry::Resource() { return Read<GameMain::AssetBundleManager>(ResourceSlot); }
SceneComponent* GameEntry::Scene() { return Read<::SceneComponent>(SceneSlot); }
GameMain::UIManager* GameEntry::UIManager() { return Read<GameMain::UIManager>(UIManagerSlot); }
LanguageDataComponent* GameEntry::LanguageData() { return Read<::LanguageDataComponent>(LanguageDataSlot); }
// Inside this body the bare name would mean the static method itself, so the leading :: is what
// selects the class. The same holds for the other getters named after their type.
PlayerSettingComponent* GameEntry::PlayerSettingComponent() {
    return Read<::PlayerSettingComponent>(PlayerSettingSlot);
}
NetManager* GameEntry::NetManager() { return Read<::NetManager>(NetManagerSlot); }
ConfigManager* GameEntry::ConfigManager() { return Read<::ConfigManager>(ConfigManagerSlot); }
PlayerDataManager* GameEntry::PlayerDataManager() { return Read<::PlayerDataManager>(PlayerDataManagerSlot); }
TimeComponent* GameEntry::TimeComponent() { return Read<::TimeComponent>(TimeComponentSlot); }
SoundComponent* GameEntry::SoundComponent() { return Read<::SoundComponent>(SoundComponentSlot); }
HomeDecoration* GameEntry::HomeDecorationManager() { return Read<HomeDecoration>(HomeDecorationSlot); }

// A search that finds nothing leaves the cache empty, so the next call searches again.
GameEntry* GameEntry::Instance() {
    if (!instance) instance = engine::core::Ref<GameEntry>(engine::core::GameObject::FindObjectOfType<GameEntry>(true));
    return instance.Get();
}

// Goes through Instance, so the call may itself search for the entry object. A backdrop that was
// not set or is already destroyed is skipped silently.
void GameEntry::LoadEnd() {
    GameEntry* entry = Instance();
    if (entry == nullptr) {
        engine::core::Log::Error("GameEntry.LoadEnd: there is no entry object");
        return;
    }
    if (auto* backdrop = entry->loadBG.Get()) backdrop->SetActive(false);
}

void GameEntry::InitBuiltinComponents() {
    Lookup<engine::framework::BaseComponent>(BaseSlot, "BaseComponent", missing);
    Lookup<engine::framework::ConfigComponent>(ConfigSlot, "ConfigComponent", missing);
    Lookup<engine::framework::DataNodeComponent>(DataNodeSlot, "DataNodeComponent", missing);
    Lookup<engine::framework::DebuggerComponent>(DebuggerSlot, "DebuggerComponent", missing);
    Lookup<engine::framework::EntityComponent>(EntitySlot, "EntityComponent", missing);
    Lookup<engine::framework::EventComponent>(EventSlot, "EventComponent", missing);
    Lookup<engine::framework::FsmComponent>(FsmSlot, "FsmComponent", missing);
    Lookup<engine::framework::ObjectPoolComponent>(ObjectPoolSlot, "ObjectPoolComponent", missing);
    Lookup<engine::framework::ProcedureComponent>(ProcedureSlot, "ProcedureComponent", missing);
    Lookup<GameMain::AssetBundleManager>(ResourceSlot, "AssetBundleManager", missing);
    Lookup<::SceneComponent>(SceneSlot, "SceneComponent", missing);
}

// The line after each lookup is logged whether or not the component was found, so it shows how far
// start-up got, not that the lookup succeeded.
void GameEntry::InitCustomComponents() {
    FrameworkLog::Info("GameEntry InitCustomComponents");
    Lookup<::PlayerSettingComponent>(PlayerSettingSlot, "PlayerSettingComponent", missing);
    FrameworkLog::Info("GameEntry InitCustomComponents PlayerSettingComponent");
    Lookup<GameMain::UIManager>(UIManagerSlot, "UIManager", missing);
    FrameworkLog::Info("GameEntry InitCustomComponents UIManager");
    Lookup<::LanguageDataComponent>(LanguageDataSlot, "LanguageDataComponent", missing);
    FrameworkLog::Info("GameEntry InitCustomComponents LanguageDataComponent");
    Lookup<::ConfigManager>(ConfigManagerSlot, "ConfigManager", missing);
    FrameworkLog::Info("GameEntry InitCustomComponents ConfigManager");
    Lookup<::NetManager>(NetManagerSlot, "NetManager", missing);
    FrameworkLog::Info("GameEntry InitCustomComponents NetManager");
    Lookup<::PlayerDataManager>(PlayerDataManagerSlot, "PlayerDataManager", missing);
    FrameworkLog::Info("GameEntry InitCustomComponents PlayerDataManager");
    Lookup<::TimeComponent>(TimeComponentSlot, "TimeComponent", missing);
    FrameworkLog::Info("GameEntry InitCustomComponents TimeComponent");
    Lookup<::SoundComponent>(SoundComponentSlot, "SoundComponent", missing);
    FrameworkLog::Info("GameEntry InitCustomComponents SoundComponent");
}

void GameEntry::InitGameComponent() {
    MultiTouchOff();
    Lookup<HomeDecoration>(HomeDecorationSlot, "HomeDecorationManager", missing);
}

void GameEntry::Awake() { MultiTouchOff(); }

// The missing list is static, so it is cleared before the passes that append to it.
void GameEntry::Start() {
    missing.clear();
    InitBuiltinComponents();
    InitCustomComponents();
    InitGameComponent();
    // Must follow all three passes, and is set even after misses: with only SoundComponent absent,
    // the list holds that one name and the flag is still true.
    initEnd = true;
}

// Start never fills the cached instance, so it is empty if nobody called Instance, and the cleanup
// must run then too. An entry destroyed while a different live one is cached leaves the shared
// state alone.
void GameEntry::OnDestroy() {
    // The run is over: a later run in this process starts from nothing.
    if (instance.Get() == this || !instance) ClearProperties();
}

// Drops the references only; the components themselves are not destroyed here.
void GameEntry::ClearProperties() {
    for (auto& slot : Slots()) slot.Reset();
    instance.Reset();
    initEnd = false;
    missing.clear();
}
