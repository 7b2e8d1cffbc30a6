/*
 * Takes the game from its start-up scene to the home through one coroutine. OnUpdate starts it
 * once the entry is ready and then watches loadingSuccess, which the routine sets as its last act;
 * the state change is therefore made from OnUpdate, not from inside the routine. Each stage either
 * moves on or calls Fail and ends the routine, which leaves loadingSuccess false. The stages build
 * on each other: sound, bundles and tables first, the game package once the bundles are in, then
 * the player data.
 */
#include "app/ProcedureLoading.h"

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

#include "app/AssetBundleManager.h"
#include "app/BaseUIView.h"
#include "app/Dbg.h"
#include "app/GameEntry.h"
#include "app/LoadingScreen.h"
#include "app/ProcedureMain.h"
#include "app/SoundComponent.h"
#include "app/TimeComponent.h"
#include "app/UIManager.h"
#include "data/ConfigManager.h"
#include "data/LanguageDataComponent.h"
#include "data/PlayerDataManager.h"
#include "data/XlsxInfo/Notification.h"
#include "data/XlsxJsonStructureLoader.h"
#include "engine/core/Log.h"
#include "engine/framework/FrameworkLog.h"
#include "engine/toolkit/Package.h"
#include "engine/tween/Tweens.h"
#include "platform/InAppPurchaseController.h"
#include "platform/NetManager.h"
#include "platform/NotificationManager.h"
#include "platform/PlatformController.h"

using engine::framework::ProcedureOwner;

namespace {

constexpr const char* GamePackageName = "GamePackage";
// The loading screen's bar and its title text.
constexpr const char* ProgressChild = "Progress";
constexpr const char* TitleChild = "title";

// A service that went away after the start-up lookup fails the step that needs it.
template <class T>
T& Require(T* service, const char* name) {
    // RunStep turns this throw into a failure cause, so Require belongs inside a step's work.
    if (service == nullptr) throw std::runtime_error(std::string("the ") + name + " is gone");
    return *service;
}

// Runs one step of the sequence; what it throws is its failure.
bool RunStep(const char* name, const std::function<void()>& work, std::string& cause) {
    // cause is written only on failure. Catching here lets the coroutine end through Fail rather
    // than by an escaping exception.
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        cause = std::string(name) + " threw: " + error.what();
    } catch (...) {
        cause = std::string(name) + " threw an unknown exception";
    }
    return false;
}

LoadingScreen* ShowingLoadingScreen() {
    GameMain::UIManager* manager = GameEntry::UIManager();
    if (manager == nullptr) return nullptr;
    // The cast also gives null for a null view, so callers have one test to make.
    return dynamic_cast<LoadingScreen*>(manager->GetShowingUI(LoadingScreen::ClassName));
}

}  // namespace

void ProcedureLoading::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    // The host bridge becomes the notification helper before anything is scheduled.
    PlatformController::Init();
    // The language is picked before InitNotification, which localises each title and text as it
    // schedules them.
    if (auto* language = GameEntry::LanguageData()) language->SetLanguage();
    InitNotification();
    if (auto* manager = GameEntry::UIManager()) manager->OpenUI(LoadingScreen::ClassName);
    loadingSuccess = false;
    startLoading = false;
}

void ProcedureLoading::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (!GameEntry::InitEnd()) return;
    if (!startLoading) {
        // Set before the start and not cleared on failure, so a failed sequence is not started
        // again on the next update.
        startLoading = true;
        if (GameEntry* entry = GameEntry::Instance())
            entry->StartRoutine(LoadingIenumrator());
        else
            Fail("there is no entry object to run the loading on");
    }
    if (loadingSuccess) {
        GameEntry::LoadEnd();
        ChangeState<ProcedureMain>(procedureOwner);
    }
}

void ProcedureLoading::OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) {
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
    if (LoadingScreen* screen = ShowingLoadingScreen()) screen->LateClose();
}

void ProcedureLoading::InitNotification() {
    engine::framework::FrameworkLog::Debug("ProcedureLoading InitNotification ");
    std::string error;
    const auto rows = XlsxJsonStructureLoader::Load<XlsxInfo::Notification>(error);
    // A table that does not load costs only the notifications; the loading sequence still runs.
    if (!rows) {
        Dbg::LogError("ProcedureLoading: no notifications are scheduled: " + error);
        return;
    }
    const LanguageDataComponent* language = GameEntry::LanguageData();
    const auto localise = [language](const std::string& key) {
        // Without the language component the key itself serves as the text.
        return language != nullptr ? language->GetLocalization(key) : key;
    };
    for (const XlsxInfo::Notification& row : *rows)
        NotificationManager::AddNotification(row.Id, localise(row.TitleKey), localise(row.ContentKey), row.Hour,
                                             row.Minute, row.Second, row.TimeType, row.Loop, row.LoopInterval);
}

// The bar is set at once; the pause happens only when the caller awaits the returned value.
engine::core::WaitSeconds ProcedureLoading::UpgradeLoadingProgress(int val) {
    ShowProgress(val);
    return engine::core::WaitSeconds(ProgressWait);
}

