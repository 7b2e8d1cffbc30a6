/*
 * Builds the shop's rows from the purchase table and wires their price buttons to billing.
 * OnListSrot chooses and orders products into sortConfigs, and SetNormalList and OnActivityList
 * both draw that one vector through FillList, so the sort must come before either fill. FillList
 * picks the row kind from the product type and leaves the details to SetPackCom, SetAdsCom or
 * SetGoldCom. OnEnable runs the whole chain, and OnGameStage repeats it while the shop is showing.
 * UpdateBySecond works apart from the rows and refreshes just the bar and the offer countdown.
 */
#include "meta/ShopUI_UIView.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/GameUtils.h"
#include "app/TimeComponent.h"
#include "app/ToastScreen.h"
#include "app/UIViewRegistration.h"
#include "data/ConfigManager.h"
#include "data/PlayerDataManager.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/List.h"
#include "engine/toolkit/Loader.h"
#include "engine/toolkit/TextField.h"
#include "platform/AnalysisController.h"
#include "platform/InAppPurchaseController.h"
#include "ui_bindings/GamePackage.h"

using engine::framework::ComponentRegistry;
using XlsxInfo::InPurchaseConfig;

namespace GameMain {

namespace {

// Product types as the purchase table numbers them. A row of another type matches no branch in
// OnListSrot and is never listed.
constexpr int PackType = 1;
constexpr int RemoveAdsType = 2;
constexpr int CoinType = 3;
// From this offer stage on the rows run from the largest amount down.
constexpr int DescendingStage = 3;
// More content items than this take the second line of a pack row.
constexpr int OneLineContents = 4;

PlayerDataManager* Player() { return ComponentRegistry::GetComponent<PlayerDataManager>(); }

// The two setters skip a missing part, so a row that lacks one still gets the rest of its values.
void SetSelected(engine::toolkit::Controller* controller, int page) {
    if (controller) controller->SetSelectedIndex(page);
}

void SetText(engine::toolkit::TextField* field, std::string text) {
    if (field) field->SetText(std::move(text));
}

// The item at url from the list's pool, taken as T; an item of another kind goes back, logged.
template <class T>
T* AddRow(engine::toolkit::List& list, const std::string& url, int id) {
    engine::toolkit::Element* added = list.AddItemFromPool(url);
    auto* typed = dynamic_cast<T*>(added);
    // The cast gives null both for no item and for an item of another class, so one test covers
    // both. A wrong item is already in the list at this point and would stay there as an unfilled
    // row if it were not removed.
    if (!typed) {
        if (added) list.RemoveChildToPool(*added);
        engine::core::Log::Error("ShopUI_UIView: no row item " + url + " for product " + std::to_string(id));
    }
    return typed;
}

}  // namespace

// The local static is built on the first call, so repeated calls register the view once.
void ShopUI_UIView::Register() { static const UIViewRegistration<ShopUI_UIView> registration; }

void ShopUI_UIView::Awake(const std::any&) {
    sortConfigs.clear();
    root = dynamic_cast<GamePackage::UI_ShopUI*>(GetRootGcom());
    GamePackage::UI_ShopUI* shop = root.Get();
    if (!shop) {
        engine::core::Log::Error("ShopUI_UIView: the root is no shop");
        return;
    }
    // The click handler can outlive the view, so it holds a Ref and tests it before closing.
    const engine::core::Ref<ShopUI_UIView> self(this);
    if (shop->m_BackBtn)
        shop->m_BackBtn->onClick.Set([self] {
            if (!self) return;
            AnalysisController::TraceEventWithLevel("click_inpur_close");
            self->Close();
        });
    GameUtils::SetVolumes(shop->m_BarCom.Get());
}

void ShopUI_UIView::OnEnable() {
    if (PlayerDataManager* player = Player()) player->accountInfo.OnReport(3);
    // Called directly so the countdown and the offer page are right as the shop opens, without
    // waiting for the next periodic update.
    UpdateBySecond();
    OnListSrot();
    SetNormalList();
    OnActivityList();
}

void ShopUI_UIView::OnLanguage() {
    GamePackage::UI_ShopUI* shop = root.Get();
    if (shop && shop->m_n32) GameUtils::SetLang(shop->m_n32->m_title.Get(), "GamePackage");
}

void ShopUI_UIView::UpdateBySecond() {
    GamePackage::UI_ShopUI* shop = root.Get();
    PlayerDataManager* player = Player();
    if (!shop || !player) return;
    GameUtils::SetVolumesNum(shop->m_BarCom.Get(), 0);
    const int left = player->inAppPurchaseInfo.GetActivityTime();
    // Page 0 is the running offer and page 1 is no offer. At 0 or below the countdown text is left
    // as it was; any positive value rewrites it.
    if (left <= 0) {
        SetSelected(shop->m_activity.Get(), 1);
        return;
    }
    SetSelected(shop->m_activity.Get(), 0);
    if (shop->m_n32) SetText(shop->m_n32->m_timedown.Get(), TimeComponent::GetTimeCountForma(left));
}

void ShopUI_UIView::OnListSrot() {
    // Emptied before the checks below, so a failed lookup leaves no products and the fills that
    // follow clear both lists instead of showing old rows.
    sortConfigs.clear();
    auto* config = ComponentRegistry::GetComponent<ConfigManager>();
    PlayerDataManager* player = Player();
    if (!config || !config->inPurchaseConfigDic || !player) {
        engine::core::Log::Error("ShopUI_UIView.OnListSrot: no purchase table or no player data");
        return;
    }
    const int stage = player->inAppPurchaseInfo.InAppPurchaseStage();
    // These two hold a single row each: if the table has several matches, the last one wins. Packs
    // and coins collect every match.
    std::optional<InPurchaseConfig> stagePack;
    std::optional<InPurchaseConfig> removeAds;
    std::vector<InPurchaseConfig> packs;
    std::vector<InPurchaseConfig> coins;
    for (const InPurchaseConfig& row : *config->inPurchaseConfigDic) {
        // Stage 0 marks a row listed at every offer stage, a positive stage one listed only at
        // that stage. With the player at stage 2, a pack of stage 2 becomes stagePack, a pack of
        // stage 0 joins packs and a pack of stage 3 is dropped; coin rows of stage 0 and 2 both
        // join coins.
        const bool ofStage = row.stage > 0 && row.stage == stage;
        if (row.type == PackType && row.stage == 0)
            packs.push_back(row);
        else if (row.type == PackType && ofStage)
            stagePack = row;
        else if (row.type == RemoveAdsType)
            removeAds = row;
        else if (row.type == CoinType && (row.stage == 0 || ofStage))
            coins.push_back(row);
    }
    const bool descending = stage >= DescendingStage;
    // Both comparisons are strict, as the sort requires: equal amounts must compare false in
    // either direction. Gold of 500, 100 and 300 gives 100, 300, 500 at stage 2 and 500, 300, 100
    // at stage 3.
    const auto byGold = [descending](const InPurchaseConfig& a, const InPurchaseConfig& b) {
        return descending ? a.gold > b.gold : a.gold < b.gold;
    };
    std::stable_sort(packs.begin(), packs.end(), byGold);
    std::stable_sort(coins.begin(), coins.end(), byGold);
    // The stage pack takes no part in the sort, so it leads the list whatever its gold.
    if (stagePack) sortConfigs.push_back(*stagePack);
    sortConfigs.insert(sortConfigs.end(), packs.begin(), packs.end());
    if (removeAds) sortConfigs.push_back(*removeAds);
    sortConfigs.insert(sortConfigs.end(), coins.begin(), coins.end());
}

void ShopUI_UIView::SetNormalList() {
    if (GamePackage::UI_ShopUI* shop = root.Get()) FillList(shop->m_List.Get(), 0);
}

void ShopUI_UIView::OnActivityList() {
    if (GamePackage::UI_ShopUI* shop = root.Get()) FillList(shop->m_ActivityList.Get(), 1);
}

void ShopUI_UIView::OnGameStage() {
    // A hidden shop needs no work here, because OnEnable sorts and fills again at the next
    // opening.
    if (!IsShowing) return;
    OnListSrot();
    SetNormalList();
    OnActivityList();
}

void ShopUI_UIView::FillList(engine::toolkit::List* list, int activity) {
    if (!list) return;
    // Rows are added one by one below, so without this each refill would append to the previous
    // rows.
    list->ReturnAllToPool();
    for (const InPurchaseConfig& config : sortConfigs) {
        if (config.type == PackType) {
            // A null row has been logged by AddRow and costs just this product; the loop goes on
            // with the next.
            if (auto* row = AddRow<GamePackage::UI_ShopPackageCom>(*list, GetItemUrl("ShopPackageCom"), config.id))
                SetPackCom(config, *row, activity);
        } else if (config.type == RemoveAdsType) {
            if (auto* row = AddRow<GamePackage::UI_ADSCom>(*list, GetItemUrl("ADSCom"), config.id))
                SetAdsCom(config, *row);
        } else if (config.type == CoinType) {
            if (auto* row = AddRow<GamePackage::UI_ShopGoldCom>(*list, GetItemUrl("ShopGoldCom"), config.id))
                SetGoldCom(config, *row, activity);
        }
    }
}

void ShopUI_UIView::SetPackCom(const InPurchaseConfig& config, GamePackage::UI_ShopPackageCom& com, int activity) {
    engine::toolkit::List* contents = com.m_List.Get();
    // A pooled row may still hold the contents of the product it showed before.
    if (contents) contents->ReturnAllToPool();
    // The row's pages run opposite to the argument: activity 1 selects page 0, activity 0 selects
    // page 1.
    SetSelected(com.m_activity.Get(), 1 - activity);
    SetText(com.m_goldCount.Get(), std::to_string(config.gold));
    // The normal list writes an empty text, which wipes an amount left on a pooled row by the
    // offer list.
    SetText(com.m_ActivitygoldCount.Get(), activity == 1 ? std::to_string(config.trueGold) : std::string());
    if (com.m_icon) com.m_icon->SetUrl(GetItemUrl(config.icon));
    SetText(com.m_Name.Get(), GetLang(config.name));
    SetText(com.m_Percent.Get(), config.priceOff + "%\n" + GetLang("More"));
    if (com.m_Price) com.m_Price->SetTitle(GetLang("$") + config.price);

    struct Content {
        int count;
        const char* picture;
        std::string label;
    };
    // The array order is the display order. A prop1 of 3 is labelled "x3" and a time of 2 is
    // labelled "2h".
    const Content all[] = {{config.prop1, "撤回标", "x" + std::to_string(config.prop1)},
                           {config.prop2, "后退标", "x" + std::to_string(config.prop2)},
                           {config.prop3, "刷新标", "x" + std::to_string(config.prop3)},
                           {config.prop4, "提示标", "x" + std::to_string(config.prop4)},
                           {config.time, "体力标", std::to_string(config.time) + "h"}};
    int added = 0;
    for (const Content& content : all) {
        // Contents the pack does not include take no place, and without a list nothing is added,
        // so the count stays 0.
        if (content.count <= 0 || !contents) continue;
        engine::toolkit::Element* item = contents->AddItemFromPool();
        auto* typed = dynamic_cast<GamePackage::UI_ShopItemCom*>(item);
        if (!typed) {
            if (item) contents->RemoveChildToPool(*item);
            engine::core::Log::Error("ShopUI_UIView: a pack content item is no UI_ShopItemCom (product " +
                                     std::to_string(config.id) + ")");
            // Leaves the loop because the remaining contents would make the same request and could
            // log the same error again. Items already added stay.
            break;
        }
        if (typed->m_icon) typed->m_icon->SetUrl(GetItemUrl(content.picture));
        SetText(typed->m_n10.Get(), content.label);
        ++added;
    }
    // Counts the items really added. Four keep page 0; page 1 needs all five.
    SetSelected(com.m_line.Get(), added > OneLineContents ? 1 : 0);

    if (com.m_Price) {
        // The id is copied because config refers to an element of sortConfigs, which the next
        // OnListSrot clears while the handler may still be set.
        const int id = config.id;
        com.m_Price->onClick.Set([id] { InAppPurchaseController::BuyGood(id); });
    }
}

void ShopUI_UIView::SetAdsCom(const InPurchaseConfig& config, GamePackage::UI_ADSCom& com) {
    if (com.m_Price) com.m_Price->SetTitle(GetLang("$") + config.price);
    GameUtils::SetLang(com.m_goldCount.Get(), "GamePackage");
    if (!com.m_Price) return;
    const int id = config.id;
    const engine::core::Ref<ShopUI_UIView> self(this);
    // Ownership is tested at the tap, not when the row is filled, so a purchase made while the row
    // is on screen counts. The view is needed just for the toast text; an owned product returns
    // even when the view is gone.
    com.m_Price->onClick.Set([id, self] {
        PlayerDataManager* player = Player();
        if (player && player->inAppPurchaseInfo.RemoveADS()) {
            if (self) ToastScreen::Tip(self->GetLang("already remove all ads"));
            return;
        }
        InAppPurchaseController::BuyGood(id);
    });
}

void ShopUI_UIView::SetGoldCom(const InPurchaseConfig& config, GamePackage::UI_ShopGoldCom& com, int activity) {
    SetText(com.m_goldCount.Get(), std::to_string(config.gold));
    SetSelected(com.m_activity.Get(), 1 - activity);
    // Emptied in the normal list for the same reason as in SetPackCom: the row may come back from
    // the offer list.
    SetText(com.m_truegoldCount.Get(), activity == 1 ? std::to_string(config.trueGold) : std::string());
    if (!com.m_Price) return;
    com.m_Price->SetTitle(GetLang("$") + config.price);
    const int id = config.id;
    com.m_Price->onClick.Set([id] { InAppPurchaseController::BuyGood(id); });
}

}  // namespace GameMain
