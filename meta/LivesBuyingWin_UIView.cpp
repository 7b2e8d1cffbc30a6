/*
 * Wires the two buttons of the lives window, keeps its texts current and settles a refill against
 * the player's coins. Awake finds the root once, and the other methods reach the body through it
 * and return early when it is missing. A purchase runs through BuyLives, which tests for full
 * lives first, then for coins, and turns to the shop last.
 */
#include "meta/LivesBuyingWin_UIView.h"

#include <string>

#include "app/GameUtils.h"
#include "app/UIManager.h"
#include "app/UIViewRegistration.h"
#include "data/PlayerDataManager.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/toolkit/TextField.h"
#include "platform/AnalysisController.h"
#include "ui_bindings/GamePackage.h"

using engine::framework::ComponentRegistry;

namespace GameMain {

// The local static registers the view on the first call; later calls do nothing.
void LivesBuyingWin_UIView::Register() { static const UIViewRegistration<LivesBuyingWin_UIView> registration; }

void LivesBuyingWin_UIView::Awake(const std::any&) {
    // A root of another type gives null here, and the window then stays without handlers and
    // texts.
    root = dynamic_cast<GamePackage::UI_LivesBuyingWin*>(GetRootGcom());
    GamePackage::UI_LivesBuyingWinCom* body = root ? root->m_Main.Get() : nullptr;
    if (!body) {
        engine::core::Log::Error("LivesBuyingWin_UIView: the root has no lives body");
        return;
    }
    // The handlers hold this Ref and test it on each click before they touch the view.
    const engine::core::Ref<LivesBuyingWin_UIView> self(this);
    if (body->m_Concern)
        body->m_Concern->onClick.Add("LivesBuyingWin.Buy", [self] {
            if (self) self->BuyLives();
        });
    if (body->m_close)
        body->m_close->onClick.Add("LivesBuyingWin.Close", [self] {
            if (!self) return;
            AnalysisController::TraceEventWithLevel("click_energy_close");
            self->Close();
        });
    Reflashdisplay();
}

void LivesBuyingWin_UIView::Reflashdisplay() {
    GamePackage::UI_LivesBuyingWinCom* body = root ? root->m_Main.Get() : nullptr;
    auto* player = ComponentRegistry::GetComponent<PlayerDataManager>();
    // Runs every second, so a missing body or player is passed over without a log entry.
    if (!body || !player) return;
    if (body->m_LivesNum) body->m_LivesNum->SetText(std::to_string(player->liveInfo.LivesNum()));
    if (body->m_TxtTime) body->m_TxtTime->SetText(player->timeInfo.getTime());
}

void LivesBuyingWin_UIView::OnLanguage() {
    GamePackage::UI_LivesBuyingWinCom* body = root ? root->m_Main.Get() : nullptr;
    if (!body) return;
    GameUtils::SetLang(body->m_Title.Get(), "GamePackage");
    GameUtils::SetLang(body->m_TxtTip.Get(), "GamePackage");
    // The refill button carries the key; its title field shows it.
    GameUtils::SetLang(body->m_Concern.Get(), "GamePackage");
}

void LivesBuyingWin_UIView::BuyLives() {
    AnalysisController::TraceEventWithLevel("click_getheart");
    auto* player = ComponentRegistry::GetComponent<PlayerDataManager>();
    if (!player) {
        engine::core::Log::Error("LivesBuyingWin_UIView.BuyLives: no player data");
        return;
    }
    // The window stays open while lives come back: a full refill would take the coins for nothing.
    if (player->liveInfo.LiveFull()) {
        Close();
        return;
    }
    // Lives are filled only after CostCoins reports success; on false the code goes on to the shop
    // and leaves this window open.
    if (player->coinInfo.CostCoins(RefillPrice)) {
        player->liveInfo.FillLives();
        Reflashdisplay();
        Close();
        return;
    }
    AnalysisController::TraceEventWithLevel("qim_getheart_inpur");
    if (UIManager* ui = Manager()) ui->OpenUI("ShopUI_UIView");
}

}  // namespace GameMain