void ProcedureLoading::ShowProgress(int val) {
    // Stored even when no loading screen is showing, so Progress() still tells how far the
    // sequence came.
    progress = val;
    if (LoadingScreen* screen = ShowingLoadingScreen()) screen->SetProgress(val);
}

// Integer division rounds down: 3 of 8 bundles give 20 + 60 / 8 = 27, and all 8 give 40. A total
// of zero or less gives 20 and avoids a division by zero.
int ProcedureLoading::PollProgress(int loaded, int total) { return total > 0 ? 20 + 20 * loaded / total : 20; }

// The fixed pauses add up to six times ProgressWait, 1.8 seconds, plus PollWait for each round of
// the bundle loop. Each early co_return follows a Fail.
engine::core::Routine ProcedureLoading::LoadingIenumrator() {
    std::string cause;
    if (!GameEntry::MissingComponents().empty()) {
        std::string names;
        for (const std::string& name : GameEntry::MissingComponents()) names += (names.empty() ? "" : ", ") + name;
        Fail("the start-up scene lacks " + names);
        co_return;
    }
    GameMain::AssetBundleManager* bundles = nullptr;
    std::optional<std::string> tableError;
    // bundles and tableError are filled through the reference capture, and the polling loop uses
    // bundles again. A table error comes back as text rather than as an exception, so it is tested
    // separately.
    if (!RunStep("the sound, bundle and table start", [&] {
            Require(GameEntry::SoundComponent(), "SoundComponent").Init();
            bundles = &Require(GameEntry::Resource(), "AssetBundleManager");
            bundles->Load();
            tableError = Require(GameEntry::ConfigManager(), "ConfigManager").LoadAllConfig();
        }, cause)) {
        Fail(cause);
        co_return;
    }
    if (tableError) {
        Fail("a configuration table did not load: " + *tableError);
        co_return;
    }
    co_await UpgradeLoadingProgress(20);

    while (!bundles->IsInited()) {
        // Tested on every round, so that a failed load ends the wait for IsInited.
        if (bundles->HasLoadFailed()) {
            Fail("only " + std::to_string(bundles->allBundleDic().size()) + " of " +
                 std::to_string(GameMain::AssetBundleManager::BundleCount) + " asset bundles loaded");
            co_return;
        }
        ShowProgress(PollProgress(static_cast<int>(bundles->allBundleDic().size()),
                                  GameMain::AssetBundleManager::BundleCount));
        co_await engine::core::WaitSeconds(PollWait);
    }
    co_await UpgradeLoadingProgress(40);

    if (!RunStep("the game package", [] { Require(GameEntry::UIManager(), "UIManager").LoadABPackage(); }, cause)) {
        Fail(cause);
        co_return;
    }
    // LoadABPackage returning without a throw is not enough: the package must also be found by
    // name.
    if (engine::toolkit::Package::GetByName(GamePackageName) == nullptr) {
        Fail(std::string("the UI package ") + GamePackageName + " was not added");
        co_return;
    }
    co_await engine::core::WaitSeconds(ProgressWait);
    co_await UpgradeLoadingProgress(60);

    if (!RunStep("the player data", [] {
            Require(GameEntry::PlayerDataManager(), "PlayerDataManager").InitPlayerData();
            ::TimeComponent& clock = Require(GameEntry::TimeComponent(), "TimeComponent");
            // The day check runs as its own routine on the clock, after InitPlayerData, and is not
            // awaited here.
            clock.StartRoutine(clock.CheckDay());
            InAppPurchaseController::Init();
        }, cause)) {
        Fail(cause);
        co_return;
    }
    co_await UpgradeLoadingProgress(90);
    co_await UpgradeLoadingProgress(100);
    loadingSuccess = true;
}

void ProcedureLoading::SyncTime() {
    getTime = false;
    engine::core::Log::Info("start Sync Time ");
    ::NetManager* net = GameEntry::NetManager();
    if (net == nullptr) return;
    // The client replies only for a server that answered with 200.
    net->GetUnixTime([this](HttpTask&) { getTime = true; }, [this] { OnGetTimeFaile(); });
}

void ProcedureLoading::Fail(const std::string& cause) {
    // The flag and the log come first, so the failure is recorded even when a lookup below gives
    // null and ends the method early.
    loadingFailed = true;
    Dbg::LogError("Loading failed: " + cause);
    GameMain::UIManager* manager = GameEntry::UIManager();
    GameMain::BaseUIView* view = manager != nullptr ? manager->GetShowingUI(LoadingScreen::ClassName) : nullptr;
    engine::toolkit::Component* root = view != nullptr ? view->GetRootGcom() : nullptr;
    auto* bar = root != nullptr ? dynamic_cast<engine::toolkit::Component*>(root->GetChild(ProgressChild)) : nullptr;
    if (bar == nullptr) return;
    // The bar stops where it stands.
    engine::tween::Tweens::Kill(*bar);
    engine::toolkit::Element* title = bar->GetChild(TitleChild);
    if (title == nullptr) return;
    const LanguageDataComponent* language = GameEntry::LanguageData();
    title->SetText(language != nullptr ? language->GetLocalization(FailedKey) : FailedKey);
}
