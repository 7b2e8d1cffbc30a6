/*
 * Wires the prompt's two buttons and keeps its texts in the current language. The level button
 * ends in OnLevelClick, which reports the click and fires a LevelGameEventArg; starting the level
 * is left to whoever handles that event.
 */
#include "meta/TipsWin_UIView.h"

#include <string>

#include "app/GameUtils.h"
#include "app/LevelGameEventArg.h"
#include "app/UIViewRegistration.h"
#include "data/PlayerRecords.h"
#include "data/PlayerDataManager.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/framework/EventComponent.h"
#include "platform/AnalysisController.h"
#include "play/GameData.h"
#include "ui_bindings/GamePackage.h"

using engine::framework::ComponentRegistry;

namespace GameMain {

namespace {


}  // namespace

void TipsWin_UIView::Register() { static const UIViewRegistration<TipsWin_UIView> registration; }

void TipsWin_UIView::Awake(const std::any&) {
    root = dynamic_cast<GamePackage::UI_TipsWin*>(GetRootGcom());
    GamePackage::UI_TipsWinCom* body = root ? root->m_MainCom.Get() : nullptr;
    if (!body) return;
    // Both handlers test this Ref, so a click that arrives after the view is gone does nothing.
    const engine::core::Ref<TipsWin_UIView> self(this);
    if (body->m_closeButton)
        body->m_closeButton->onClick.Add("TipsWin.Close", [self] {
            if (self) self->Close();
        });
    if (body->m_levelBtn)
        body->m_levelBtn->onClick.Add("TipsWin.Level", [self] {
            if (self) self->OnLevelClick();
        });
}

void TipsWin_UIView::OnLevelClick() {
    // Read once, so the event and the error text name the same level.
    const int level = PlayerRecords::CurrentLevel();
    AnalysisController::TraceEventWithLevel("click_fur_level");
    // Cleared before the event is fired, so a handler that reads the flag sees a normal level, not
    // a daily one.
    GameData::IsDaily = false;
    auto* events = ComponentRegistry::GetComponent<engine::framework::EventComponent>();
    if (!events) {
        engine::core::Log::Error("TipsWin_UIView: no event component to start level " + std::to_string(level));
        return;
    }
    events->Fire(engine::core::Ref<TipsWin_UIView>(this), LevelGameEventArg::Create(level));
}

void TipsWin_UIView::OnLanguage() {
    GamePackage::UI_TipsWinCom* body = root ? root->m_MainCom.Get() : nullptr;
    if (!body) return;
    // m_title and m_Title are two separate fields whose names differ only in case; both need the
    // text.
    GameUtils::SetLang(body->m_title.Get(), "GamePackage");
    GameUtils::SetLang(body->m_Title.Get(), "GamePackage");
    // The level number is put into the button's text here, so it is as fresh as the last
    // OnLanguage call.
    GameUtils::SetLangFormat(body->m_levelBtn.Get(), std::to_string(PlayerRecords::CurrentLevel()));
}

}  // namespace GameMain
