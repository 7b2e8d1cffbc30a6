/*
 * Plays the opening of the chest as a chain of callbacks. Enabling the window reads the current
 * box row, an icon flies from the main screen's chest button to the window's own icon, and the end
 * of that flight fills in the amount and arms OK. OK pays the reward, plays the closing transition
 * and closes the window. The FlyItemInfo built at the start travels by value through the chain,
 * and the callbacks that call back into the view hold a Ref to it, which they test first.
 */
#include "meta/OpenBoxUI_UIView.h"

#include <string>

#include "app/GameUtils.h"
#include "app/TimeComponent.h"
#include "app/UIManager.h"
#include "app/UIViewRegistration.h"
#include "data/PlayerDataManager.h"
#include "data/XlsxInfo/MainUIChestRewardsInfo.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/toolkit/Loader.h"
#include "engine/toolkit/ObjectTweens.h"
#include "engine/toolkit/TextField.h"
#include "engine/toolkit/Transition.h"
#include "meta/MainUI_UIView.h"
#include "ui_bindings/GamePackage.h"

using engine::core::Log;
using engine::core::Ref;
using engine::framework::ComponentRegistry;
using engine::toolkit::ObjectTweens;

namespace GameMain {

// The registration is a function-local static, so it is built on the first call and later calls do
// nothing.
void OpenBoxUI_UIView::Register() { static const UIViewRegistration<OpenBoxUI_UIView> registration; }

// Looked up at each use instead of being stored. The callers test for null, so the window still
// shows and pays its box when the main screen is absent.
MainUI_UIView* OpenBoxUI_UIView::Main() const {
    const UIManager* manager = Manager();
    return manager ? manager->GetUI<MainUI_UIView>() : nullptr;
}

void OpenBoxUI_UIView::Awake(const std::any&) {
    // A root of another type casts to null. The Ref then stays empty, and the methods that need
    // the window's parts test for that.
    openBoxUI = Ref<GamePackage::UI_OpenBoxUI>(dynamic_cast<GamePackage::UI_OpenBoxUI*>(GetRootGcom()));
    if (!openBoxUI) Log::Error("OpenBoxUI_UIView: the root is no UI_OpenBoxUI");
}

void OpenBoxUI_UIView::OnEnable() {
    if (MainUI_UIView* main = Main()) main->OnOpenBoxEffectStart();
    OnShowRewardEffect();
}

void OpenBoxUI_UIView::OnLanguage() {
    if (openBoxUI) GameUtils::SetLang(openBoxUI->m_OkBtn.Get(), "GamePackage");
}

void OpenBoxUI_UIView::OnShowRewardEffect() {
    const PlayerDataManager* player = ComponentRegistry::GetComponent<PlayerDataManager>();
    const MainUIChest* chest = player ? &player->mainUIChestInfo : nullptr;
    const XlsxInfo::MainUIChestRewardsInfo* row = chest && chest->chestUtil ? chest->chestUtil->Box() : nullptr;
    if (!row) {
        Log::Error("OpenBoxUI_UIView: no chest box row to show");
        return;
    }
    // From here on the reward is a copy: OnShowInfo shows this count and icon without going back
    // to the chest row.
    FlyItemInfo info;
    info.count = row->rewardsNum;
    info.iconName = row->icon;
    const MainUI_UIView* main = Main();
    const GamePackage::UI_MainUI* mainRoot = main ? main->GetMain() : nullptr;
    const GamePackage::UI_MainPageCom* page = mainRoot ? mainRoot->m_MainPageCom.Get() : nullptr;
    const GamePackage::UI_ActivityButton* chestButton = page ? page->m_ActivityCom.Get() : nullptr;
    // When any link from the main screen to the button is missing, the target stays empty and
    // ShowOriEffect starts the icon from wherever it already is.
    if (chestButton) info.target = Ref<engine::toolkit::Element>(chestButton->m_Pos.Get());
    ShowOriEffect(info);
}

void OpenBoxUI_UIView::ShowOriEffect(const FlyItemInfo& info) {
    GamePackage::UI_OpenBoxUI* box = openBoxUI.Get();
    engine::toolkit::Loader* flying = box ? box->m_Icon0.Get() : nullptr;
    engine::toolkit::Loader* place = box ? box->m_Icon.Get() : nullptr;
    if (!flying || !place) {
        Log::Error("OpenBoxUI_UIView: the window lacks m_Icon0 or m_Icon");
        return;
    }
    flying->SetUrl(GetItemUrl(info.iconName));
    flying->SetVisible(true);
    if (info.target) {
        GameUtils::SetTargetPos(flying, info.target.Get());
        flying->SetSize(info.target->size());
    } else {
        Log::Warning("OpenBoxUI_UIView: no chest button to start the reward from");
    }
    // Read only after SetTargetPos has moved the icon onto the chest button. Read earlier, the
    // path would start at the icon's previous place.
    const engine::core::Vector2 from = flying->position();
    const engine::core::Vector2 to = place->position();
    ObjectTweens::MoveTo(*flying, GameUtils::CreateGPath({from.x, from.y, 0}, {to.x, to.y, 0}, -50, -250), RiseSeconds)
        .SetDelay(RiseDelaySeconds);
    if (MainUI_UIView* main = Main()) main->OnGetActivity();
    const Ref<OpenBoxUI_UIView> self(this);
    // Moving and resizing share a delay of 1 s and a length of 1 s, so the icon reaches its place
    // and size together, about 2 s after this call. The next step hangs on the resize alone so
    // that it runs once. The lambda copies info because the caller's object is gone by then.
    ObjectTweens::ResizeTo(*flying, place->size(), RiseSeconds).SetDelay(RiseDelaySeconds).OnComplete([self, info] {
        if (self) self->OnShowInfo(info);
    });
}

void OpenBoxUI_UIView::OnShowInfo(const FlyItemInfo& info) {
    GamePackage::UI_OpenBoxUI* box = openBoxUI.Get();
    if (!box) return;
    // An ordinary reward shows its bare number, so a count of 50 reads "50"; only the lives icon
    // has its count formatted as a time.
    if (box->m_Count)
        box->m_Count->SetText(info.iconName == LivesIcon ? TimeComponent::TimeSimpleFormat(info.count)
                                                         : std::to_string(info.count));
    if (box->m_Icon) box->m_Icon->SetUrl(GetItemUrl(info.iconName));
    // The callback gets its own Ref to the flying icon and hides that icon without going through
    // the view. With no m_Show transition the icon is hidden at once.
    const Ref<engine::toolkit::Loader> flying = box->m_Icon0;
    if (box->m_Show)
        box->m_Show->Play([flying] {
            if (flying) flying->SetVisible(false);
        });
    else if (flying)
        flying->SetVisible(false);
    if (!box->m_OkBtn) return;
    const Ref<OpenBoxUI_UIView> self(this);
    // The button gets its handler only here, once the flight has ended, and OnReceiveBox takes it
    // away again.
    box->m_OkBtn->onClick.Set(engine::toolkit::EventListener::PlainHandler([self] {
        if (self) self->OnReceiveBox();
    }));
}

void OpenBoxUI_UIView::OnReceiveBox() {
    GamePackage::UI_OpenBoxUI* box = openBoxUI.Get();
    if (!box) return;
    // One press only: a second one during the close would pay the next box unseen.
    if (box->m_OkBtn) box->m_OkBtn->onClick.Clear();
    // The reward is paid before the closing transition starts, so the payment does not depend on
    // that transition's callback being reached.
    if (auto* player = ComponentRegistry::GetComponent<PlayerDataManager>()) player->mainUIChestInfo.GetReward();
    const Ref<OpenBoxUI_UIView> self(this);
    if (box->m_Close)
        box->m_Close->Play([self] {
            if (self) self->BlockEndEffect();
        });
    else
        BlockEndEffect();
}

void OpenBoxUI_UIView::BlockEndEffect() {
    // By now GetReward has run, so the main screen starts its new-award effect after the payment,
    // not before.
    if (MainUI_UIView* main = Main()) main->OnNewMainChestAwardEffect();
    Close();
}

}  // namespace GameMain
