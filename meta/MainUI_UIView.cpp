/*
 * Runs the home screen: it switches between the main, place, daily and collection pages, and shows
 * coins, chest progress, adverts and pig bank state. Awake finds the parts and connects the
 * buttons, OnEnable subscribes to events and refills what may have changed while the screen was
 * hidden, and UpdateBySecond refreshes the values that run with time. ReadyForShow picks the page
 * to begin with. Room matters are handed to HomeDecorationManager, which in turn calls
 * SetPlaceSelect and SetCollectBtnLock here. Nearly all parts are looked up through mainUI and
 * tested for null before use.
 */
#include "meta/MainUI_UIView.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "app/FlowerChangeEventArg.h"
#include "app/GameUtils.h"
#include "app/LangChangeEventArg.h"
#include "app/LevelGameEventArg.h"
#include "app/MainUIChestBarValueChangeEventArg.h"
#include "app/SoundComponent.h"
#include "app/UIManager.h"
#include "app/UIViewRegistration.h"
#include "data/PlayerRecords.h"
#include "data/ConfigManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/framework/EventComponent.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Image.h"
#include "engine/toolkit/List.h"
#include "engine/toolkit/Loader.h"
#include "engine/toolkit/ProgressBar.h"
#include "engine/toolkit/TextField.h"
#include "engine/toolkit/Transition.h"
#include "meta/HomeDecorationManager.h"
#include "meta/TipUI_UIView.h"
#include "platform/AdController.h"
#include "platform/AnalysisController.h"
#include "platform/InAppPurchaseController.h"
#include "play/GameData.h"
#include "ui_bindings/GamePackage.h"

using engine::core::Log;
using engine::core::Ref;
using engine::framework::ComponentRegistry;
using engine::framework::EventComponent;
using engine::framework::GameEventArgs;

