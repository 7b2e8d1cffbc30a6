/*
 * Paints the state of the player's chest into a popup and starts the current level from its
 * button. Awake wires the two buttons and OnLanguage sets the fixed texts. OnEnable and
 * UpdateBySecond both lead to Reflashdisplay, which reads the chest anew each time and keeps no
 * copy of it. Missing elements are skipped one by one, so a partly built popup still shows the
 * rest.
 */
#include "meta/ChestProgressPopUI_UIView.h"

#include <algorithm>
#include <string>

#include "app/GameUtils.h"
#include "app/LevelGameEventArg.h"
#include "app/TimeComponent.h"
#include "app/UIViewRegistration.h"
#include "data/PlayerRecords.h"
#include "data/PlayerDataManager.h"
#include "data/XlsxInfo/MainUIChestRewardsInfo.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/framework/EventComponent.h"
#include "engine/toolkit/Loader.h"
#include "engine/toolkit/TextField.h"
#include "platform/AnalysisController.h"
#include "play/GameData.h"
#include "ui_bindings/GamePackage.h"

using engine::core::Log;
using engine::framework::ComponentRegistry;

namespace GameMain {

namespace {


}  // namespace

void ChestProgressPopUI_UIView::Register() { static const UIViewRegistration<ChestProgressPopUI_UIView> registration; }

void ChestProgressPopUI_UIView::Awake(const std::any&) {
    root = dynamic_cast<GamePackage::UI_ChestProgressPopUI*>(GetRootGcom());
    GamePackage::UI_ChestProgressPopCom* body = root ? root->m_MainCom.Get() : nullptr;
    if (!body) {
        Log::Error("ChestProgressPopUI_UIView: the root lacks its body");
        return;
    }
    // The buttons' handlers hold a Ref, so a click after the view is gone does nothing.
    const engine::core::Ref<ChestProgressPopUI_UIView> self(this);
    if (body->m_closeButton)
        body->m_closeButton->onClick.Add("ChestProgressPop.Close", [self] {
            if (self) self->Close();
        });
    if (body->m_levelBtn)
        body->m_levelBtn->onClick.Add("ChestProgressPop.Level", [self] {
            if (self) self->StartGame();
        });
}

void ChestProgressPopUI_UIView::OnLanguage() {
    GamePackage::UI_ChestProgressPopCom* body = root ? root->m_MainCom.Get() : nullptr;
    if (!body) return;
    GameUtils::SetLang(body->m_title.Get(), "GamePackage");
    GameUtils::SetLang(body->m_Title.Get(), "GamePackage");
    // The level number is filled in here only, not by the refresh every second.
    GameUtils::SetLangFormat(body->m_levelBtn.Get(), std::to_string(PlayerRecords::CurrentLevel()));
}

void ChestProgressPopUI_UIView::OnEnable() {
    // Must come before the refresh, so that each showing can report a missing row once.
    missingRowLogged = false;
    UpdateBySecond();
}

void ChestProgressPopUI_UIView::UpdateBySecond() { Reflashdisplay(); }

void ChestProgressPopUI_UIView::Reflashdisplay() {
    GamePackage::UI_ChestProgressPopCom* body = root ? root->m_MainCom.Get() : nullptr;
    if (!body) return;
    const PlayerDataManager* player = ComponentRegistry::GetComponent<PlayerDataManager>();
    const MainUIChest* chest = player ? &player->mainUIChestInfo : nullptr;
    // A missing player, chest helper or box all give null here and share one path. Below the
    // check, a row therefore implies that `chest` and `chestUtil` are set.
    const XlsxInfo::MainUIChestRewardsInfo* row = chest && chest->chestUtil ? chest->chestUtil->Box() : nullptr;
    if (!row) {
        // Said once per showing, not every second.
        if (!missingRowLogged) Log::Error("ChestProgressPopUI_UIView: the chest's box has no row; the popup stays as it is");
        missingRowLogged = true;
        return;
    }
    // Once a row is found the flag is reset, so losing it again is logged again.
    missingRowLogged = false;
    if (GamePackage::UI_ChestProgressPopBar* bar = body->m_n30.Get()) {
        bar->SetMin(0);
        bar->SetMax(static_cast<float>(row->collectCount));
        // Capped at the target: 130 collected of 100 shows as 100, a full bar.
        bar->SetValue(static_cast<float>(std::min(row->collectCount, chest->chestUtil->curGetCount)));
    }
    if (body->m_Pos) body->m_Pos->SetUrl(GetItemUrl(row->icon));
    if (body->m_Count)
        body->m_Count->SetText(row->type == LivesRewardType ? TimeComponent::TimeSimpleFormat(row->rewardsNum)
                                                            : std::to_string(row->rewardsNum));
    if (body->m_Time) body->m_Time->SetText(chest->GetTimeFormat());
}

void ChestProgressPopUI_UIView::StartGame() {
    // Closing comes first, so the popup goes away even when no event component exists and no level
    // starts.
    Close();
    const int level = PlayerRecords::CurrentLevel();
    AnalysisController::TraceEventWithLevel("click_goldcube_level");
    // Cleared before the event is fired, so its handlers already see false.
    GameData::IsDaily = false;
    auto* events = ComponentRegistry::GetComponent<engine::framework::EventComponent>();
    if (!events) {
        Log::Error("ChestProgressPopUI_UIView: no event component to start level " + std::to_string(level));
        return;
    }
    events->Fire(engine::core::Ref<ChestProgressPopUI_UIView>(this), LevelGameEventArg::Create(level));
}

}  // namespace GameMain
