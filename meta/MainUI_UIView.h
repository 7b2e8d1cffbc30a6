#pragma once

#include <any>
#include <climits>
#include <map>
#include <vector>

#include "app/BaseUIView.h"
#include "app/MainScreen.h"
#include "data/XlsxInfo/DailyConfig.h"
#include "data/XlsxInfo/JourneyConfig.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/tween/Tween.h"

namespace engine::framework {
class GameEventArgs;
}
namespace engine::toolkit {
class Element;
}
namespace GamePackage {
class UI_ActivityButton;
class UI_CoinClipCom;
class UI_DailyItemBtn;
class UI_FurnitureCoins;
class UI_GoldFlyCom;
class UI_MainEffectCom;
class UI_MainUI;
class UI_PropEffectCom;
class UI_TaskRewardCom;
}  // namespace GamePackage

namespace GameMain {

// The home hub between levels on the root UI_MainUI: the currency bar, the level button, the timed
// chest, the piggy bank, the remove-adverts and settings buttons, and four pages on the root's
// m_pageController (0 the place page, 1 the main page, 2 the daily calendar, 3 the collections).
// One view lives for the run; its root is rebuilt at each open.
class MainUI_UIView final : public BaseUIView, public MainScreen {
public:
    static constexpr int PlacePage = 0;
    static constexpr int MainPage = 1;
    static constexpr int DailyPage = 2;
    static constexpr int CollectionPage = 3;
    // The furniture-coin balance from which the place button glows instead of the level buttons.
    static constexpr int ShineFurnitureCoins = 5;
    static constexpr float ChestBarSeconds = 0.3f;

    static void Register();

    engine::core::Ref<GamePackage::UI_MainUI> mainUI;
    int PlayerLevel = 0;
    int curScrollIdx = INT_MIN;
    int curMonth = 0;
    int curYear = 0;
    // A daily table id; 0 none.
    int curSlectDay = 0;
    int emptyDay = 0;
    XlsxInfo::DailyConfig monthFirDay;
    engine::core::DateTime today;
    std::map<int, engine::core::Ref<GamePackage::UI_DailyItemBtn>> monthItems;
    // -1 each while no month box can be opened.
    int awardYear = -1;
    int awardMonth = -1;
    int awardIdx = -1;
    std::map<int, std::vector<XlsxInfo::JourneyConfig>> journeyGroups;
    std::map<int, std::vector<int>> tileGroups;
    std::vector<int> curTiles;
    engine::core::Ref<GamePackage::UI_ActivityButton> activityCom;
    engine::core::Ref<GamePackage::UI_MainEffectCom> mainEffectCom;
    std::vector<engine::core::Ref<GamePackage::UI_CoinClipCom>> coinClipComs;
    std::vector<engine::core::Ref<GamePackage::UI_FurnitureCoins>> furnitureCoins;
    std::vector<engine::core::Ref<GamePackage::UI_PropEffectCom>> propEffectComs;
    std::vector<engine::core::Ref<engine::core::GameObject>> exploreEffect;
    engine::core::Ref<GamePackage::UI_GoldFlyCom> blockIcon;
    engine::core::Ref<GamePackage::UI_TaskRewardCom> rewardIcon;

    MainUI_UIView();
    ~MainUI_UIView() override;

    // Texts of the main and collection pages.
    void OnLanguage() override;
    // Wires the screen; runs at every open, also over a screen that shows (handlers are replaced,
    // never doubled).
    void Awake(const std::any& pramData) override;
    // Subscriptions and the refresh; only when the screen was not showing.
    void OnEnable() override;
    void OnDisable() override;
    void UpdateBySecond() override;

    // After a level that left gains to show: the bar without them and the page to show them on.
    void ReadyForShow() override;
    // The decoration page when its guide is due, else the main page; then the guide, if due.
    void CheckGuide() override;
    // The gains of the last level fly into the bar, the level button and the chest button. Reads the
    // chest's pending blocks now: the chest banks them right after this call.
    void ShowGetEffect() override;
    // A purchase's coins and props fly into the bar.
    void ShowInAppPurchaseEffect() override;
    // The open-box window has opened over the screen.
    void OnOpenBoxEffectStart();
    // The claimed box is paid: the next box's reward flies into the chest button.
    void OnNewMainChestAwardEffect();
    // Arrivals: a flash on the bar's coins, its furniture coins, the chest button, the chest reward.
    void CoinsEffectPlay();
    void FlowerEffectPlay();
    void BlockEffectPlay();
    void MainChestEffectEnd();
    // A reward sequence is running (stopped by the next one and by the screen's close).
    bool RewardPlaying() const { return rewardRoutine.IsRunning(); }