namespace GameMain {

namespace {

constexpr std::string_view ShineLevelShader = "Toolkit/ShineLevel";
constexpr std::string_view ShineShader = "Toolkit/Shine";
constexpr int MusicOfHome = 2;

PlayerDataManager* Player() { return ComponentRegistry::GetComponent<PlayerDataManager>(); }

HomeDecorationManager* Decoration() { return ComponentRegistry::GetComponent<HomeDecorationManager>(); }


// A click that sends its analytics event, then acts; it replaces the button's earlier handlers, or,
// with a key, only the handler of that key.
void OnClick(engine::toolkit::Element* button, std::string_view event, std::function<void()> action,
             std::string_view key = {}) {
    if (!button) return;
    // The event name is copied into a string, because the handler runs long after the view passed
    // in may have lost its text.
    auto handler = [event = std::string(event), action = std::move(action)] {
        if (!event.empty()) AnalysisController::TraceEventWithLevel(event);
        action();
    };
    // Set is used for buttons this screen alone handles; a key lets other handlers on the same
    // button stay.
    if (key.empty())
        button->onClick.Set(engine::toolkit::EventListener::PlainHandler(std::move(handler)));
    else
        button->onClick.Add(std::string(key), engine::toolkit::EventListener::PlainHandler(std::move(handler)));
}

void Select(engine::toolkit::Controller* controller, int index) {
    if (controller) controller->SetSelectedIndex(index);
}

void Hide(engine::toolkit::Element* element) {
    if (element) element->SetVisible(false);
}

void OpenByName(std::string_view screen) {
    if (auto* manager = ComponentRegistry::GetComponent<UIManager>())
        manager->OpenUI(screen);
    else
        Log::Error("MainUI_UIView: no home-screen manager to open " + std::string(screen));
}

}  // namespace

void MainUI_UIView::Register() { static const UIViewRegistration<MainUI_UIView> registration; }

MainUI_UIView::MainUI_UIView() = default;

MainUI_UIView::~MainUI_UIView() = default;

// Turns the level into an index of the level lock controller. The limits are tested upwards and
// the results are not in order: level 2 gives 2, level 10 gives 3, level 12 gives 1 and level 13
// gives 0.
int MainUI_UIView::LevelLockIndex(int level) {
    if (level <= 2) return 2;
    if (level <= 10) return 3;
    if (level <= 12) return 1;
    return 0;
}

void MainUI_UIView::SetPage(int page) {
    if (GamePackage::UI_MainUI* main = mainUI.Get()) Select(main->m_pageController.Get(), page);
}

// Connects the buttons first, then fills the pages and shows the main page. Each sub-page may be
// missing, in which case its buttons are skipped and the rest still works.
void MainUI_UIView::Awake(const std::any&) {
    mainUI = Ref<GamePackage::UI_MainUI>(dynamic_cast<GamePackage::UI_MainUI*>(GetRootGcom()));
    GamePackage::UI_MainUI* main = mainUI.Get();
    if (!main) {
        Log::Error("MainUI_UIView: the root is no UI_MainUI");
        return;
    }
    const Ref<MainUI_UIView> self(this);
    GamePackage::UI_MainPageCom* page = main->m_MainPageCom.Get();
    GamePackage::UI_PlacePageCom* place = main->m_PlacePageCom.Get();
    GamePackage::UI_CollectionPageCom* collection = main->m_CollectionPageCom.Get();
    GamePackage::UI_DailyPageCom* daily = main->m_DailyPageCom.Get();
    GamePackage::UI_MainEffectCom* effect = main->m_MainEffectCom.Get();

    // Shared by the three level buttons, so they all start the level in the same way.
    const auto levelClick = [self] {
        if (self) self->OnLevelBnt();
    };
    // Builds a handler for one target page; the page number is stored in the handler, the view is
    // tested at click time.
    const auto toPage = [self](int target) {
        return [self, target] {
            if (self) self->SetPage(target);
        };
    };
    if (page) {
        OnClick(page->m_LevelBtn.Get(), "click_level", levelClick);
        OnClick(page->m_LevelBtnLow.Get(), "click_level", levelClick);
    }
    if (effect) OnClick(effect->m_LevelBtn.Get(), "click_level", levelClick);
    if (place) {
        OnClick(place->m_BackBtn.Get(), "click_fur_return", [self] {
            if (!self) return;
            // Place mode ends at once, but the page changes only after the controls have moved
            // out. Without that transition the page changes directly.
            if (HomeDecorationManager* decoration = Decoration()) decoration->OnPlace(false);
            // Looked up again at click time and not captured from Awake, so the handler does not
            // rely on an old pointer.
            GamePackage::UI_PlacePageCom* placePage = self->mainUI ? self->mainUI->m_PlacePageCom.Get() : nullptr;
            engine::toolkit::Transition* operate = placePage ? placePage->m_Operate.Get() : nullptr;
            if (!operate) return self->SetPage(MainPage);
            operate->PlayReverse([self] {
                if (self) self->SetPage(MainPage);
            });
        });
        // Added under a key, so handlers that others put on the album button are not removed.
        OnClick(
            place->m_CollectBtn.Get(), "click_photos",
            [self] {
                if (!self) return;
                // The markers are hidden before the album is filled, so they do not show behind
                // it.
                if (HomeDecorationManager* decoration = Decoration()) decoration->SetOperateLableEnable(false);
                self->OnListInfos();
            },
            "MainUI.Album");
        // An empty event name means that this click sends no analytics.
        if (GamePackage::UI_PlaceSelectPage* album = place->m_PlaceSelectPage.Get())
            OnClick(album->m_FinishBtn.Get(), {}, [self] {
                if (self) self->OnExitPlaceSelectPage();
            });
    }
    if (page) {
        OnClick(page->m_PlaceBtn.Get(), "click_zenplace", [self] {
            if (!self || !self->mainUI) return;
            // Place mode is switched on before the page is shown. It is a separate function
            // because it runs either at the end of the transition or, without one, straight away.
            const auto toPlace = [self] {
                if (!self) return;
                if (HomeDecorationManager* decoration = Decoration()) decoration->OnPlace(true);
                self->SetPage(PlacePage);
            };
            if (engine::toolkit::Transition* enter = self->mainUI->m_EnterMain.Get())
                enter->PlayReverse(toPlace);
            else
                toPlace();
        });
        OnClick(page->m_DailyBtn.Get(), "click_daily", toPage(DailyPage));
        OnClick(page->m_CollectBtn.Get(), "click_collection", toPage(CollectionPage));
    }
    if (collection) OnClick(collection->m_BackBtn.Get(), "click_coll_return", toPage(MainPage));
    if (GamePackage::UI_MonthPageCom* month = daily ? daily->m_DailyCom.Get() : nullptr)
        OnClick(month->m_BackBtn.Get(), "click_daily_return", toPage(MainPage));
    OnClick(main->m_SettingBtn.Get(), {}, [] { OpenByName("SettingWin_UIView"); });
    if (page) {
        OnClick(page->m_AdBtn.Get(), "click_home_noads", [self] {
            if (self) self->OnADBtn();
        });
        OnClick(page->m_ActivityBtn.Get(), "click_home_noads", [] { OpenByName("PigBankUI_UIView"); });
    }

    GameUtils::SetVolumes(main->m_BarCom.Get());
    if (page) {
        // Only a starting state: UpdateBySecond hides the advert button again once adverts have
        // been removed.
        if (page->m_AdBtn) page->m_AdBtn->SetVisible(true);
        if (page->m_ActivityBtn) page->m_ActivityBtn->SetVisible(true);
    }
    PlayerLevel = PlayerRecords::CurrentLevel();
    OnDailyAwake();
    OnCollectionAwake();
    SetPage(MainPage);
    if (auto* sound = ComponentRegistry::GetComponent<SoundComponent>())
        sound->PlayMusic(MusicOfHome);
    else
        Log::Error("MainUI_UIView: no sound component for the home music");
    // Must be set before SetActivityProgress below, which returns early without the chest button.
    activityCom = Ref<GamePackage::UI_ActivityButton>(page ? page->m_ActivityCom.Get() : nullptr);
    OnClick(activityCom.Get(), "click_goldcube", [] { OpenByName("ChestProgressPopUI_UIView"); });
    OnPlaceSelectAwake();
    // The null event marks a direct call, which updates the button even if its controller still
    // stands at the flying state.
    SetActivityProgress({}, nullptr);
    mainEffectCom = Ref<GamePackage::UI_MainEffectCom>(effect);
}

// Drops earlier subscriptions first, so enabling twice does not leave two handlers for the same
// event.
void MainUI_UIView::Subscribe() {
    Unsubscribe();
    auto* events = ComponentRegistry::GetComponent<EventComponent>();
    if (!events) {
        Log::Error("MainUI_UIView: no event component; the screen hears no chest, furniture-coin or language change");
        return;
    }
    const Ref<MainUI_UIView> self(this);
    using Handler = EventComponent::Handler;
    // The token is kept because Unsubscribe needs it together with the event id.
    chestBarToken = events->Subscribe(MainUIChestBarValueChangeEventArg::EventId(),
                                      Handler([self](const std::any& sender, const GameEventArgs& e) {
                                          if (self) self->SetActivityProgress(sender, &e);
                                      }));
    flowerToken = events->Subscribe(FlowerChangeEventArg::EventId(),
                                    Handler([self](const std::any& sender, const GameEventArgs& e) {
                                        if (self) self->SetBtnShine(sender, &e);
                                    }));
    langToken = events->Subscribe(LangChangeEventArg::EventId(),
                                  Handler([self](const std::any& sender, const GameEventArgs& e) {
                                      if (self) self->OnLangChange(sender, &e);
                                  }));
}

// Token 0 stands for not subscribed. The tokens are cleared even without an event component, so a
// later call does not use old ones.
void MainUI_UIView::Unsubscribe() {
    if (auto* events = ComponentRegistry::GetComponent<EventComponent>()) {
        if (chestBarToken != 0) events->Unsubscribe(MainUIChestBarValueChangeEventArg::EventId(), chestBarToken);
        if (flowerToken != 0) events->Unsubscribe(FlowerChangeEventArg::EventId(), flowerToken);
        if (langToken != 0) events->Unsubscribe(LangChangeEventArg::EventId(), langToken);
    }
    chestBarToken = 0;
    flowerToken = 0;
    langToken = 0;
}

// No events are heard while the screen is disabled, so the values are read afresh here and not
// left to the next event.
void MainUI_UIView::OnEnable() {
    AdController::HideBannerAd();
    SetBtnShine({}, nullptr);
    Subscribe();
    // Read again because the level may have gone up since Awake.
    PlayerLevel = PlayerRecords::CurrentLevel();
    SetDailyInfo();
    OnJourneyCollection();
    OnTileCollection();
    OnDailyCollection();
    SetPigBankData();
    UpdateBySecond();
    GamePackage::UI_MainPageCom* page = mainUI ? mainUI->m_MainPageCom.Get() : nullptr;
    if (page) Select(page->m_LevelLock.Get(), LevelLockIndex(PlayerRecords::CurrentLevel()));
}

void MainUI_UIView::OnDisable() { Unsubscribe(); }

void MainUI_UIView::OnLanguage() {
    BaseUIView::OnLanguage();
    GamePackage::UI_MainUI* main = mainUI.Get();
    if (!main) return;
    if (GamePackage::UI_CollectionPageCom* collection = main->m_CollectionPageCom.Get()) {
        if (engine::toolkit::List* tabs = collection->m_BtnList.Get()) {
            static constexpr std::string_view tabKeys[] = {"Journey", "Tiles", "Daily"};
            // The keys match the tabs by position, so their order must follow the list. The second
            // limit guards a list with fewer than three tabs.
            for (int i = 0; i < 3 && i < tabs->numChildren(); ++i) {
                // A child that is no component, or has no title, is skipped and the other tabs
                // still get their text.
                auto* tab = dynamic_cast<engine::toolkit::Component*>(&tabs->GetChildAt(i));
                engine::toolkit::Element* title = tab ? tab->GetChild("title") : nullptr;
                if (title) title->SetText(GetLang(tabKeys[i]));
            }
        }
        GameUtils::SetLang(collection->m_n26.Get(), "GamePackage");
        GameUtils::SetLang(collection->m_BackBtn.Get(), "GamePackage");
    }
    // Both level buttons take the number as part of their text, so it is fetched once for the two.
    const std::string level = std::to_string(PlayerRecords::CurrentLevel());
    if (GamePackage::UI_MainPageCom* page = main->m_MainPageCom.Get()) {
        GameUtils::SetLangFormat(page->m_LevelBtn.Get(), level);
        GameUtils::SetLangFormat(page->m_LevelBtnLow.Get(), level);
        GameUtils::SetLang(page->m_PlaceBtn.Get(), "GamePackage");
        GameUtils::SetLang(page->m_DailyBtn.Get(), "GamePackage");
        GameUtils::SetLang(page->m_CollectBtn.Get(), "GamePackage");
    }
    if (GamePackage::UI_PlacePageCom* place = main->m_PlacePageCom.Get())
        if (GamePackage::UI_PlaceSelectPage* album = place->m_PlaceSelectPage.Get())
            GameUtils::SetLang(album->m_FinishBtn.Get(), "GamePackage");
}

void MainUI_UIView::UpdateBySecond() {
    BaseUIView::UpdateBySecond();
    GamePackage::UI_MainUI* main = mainUI.Get();
    if (!main) return;
    SetPigBankData();
    PlayerDataManager* player = Player();
    // Set every second, so the button goes away shortly after adverts are removed, without an
    // event for it.
    if (GamePackage::UI_MainPageCom* page = main->m_MainPageCom.Get(); page && page->m_AdBtn && player)
        page->m_AdBtn->SetVisible(!player->inAppPurchaseInfo.RemoveADS());
    // Left alone while the controller stands at another index, such as the 1 set by ReadyForShow,
    // so the numbers in the bar are not overwritten in that time.
    if (main->m_EffectCtrl && main->m_EffectCtrl->selectedIndex() == 0)
        GameUtils::SetVolumesNum(main->m_BarCom.Get(), 0);
    SetActivityTime();
}

// Picks the first page by priority: a settled challenge with an award, then the decoration guide,
// then newly gained furniture coins, then the main page. With effectCount 6 at level 5 and no
// finished chest box the place page opens; at level 2, or with a finished box, the same coins lead
// to the main page.
void MainUI_UIView::ReadyForShow() {
    GamePackage::UI_MainUI* main = mainUI.Get();
    PlayerDataManager* player = Player();
    if (!main || !player) {
        Log::Error("MainUI_UIView.ReadyForShow: no root or no player data");
        return;
    }
    GameUtils::SetVolumesNum(main->m_BarCom.Get(), -1);
    GetAwardBox();
    HomeDecorationManager* decoration = Decoration();
    const MainUIChest& chest = player->mainUIChestInfo;
    // Without chest data the box counts as not finished, so it does not hold back the place page.
    const bool boxCanFinish = chest.chestUtil && chest.chestUtil->CanFinishAward();
    if (chest.settlementChallenge && awardIdx != -1) {
        SetPage(DailyPage);
    } else if (decoration && decoration->CheckForGuide()) {
        SetPage(PlacePage);
        decoration->OnPlace(true);
    } else if (player->FurnitureCoinInfo.effectCount > 0 && !boxCanFinish && PlayerRecords::CurrentLevel() >= 3) {
        if (decoration) decoration->OnPlace(true);
        SetPage(PlacePage);
    } else {
        // Switched off explicitly, so that place mode from an earlier visit does not carry on
        // behind the main page.
        if (decoration) decoration->OnPlace(false);
        SetPage(MainPage);
    }
    // From here on UpdateBySecond leaves the bar's numbers alone until the controller is back at
    // 0.
    Select(main->m_EffectCtrl.Get(), 1);
    if (GamePackage::UI_MainEffectCom* effect = main->m_MainEffectCom.Get()) {
        // The effect parts start hidden, so none of them shows before its own effect.
        Hide(effect->m_Flower.Get());
        Hide(effect->m_Coins.Get());
        Hide(effect->m_Heart.Get());
        Hide(effect->m_Blocks.Get());
        Hide(effect->m_LevelBtn.Get());
        Hide(effect->m_RewardIcon.Get());
    }
}

// The answer is taken once, before the page changes, and chooses the page. StartGuide is called in
// both cases and is not forced.
void MainUI_UIView::CheckGuide() {
    HomeDecorationManager* decoration = Decoration();
    const bool guide = decoration && decoration->CheckForGuide();
    SetPage(guide ? PlacePage : MainPage);
    if (decoration) decoration->StartGuide(false);
}

void MainUI_UIView::SetCollectBtnLock() {
    GamePackage::UI_PlacePageCom* place = mainUI ? mainUI->m_PlacePageCom.Get() : nullptr;
    if (!place || !place->m_CollectBtn) return;
    const HomeDecorationManager* decoration = Decoration();
    // The current room is in the list too, so the album button appears from the second room on.
    // Without a decoration manager it is hidden.
    place->m_CollectBtn->SetVisible(decoration && decoration->ownerGroups.size() > 1);
}

// m_operate is a controller and m_Operate a transition; the names differ only in case. True shows
// the state of a fully decorated room, as CheckForFinish asks for; false goes back and plays the
// controls in.
void MainUI_UIView::SetPlaceSelect(bool place) {
    GamePackage::UI_PlacePageCom* placePage = mainUI ? mainUI->m_PlacePageCom.Get() : nullptr;
    if (!placePage) return;
    Select(placePage->m_operate.Get(), place ? 1 : 0);
    if (!place && placePage->m_Operate) placePage->m_Operate->Play();
}

// Marks the chest reward as flying. While this index is set, SetActivityProgress ignores chest
// events, until a call without an event sets it back to 0.
void MainUI_UIView::OnGetActivity() {
    if (activityCom) Select(activityCom->m_aniCtrl.Get(), 1);
}

// Serves both the chest event and direct calls, told apart by e, which is null for a direct call.
// The bar at the top is refreshed before any chest check, so it stays current even without a chest
// button.
void MainUI_UIView::SetActivityProgress(const std::any&, const GameEventArgs* e) {
    GamePackage::UI_MainUI* main = mainUI.Get();
    if (!main) return;
    GameUtils::SetVolumesNum(main->m_BarCom.Get(), 0);
    GamePackage::UI_ActivityButton* chestButton = activityCom.Get();
    if (!chestButton) return;
    engine::toolkit::Controller* flying = chestButton->m_aniCtrl.Get();
    if (flying && flying->selectedIndex() == 1) {
        // The chest reward still flies; the button changes when it lands.
        if (e) return;
        flying->SetSelectedIndex(0);
    }
    const PlayerDataManager* player = Player();
    if (!player || !player->mainUIChestInfo.chestUtil) return;
    const MainUIChestUtil& chest = *player->mainUIChestInfo.chestUtil;
    const XlsxInfo::MainUIChestRewardsInfo* row = chest.Box();
    // The row supplies both the target count and the icon, so without it the button keeps its
    // former look.
    if (!row) {
        Log::Error("MainUI_UIView: MainUIChestRewardsInfo has no row for the chest's box " +
                   std::to_string(chest.curBoxId));
        return;
    }
    if (engine::toolkit::ProgressBar* bar = chestButton->m_ChestProgressBar.Get()) {
        bar->SetMax(static_cast<float>(row->collectCount));
        bar->SetMin(0);
        // Limited to the row's count, so the bar does not run past full: 26 collected of 20 shows
        // as 20.
        const float value = static_cast<float>(std::min(row->collectCount, chest.curGetCount));
        // A lower value than the bar shows would make it run backwards. It restarts from 0
        // instead: from 18 to 3 it jumps to 0 and then grows to 3.
        if (bar->value() > value) bar->SetValue(0);
        // An older move would go on towards its own target and compete with the new one.
        if (chestBarTween.IsActive()) chestBarTween.Kill();
        chestBarTween = bar->TweenValue(value, ChestBarSeconds);
    }
    if (chestButton->m_RewardIcon) chestButton->m_RewardIcon->SetUrl(GetItemUrl(row->desc));
}

// Lets either the level buttons or the place button shine, not both. Reaching ShineFurnitureCoins
// exactly already moves the shine to the place button. The arguments are unused, so OnEnable can
// call it with empty ones.
void MainUI_UIView::SetBtnShine(const std::any&, const GameEventArgs*) {
    GamePackage::UI_MainPageCom* page = mainUI ? mainUI->m_MainPageCom.Get() : nullptr;
    const PlayerDataManager* player = Player();
    if (!page || !player) return;
    const bool placeGlows = player->FurnitureCoinInfo.FCoinsNum() >= ShineFurnitureCoins;
    // The shader names are turned into strings once and shared by the two level buttons.
    const std::string levelShader(placeGlows ? engine::toolkit::Image::PlainShader : ShineLevelShader);
    const std::string placeShader(placeGlows ? ShineShader : engine::toolkit::Image::PlainShader);
    GameUtils::ChangeShader(page->m_LevelBtn.Get(), levelShader);
    GameUtils::ChangeShader(page->m_LevelBtnLow.Get(), levelShader);
    GameUtils::ChangeShader(page->m_PlaceBtn.Get(), placeShader);
}

// Fills in again the parts whose texts are put together in code; OnLanguage does not call these
// methods.
void MainUI_UIView::OnLangChange(const std::any&, const GameEventArgs*) {
    SetDailyInfo();
    OnPlaceLang();
    OnJourneyCollection();
    OnTileCollection();
    OnDailyCollection();
}

void MainUI_UIView::OnLevelBnt() {
    // Cleared before the event is fired, so that its listeners already see a normal level and not
    // a daily one.
    GameData::IsDaily = false;
    const int level = PlayerRecords::CurrentLevel();
    auto* events = ComponentRegistry::GetComponent<EventComponent>();
    if (!events) {
        Log::Error("MainUI_UIView: no event component to start level " + std::to_string(level));
        return;
    }
    // The view does not start the level itself; it only announces it, with itself as sender and
    // the level number in the event.
    events->Fire(Ref<MainUI_UIView>(this), LevelGameEventArg::Create(level));
}

void MainUI_UIView::OnADBtn() {
    const PlayerDataManager* player = Player();
    if (!player) return;
    // Tested before the offers are searched, so a player without adverts gets a tip and is not led
    // to a second purchase.
    if (player->inAppPurchaseInfo.RemoveADS()) {
        TipUI_UIView::Tip(GetLang("already remove all ads"));
        return;
    }
    const auto* config = ComponentRegistry::GetComponent<ConfigManager>();
    if (!config || !config->inPurchaseConfigDic) return;
    const auto& rows = config->inPurchaseConfigDic->Rows();
    // Takes the first row of type 2 in table order; further rows of that type are not considered.
    const auto offer = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.type == 2; });
    if (offer == rows.end()) {
        Log::Error("MainUI_UIView: the offer table has no remove-adverts row; nothing to buy");
        return;
    }
    InAppPurchaseController::BuyGood(offer->id);
}

// Called on enable and every second, so a missing part is passed over silently; a log entry here
// would repeat each second.
void MainUI_UIView::SetPigBankData() {
    GamePackage::UI_MainPageCom* page = mainUI ? mainUI->m_MainPageCom.Get() : nullptr;
    const PlayerDataManager* player = Player();
    if (!page || !page->m_ActivityBtn || !page->m_ActivityBtn->m_title || !player) return;
    page->m_ActivityBtn->m_title->SetText(std::to_string(player->pigBankData.GetContainsCoinsNum()));
}

// The chest's remaining time comes as finished text and is only refreshed from UpdateBySecond, so
// it moves in steps of a second.
void MainUI_UIView::SetActivityTime() {
    const PlayerDataManager* player = Player();
    if (!activityCom || !activityCom->m_CountBack || !player) return;
    activityCom->m_CountBack->SetText(player->mainUIChestInfo.GetTimeFormat());
}

}  // namespace GameMain
