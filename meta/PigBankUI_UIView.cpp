/*
 * Shows the saved coins against two thresholds from GameConfig and offers the matching product for
 * sale. Awake wires the buttons, labels the marks and copies the product row into cfg; OnEnable
 * then refreshes the figures through OnUIInfo and loads the star effect. cfg links the two halves:
 * without it the buy button is hidden, no price is written and OnBuy stops with an error. The coin
 * count is read from the player data at each refresh and is not kept here.
 */
#include "meta/PigBankUI_UIView.h"

#include <string>

#include "app/GameUtils.h"
#include "app/UIViewRegistration.h"
#include "data/ConfigManager.h"
#include "data/GameConfig.h"
#include "data/PlayerDataManager.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/List.h"
#include "engine/toolkit/TextField.h"
#include "meta/EffectTemplates.h"
#include "platform/AnalysisController.h"
#include "platform/InAppPurchaseController.h"
#include "ui_bindings/GamePackage.h"

using engine::framework::ComponentRegistry;

namespace GameMain {

namespace {

// The mark that stands for the amount from which the bank can be opened.
constexpr int OpenMarkIndex = 6;
constexpr engine::core::Vector3 StarPos{510, -520, 0};
constexpr int StarDepth = 1000;

// Sets the page of the mark's "Empty" controller and, if a label is given, its text. SetMarks
// passes 1 for a plain mark and 0 for a labelled one. A null label leaves the text alone, and a
// mark that is not a Component is skipped.
void SetMark(engine::toolkit::Element& mark, int empty, const std::string* label) {
    auto* component = dynamic_cast<engine::toolkit::Component*>(&mark);
    if (!component) return;
    if (engine::toolkit::Controller* controller = component->GetController("Empty"))
        controller->SetSelectedIndex(empty);
    if (!label) return;
    if (engine::toolkit::Element* text = component->GetChild("n13")) text->SetText(*label);
}

}  // namespace

void PigBankUI_UIView::Register() { static const UIViewRegistration<PigBankUI_UIView> registration; }

void PigBankUI_UIView::Awake(const std::any&) {
    root = dynamic_cast<GamePackage::UI_PigBankUI*>(GetRootGcom());
    GamePackage::UI_PigBankMainCom* body = root ? root->m_PigMainUI.Get() : nullptr;
    if (!body) {
        engine::core::Log::Error("PigBankUI_UIView: the root has no piggy-bank body");
        return;
    }
    const engine::core::Ref<PigBankUI_UIView> self(this);
    if (body->m_closeButton)
        body->m_closeButton->onClick.Set([self] {
            if (self) self->CloseUI();
        });
    SetMarks();

    // Cleared first, so that a run of Awake that finds no row cannot leave an earlier product in
    // place.
    cfg.reset();
    auto* config = ComponentRegistry::GetComponent<ConfigManager>();
    if (config && config->inPurchaseConfigDic)
        for (const XlsxInfo::InPurchaseConfig& row : *config->inPurchaseConfigDic)
            if (row.type == PigBankType) {
                // The row is copied, so cfg does not point into the table. The break makes the
                // first match win if several rows share the type.
                cfg = row;
                break;
            }
    if (!cfg) engine::core::Log::Error("PigBankUI_UIView: the purchase table has no piggy-bank row");
    if (body->m_BuyBtn) {
        // The button is hidden when there is nothing to sell, but its handler is set either way;
        // OnBuy makes its own check of cfg.
        body->m_BuyBtn->SetVisible(cfg.has_value());
        body->m_BuyBtn->onClick.Set([self] {
            if (self) self->OnBuy();
        });
    }
}

// Works in two passes: every mark is first made plain, then the two that carry an amount are
// labelled. With ten marks, index 6 gets PigBankVal1 and index 9 gets PigBankVal2.
void PigBankUI_UIView::SetMarks() {
    GamePackage::UI_PigBankMainCom* body = root ? root->m_PigMainUI.Get() : nullptr;
    engine::toolkit::List* marks = body ? body->m_ProgressList.Get() : nullptr;
    if (!marks) return;
    const int count = marks->numChildren();
    for (int i = 0; i < count; ++i) SetMark(marks->GetChildAt(i), 1, nullptr);
    // With fewer marks than the opening one, only the full mark is set.
    const std::string openLabel = std::to_string(GameConfig::PigBankVal1);
    const std::string fullLabel = std::to_string(GameConfig::PigBankVal2);
    if (count > OpenMarkIndex) SetMark(marks->GetChildAt(OpenMarkIndex), 0, &openLabel);
    // Written last on purpose of order: with exactly seven marks, count - 1 is also 6, and the
    // full amount replaces the opening one. The test for a count above zero keeps an empty list
    // from being asked for index -1.
    if (count > 0) SetMark(marks->GetChildAt(count - 1), 0, &fullLabel);
}

void PigBankUI_UIView::OnEnable() {
    OnUIInfo();
    GamePackage::UI_PigBankMainCom* body = root ? root->m_PigMainUI.Get() : nullptr;
    if (body) GameUtils::LoadModel_Effect(body->m_effect.Get(), EffectTemplates::Folder, "Star", StarPos, StarDepth);
}

void PigBankUI_UIView::OnLanguage() {
    GamePackage::UI_PigBankMainCom* body = root ? root->m_PigMainUI.Get() : nullptr;
    if (body) GameUtils::SetLang(body->m_Title.Get(), "GamePackage");
}

void PigBankUI_UIView::OnUIInfo() {
    GamePackage::UI_PigBankMainCom* body = root ? root->m_PigMainUI.Get() : nullptr;
    auto* player = ComponentRegistry::GetComponent<PlayerDataManager>();
    if (!body || !player) return;
    const int coins = player->pigBankData.GetContainsCoinsNum();
    if (body->m_CurCount) body->m_CurCount->SetText(std::to_string(coins));
    if (body->m_Progress) {
        body->m_Progress->SetMin(0);
        // The bar ends at PigBankVal2, the same value the last mark shows, so bar and marks must
        // keep using the same constant.
        body->m_Progress->SetMax(GameConfig::PigBankVal2);
        body->m_Progress->SetValue(static_cast<float>(coins));
    }
    // The currency sign is itself a localised text under the key "$". If that text is "$" and the
    // price is "4.99", the button reads "$ 4.99".
    if (body->m_BuyBtn && cfg) body->m_BuyBtn->SetTitle(GetLang("$") + " " + cfg->price);
    // The threshold is inclusive: PigBankVal1 - 1 coins select page 1, and PigBankVal1 coins
    // select page 0.
    const bool canOpen = coins >= GameConfig::PigBankVal1;
    if (body->m_open) body->m_open->SetSelectedIndex(canOpen ? 0 : 1);
    // The first test that holds picks the text. Below PigBankVal1 it is the first key, at exactly
    // PigBankVal2 the second, and for other openable amounts the third. The keys are looked up as
    // they stand, so they must match the localisation table character for character.
    const char* key = !canOpen                          ? "存钱罐达到可开启时的描述"
                      : coins == GameConfig::PigBankVal2 ? "存钱罐满时的描述"
                                                         : "存钱罐可以开启时的描述";
    if (body->m_Desc) body->m_Desc->SetText(GetLang(key));
}

void PigBankUI_UIView::OnBuy() {
    // Traced before the product check, so a press is counted even when there is nothing to buy.
    AnalysisController::TraceEventWithLevel("click_piggy_purchase");
    if (!cfg) {
        engine::core::Log::Error("PigBankUI_UIView.OnBuy: no piggy-bank product to buy");
        return;
    }
    // Only the product id is handed over. This method neither changes the coins nor closes the
    // window.
    InAppPurchaseController::BuyGood(cfg->id);
}

void PigBankUI_UIView::CloseUI() {
    if (GamePackage::UI_PigBankMainCom* body = root ? root->m_PigMainUI.Get() : nullptr) {
        if (body->m_n26) body->m_n26->SetVisible(false);
        if (body->m_effect) body->m_effect->SetVisible(false);
    }
    AnalysisController::TraceEventWithLevel("click_piggy_close");
    Close();
}

}  // namespace GameMain