    GamePackage::UI_MainUI* GetMain() const { return mainUI.Get(); }
    // The album button shows only with more than one room owned.
    void SetCollectBtnLock();
    // The place page's operate look: a furniture position entered (true) or left.
    void SetPlaceSelect(bool place);
    // A chest reward is flying to the chest button.
    void OnGetActivity();
    // The chest bar and its reward icon; e is null when called directly. While a chest reward flies
    // an event refreshes only the currency bar.
    void SetActivityProgress(const std::any& sender, const engine::framework::GameEventArgs* e);
    // Either the level buttons or the place button glow, by the furniture-coin balance.
    void SetBtnShine(const std::any& sender, const engine::framework::GameEventArgs* e);
    void OnLangChange(const std::any& sender, const engine::framework::GameEventArgs* e);
    void OnLevelBnt();
    void OnADBtn();
    void SetPigBankData();
    void SetActivityTime();

    // The place page's album.
    void OnPlaceSelectAwake();
    void OnListInfos();
    void OnExitPlaceSelectPage();
    void OnPlaceLang();
    // The daily page.
    void OnDailyAwake();
    void SetDailyInfo();
    void SetMonth(int year, int month);
    void SetBoxProgress();
    void GetAwardBox();
    // The collection page.
    void OnCollectionAwake();
    void OnJourneyCollection();
    void OnTileCollection();
    void OnDailyCollection();

    // The level lock's page for a level.
    static int LevelLockIndex(int level);

private:
    void SetPage(int page);
    void Subscribe();
    void Unsubscribe();
    // The reward sequences; each runs on the manager's runner and ends early once the root it started
    // on is gone.
    static engine::core::Routine RewardIenum(engine::core::Ref<MainUI_UIView> self, int bolckCount);
    static engine::core::Routine InAppPurchaseRewardIenum(engine::core::Ref<MainUI_UIView> self);
    static engine::core::Routine OnGetMainChestEffect(engine::core::Ref<MainUI_UIView> self);
    static engine::core::Routine GoldBornEffect(engine::core::Ref<MainUI_UIView> self, int rnadomCounbt);
    static engine::core::Routine GoldFlyEffect(engine::core::Ref<MainUI_UIView> self);
    static engine::core::Routine CoinBurst(engine::core::Ref<MainUI_UIView> self);
    static engine::core::Routine PropBurst(engine::core::Ref<MainUI_UIView> self);
    // m_EffectCtrl 1 and the layer's targets hidden.
    void PrepareEffectLayer();
    // The targets onto the bar and the chest button, the level-button copy onto levelButton.
    void PlaceTargets(engine::toolkit::Element* levelButton);
    // The burst area from m_n8 and the spawn point below it.
    void MeasureBurstArea();
    engine::core::Vector2 RandomBurstPoint() const;
    void Burst(engine::toolkit::Element& item) const;
    // Stops the running sequence and disposes what it made, then starts routine on the manager's runner.
    void StartRewardSequence(engine::core::Routine routine);
    void StopRewardSequence();
    void DisposeRewardItems();
    // True once the root the sequence started on has closed; the pending gains are then dropped.
    bool RewardRootLost();

    engine::core::RoutineHandle rewardRoutine;
    engine::core::RoutineHandle bornRoutine;
    engine::core::Ref<GamePackage::UI_MainUI> rewardRoot;
    float startPosX = 0;
    float endPosX = 0;
    float startPosY = 0;
    float endPosY = 0;
    engine::core::Vector2 bornPos;

    int chestBarToken = 0;
    int flowerToken = 0;
    int langToken = 0;
    engine::tween::Tween chestBarTween;
};

}  // namespace GameMain
