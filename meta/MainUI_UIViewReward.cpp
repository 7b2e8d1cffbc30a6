/*
 * Plays the gains of a level, a purchase or a chest as coroutines that create items on the effect
 * layer and fly them along curves onto target elements. An entry method prepares the layer and
 * hands its routine to StartRewardSequence, which first stops the running sequence and clears its
 * items, so the item lists serve one sequence at a time. Targets are placed before the flights
 * that read their positions, and the burst area is measured before items burst into it. After its
 * waits a sequence asks RewardRootLost whether its root is still the screen's; on true the cleanup
 * is already done and the routine just ends. Landing callbacks run from the tweens, some of them
 * after the routine has moved on, so they hold references and test them.
 */
#include "meta/MainUI_UIView.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "app/GameUtils.h"
#include "app/SoundComponent.h"
#include "data/PlayerRecords.h"
#include "data/ConfigManager.h"
#include "data/PlayerDataManager.h"
#include "data/XlsxInfo/MainUIChestRewardsInfo.h"
#include "data/XlsxInfo/PropInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Loader.h"
#include "engine/toolkit/ObjectTweens.h"
#include "engine/toolkit/Transition.h"
#include "meta/EffectTemplates.h"
#include "meta/HomeDecorationManager.h"
#include "ui_bindings/GamePackage.h"

using engine::core::Log;
using engine::core::NextFrame;
using engine::core::Ref;
using engine::core::Routine;
using engine::core::Vector2;
using engine::core::WaitSeconds;
using engine::framework::ComponentRegistry;
using engine::toolkit::Element;
using engine::toolkit::ObjectTweens;
using engine::tween::Ease;

// The main screen's reward sequences: gains burst out of the middle and fly into the bar, the level
// button and the chest button. They only animate; the balances are stored before they start.

namespace GameMain {

namespace {

constexpr int SoundCoins = 5;
constexpr int SoundFurnitureCoins = 6;
constexpr float ItemSide = 130;
constexpr float PropSide = 150;
constexpr float PropShrunkSide = 50;
constexpr float BurstSeconds = 0.29f;
constexpr int PathControlX = 250;
constexpr int PathControlY = 50;
// Caps the items, not the gain: with 12 pending furniture coins five items fly, and the bar still
// shows the full balance.
constexpr int MaxFurnitureItems = 5;
constexpr int EffectDepth = 1000;
constexpr engine::core::Vector3 EffectPos{193, -200, 0};

// Callers test the result for null before they use it.
PlayerDataManager* Player() { return ComponentRegistry::GetComponent<PlayerDataManager>(); }


// A missing sound component is logged and the animation goes on without sound.
void PlayRewardSound(int id) {
    if (auto* sound = ComponentRegistry::GetComponent<SoundComponent>())
        sound->PlaySound(id);
    else
        Log::Error("MainUI_UIView: no sound component for sound " + std::to_string(id));
}

void Show(Element* element, bool visible) {
    if (element) element->SetVisible(visible);
}

// Every pending gain dropped without showing it; the balances are already stored.
void DropPending(bool withProps) {
    PlayerDataManager* player = Player();
    if (!player) return;
    player->coinInfo.UpgradeEffect(0);
    player->FurnitureCoinInfo.UpgradeEffect();
    // The purchase sequence passes false here, because PropBurst clears the pending props itself
    // after sending them off.
    if (withProps) player->propInfo.UpgradeEffect();
}

// The curved move onto target over seconds, cubic in; onArrive runs when it lands.
void FlyTo(Element& item, Element& target, float seconds, bool resize, std::function<void()> onArrive) {
    // Both ends are read once, at the call. The target must already be in place, and the flight
    // does not follow it if it moves later.
    const Vector2 from = item.position();
    const Vector2 to = target.position();
    const engine::toolkit::Path path =
        GameUtils::CreateGPath({from.x, from.y, 0}, {to.x, to.y, 0}, PathControlX, PathControlY);
    ObjectTweens::MoveTo(item, path, seconds).SetEase(Ease::InCubic).OnComplete(std::move(onArrive));
    // Callers pass false when the size needs its own tween: the furniture coins hang a completion
    // on it, and the chest reward takes its size from another element than its target.
    if (resize) ObjectTweens::ResizeTo(item, target.size(), seconds).SetEase(Ease::InCubic);
}

void Trail(engine::toolkit::Component* effectCom) {
    // The effect is not recorded in exploreEffect, so DisposeRewardItems does not destroy it
    // separately.
    GameUtils::LoadModel_Effect(effectCom, EffectTemplates::Folder, "FlyTrial", EffectPos, EffectDepth);
}

// The component a bar button's icon loader shows, or null.
engine::toolkit::Component* IconEffectCom(GamePackage::UI_ResourceBtn* button) {
    if (!button || !button->m_icon) return nullptr;
    engine::toolkit::Component* shown = button->m_icon->component();
    // The cast also yields null when there is no child of that name or it is not a component, so
    // one null result covers a missing button, loader, shown component or child.
    return shown ? dynamic_cast<engine::toolkit::Component*>(shown->GetChild("EffectCom")) : nullptr;
}

}  // namespace

// The targets start hidden so that a sequence can reveal the one it needs when that gain begins:
// CoinBurst shows m_Coins, PropBurst the level button copy, RewardIenum the furniture coin and
// block targets.
void MainUI_UIView::PrepareEffectLayer() {
    GamePackage::UI_MainUI* main = mainUI.Get();
    if (!main) return;
    // Stays at 1 until the sequence ends normally and sets it back to 0. A sequence that loses its
    // root leaves it alone, since that root is no longer the screen's.
    if (main->m_EffectCtrl) main->m_EffectCtrl->SetSelectedIndex(1);
    GamePackage::UI_MainEffectCom* effect = mainEffectCom.Get();
    if (!effect) return;
    Show(effect->m_Flower.Get(), false);
    Show(effect->m_Coins.Get(), false);
    Show(effect->m_Heart.Get(), false);
    Show(effect->m_Blocks.Get(), false);
    Show(effect->m_LevelBtn.Get(), false);
    Show(effect->m_RewardIcon.Get(), false);
}

// Must run before the first FlyTo of a sequence, which takes the target's position as its end
// point. The chest reward's target is not placed here; OnGetMainChestEffect does that.
void MainUI_UIView::PlaceTargets(Element* levelButton) {
    GamePackage::UI_MainUI* main = mainUI.Get();
    GamePackage::UI_MainEffectCom* effect = mainEffectCom.Get();
    if (!main || !effect) return;
    if (GamePackage::UI_CoinLiveFurniture* bar = main->m_BarCom.Get()) {
        const auto icon = [](GamePackage::UI_ResourceBtn* button) -> Element* {
            return button ? button->m_icon.Get() : nullptr;
        };
        GameUtils::SetTargetPos(effect->m_Flower.Get(), icon(bar->m_FurnitureCoins.Get()));
        GameUtils::SetTargetPos(effect->m_Coins.Get(), icon(bar->m_Coins.Get()));
        GameUtils::SetTargetPos(effect->m_Heart.Get(), icon(bar->m_Lives.Get()));
    }
    // Blocks land on the chest button's gold icon, which is found through activityCom and not
    // through the bar.
    if (activityCom) GameUtils::SetTargetPos(effect->m_Blocks.Get(), activityCom->m_GoldIcon.Get());
    GameUtils::SetTargetPos(effect->m_LevelBtn.Get(), levelButton);
}

void MainUI_UIView::MeasureBurstArea() {
    const GamePackage::UI_MainEffectCom* effect = mainEffectCom.Get();
    const Element* area = effect ? effect->m_n8.Get() : nullptr;
    if (!area) {
        // The bounds and bornPos keep their earlier values, zero at first, so the items still move
        // but from and to those points.
        Log::Error("MainUI_UIView: the effect layer has no burst area m_n8");
        return;
    }
    startPosX = area->x();
    endPosX = area->x() + area->width();
    startPosY = area->position().y;
    endPosY = area->position().y + area->height();
    // Centred on the area and 150 beyond its bottom edge. For an area at x 100, y 300 with size
    // 400 by 200, burst points lie in x 100 to 500 and y 300 to 500, and items are born at (300,
    // 650).
    bornPos = {area->x() + area->width() * 0.5f, endPosY + 150};
}

// Relies on MeasureBurstArea having run; before that the four bounds are 0 and the result is the
// origin.
Vector2 MainUI_UIView::RandomBurstPoint() const {
    const float x = engine::core::Random::Range(startPosX, endPosX);
    const float y = engine::core::Random::Range(startPosY, endPosY);
    return {x, y};
}

// Sends a furniture coin or prop from bornPos to a random point. Coin clips do the same move in
// GoldBornEffect, because they are created hidden and released one after another.
void MainUI_UIView::Burst(Element& item) const {
    item.SetPivot({0.5f, 0.5f}, true);
    item.SetPosition(bornPos);
    ObjectTweens::MoveTo(item, RandomBurstPoint(), BurstSeconds).SetEase(Ease::OutQuint);
}

// Leaves the lists empty and the two icon references null, so a second call finds nothing to do.
// Sequences rely on this, as they call it both at their start and at their end.
void MainUI_UIView::DisposeRewardItems() {
    const auto disposeAll = [](auto& items) {
        for (auto& item : items)
            if (item) item->Dispose();
        items.clear();
    };
    disposeAll(coinClipComs);
    disposeAll(furnitureCoins);
    disposeAll(propEffectComs);
    for (const auto& effect : exploreEffect)
        if (effect) engine::core::Object::Destroy(effect);
    exploreEffect.clear();
    if (blockIcon) blockIcon->Dispose();
    blockIcon = {};
    if (rewardIcon) rewardIcon->Dispose();
    rewardIcon = {};
}

void MainUI_UIView::StopRewardSequence() {
    // GoldBornEffect was started as a coroutine of its own, so it has its own handle and is
    // stopped separately from the main sequence.
    if (bornRoutine) StopCoroutine(bornRoutine);
    if (rewardRoutine) StopCoroutine(rewardRoutine);
    bornRoutine = {};
    rewardRoutine = {};
    DisposeRewardItems();
}

void MainUI_UIView::StartRewardSequence(Routine routine) {
    StopRewardSequence();
    // Records the root before the routine starts, since RewardRootLost compares against it. The
    // old sequence is stopped first, so its items are not mixed with the new ones.
    rewardRoot = mainUI;
    rewardRoutine = StartCoroutine(std::move(routine));
}

bool MainUI_UIView::RewardRootLost() {
    // False also proves that mainUI is not null, which is why sequences dereference self->mainUI
    // without a test right after this check. The address is compared because the root is rebuilt
    // at each open, so a live screen may already have another one.
    if (rewardRoot && !rewardRoot->isDisposed() && rewardRoot.Get() == mainUI.Get()) return false;
    // The screen closed under the sequence (a level started, everything cleared): what it made went
    // with the root; the gains stay stored and are not shown later.
    if (bornRoutine) StopCoroutine(bornRoutine);
    // From here on the call has side effects, so a caller that gets true must return. Nested
    // routines each ask again after their inner one ends; the repeat is harmless because the items
    // and handle are already cleared.
    bornRoutine = {};
    DisposeRewardItems();
    DropPending(true);
    return true;
}

void MainUI_UIView::ShowGetEffect() {
    GamePackage::UI_MainUI* main = mainUI.Get();
    PlayerDataManager* player = Player();
    if (!main || !player) {
        Log::Error("MainUI_UIView.ShowGetEffect: no root or no player data");
        return;
    }
    GameUtils::SetVolumesNum(main->m_BarCom.Get(), -1);
    const MainUIChest& chest = player->mainUIChestInfo;
    // Taken as a plain number and passed by value to the routine, so the later banking of the
    // blocks does not change what is flown.
    int blocks = chest.chestUtil ? chest.chestUtil->gameGetCount : 0;
    const HomeDecorationManager* decoration = ComponentRegistry::GetComponent<HomeDecorationManager>();
    const bool guideDue = decoration && decoration->CheckForGuide();
    const bool boxCanFinish = chest.chestUtil && chest.chestUtil->CanFinishAward();
    // At level 5 with 3 furniture coins pending, no guide due and a box that cannot finish, this
    // holds: coins and furniture coins still fly, props and blocks do not. At level 2 the same
    // gains would leave the blocks and props in.
    if (!guideDue && player->FurnitureCoinInfo.effectCount > 0 && !boxCanFinish && PlayerRecords::CurrentLevel() >= 3) {
        // The screen opens on its place page: the props and blocks are not flown there.
        player->propInfo.UpgradeEffect();
        // Zero makes RewardIenum skip the block flight, while the chest progress is still
        // refreshed afterwards.
        blocks = 0;
    }
    PrepareEffectLayer();
    StartRewardSequence(RewardIenum(Ref<MainUI_UIView>(this), blocks));
}

void MainUI_UIView::ShowInAppPurchaseEffect() {
    GamePackage::UI_MainUI* main = mainUI.Get();
    if (!main) {
        Log::Error("MainUI_UIView.ShowInAppPurchaseEffect: the screen has no root");
        return;
    }
    PrepareEffectLayer();
    GameUtils::SetVolumesNum(main->m_BarCom.Get(), -1);
    StartRewardSequence(InAppPurchaseRewardIenum(Ref<MainUI_UIView>(this)));
}

// Starts no sequence and leaves m_EffectCtrl at 1. OnGetMainChestEffect later plays m_Enter
// backwards and returns the controller to 0.
void MainUI_UIView::OnOpenBoxEffectStart() {
    GamePackage::UI_MainUI* main = mainUI.Get();
    if (!main) return;
    if (main->m_EffectCtrl) main->m_EffectCtrl->SetSelectedIndex(1);
    GamePackage::UI_MainEffectCom* effect = main->m_MainEffectCom.Get();
    if (!effect) return;
    // The level button copy stays: the box opens over it.
    Show(effect->m_Flower.Get(), false);
    Show(effect->m_Coins.Get(), false);
    Show(effect->m_Heart.Get(), false);
    Show(effect->m_Blocks.Get(), false);
    Show(effect->m_RewardIcon.Get(), false);
    if (effect->m_Enter) effect->m_Enter->Play();
}

void MainUI_UIView::OnNewMainChestAwardEffect() {
    GamePackage::UI_MainUI* main = mainUI.Get();
    if (!main) {
        Log::Error("MainUI_UIView.OnNewMainChestAwardEffect: the screen has no root");
        return;
    }
    // Also hides the level button copy that OnOpenBoxEffectStart had left visible for the box.
    PrepareEffectLayer();
    GameUtils::SetVolumesNum(main->m_BarCom.Get(), 0);
    StartRewardSequence(OnGetMainChestEffect(Ref<MainUI_UIView>(this)));
}

// Runs once per landing clip, so a burst of eight clips can add eight effects to exploreEffect;
// they stay there until DisposeRewardItems destroys them.
void MainUI_UIView::CoinsEffectPlay() {
    GamePackage::UI_MainUI* main = mainUI.Get();
    GamePackage::UI_CoinLiveFurniture* bar = main ? main->m_BarCom.Get() : nullptr;
    if (!bar) return;
    if (bar->m_CoinAdd) bar->m_CoinAdd->Play();
    if (engine::core::GameObject* effect = GameUtils::LoadModel_Effect(
            IconEffectCom(bar->m_Coins.Get()), EffectTemplates::Folder, "CoinFX", EffectPos, EffectDepth))
        exploreEffect.emplace_back(effect);
}

void MainUI_UIView::FlowerEffectPlay() {
    GamePackage::UI_MainUI* main = mainUI.Get();
    GamePackage::UI_CoinLiveFurniture* bar = main ? main->m_BarCom.Get() : nullptr;
    if (!bar) return;
    if (bar->m_FlowerAdd) bar->m_FlowerAdd->Play();
    if (engine::core::GameObject* effect = GameUtils::LoadModel_Effect(
            IconEffectCom(bar->m_FurnitureCoins.Get()), EffectTemplates::Folder, "CoinFX", EffectPos, EffectDepth))
        exploreEffect.emplace_back(effect);
}

// Plays on the layer's own m_Blocks target, which PlaceTargets has laid over the chest button, and
// not on the button itself.
void MainUI_UIView::BlockEffectPlay() {
    GamePackage::UI_MainEffectCom* effect = mainEffectCom.Get();
    GamePackage::UI_GoldFlyCom* blocks = effect ? effect->m_Blocks.Get() : nullptr;
    if (!blocks) return;
    if (engine::core::GameObject* made = GameUtils::LoadModel_Effect(blocks->m_EffectCom.Get(), EffectTemplates::Folder,
                                                                     "CoinFX", EffectPos, EffectDepth))
        exploreEffect.emplace_back(made);
}

void MainUI_UIView::MainChestEffectEnd() {
    // It goes with the reward icon, so it is not kept in exploreEffect.
    if (rewardIcon)
        GameUtils::LoadModel_Effect(rewardIcon->m_EffectCom.Get(), EffectTemplates::Folder, "CoinFX", EffectPos,
                                    EffectDepth);
}

Routine MainUI_UIView::GoldBornEffect(Ref<MainUI_UIView> self, int rnadomCounbt) {
    if (!self) co_return;
    self->MeasureBurstArea();
    // The count is inclusive, matching the loop in CoinBurst. The list size is read again on each
    // pass because creation may have failed for some clips and the list can be cleared during a
    // wait.
    for (int index = 0; index <= rnadomCounbt && index < static_cast<int>(self->coinClipComs.size()); ++index) {
        if (GamePackage::UI_CoinClipCom* clip = self->coinClipComs[static_cast<std::size_t>(index)].Get()) {
            clip->SetVisible(true);
            ObjectTweens::MoveTo(*clip, self->RandomBurstPoint(), BurstSeconds).SetEase(Ease::OutQuint);
            if (clip->m_Create) clip->m_Create->Play();
        }
        // Shorter than the 0.29 s burst, so about six clips are in motion at once.
        co_await WaitSeconds(0.05f);
        // Tests self alone: RewardRootLost stops the very coroutine that runs here, and the parent
        // sequence does that check.
        if (!self) co_return;
    }
}

Routine MainUI_UIView::GoldFlyEffect(Ref<MainUI_UIView> self) {
    if (!self) co_return;
    // A copy, because DisposeRewardItems may clear coinClipComs during the waits and would break
    // iteration over the member.
    const std::vector<Ref<GamePackage::UI_CoinClipCom>> clips = self->coinClipComs;
    for (const auto& clipRef : clips) {
        GamePackage::UI_MainEffectCom* effect = self->mainEffectCom.Get();
        GamePackage::UI_CoinClipCom* clip = clipRef.Get();
        if (clip && effect && effect->m_Coins) {
            Trail(clip->m_EffectCom.Get());
            // The callback holds its own references to the view and the clip, since the 0.8 s
            // flight outlasts the 0.08 s step to the next clip.
            FlyTo(*clip, *effect->m_Coins, 0.8f, true, [self, clipRef] {
                if (clipRef) clipRef->SetVisible(false);
                if (self) self->CoinsEffectPlay();
            });
        }
        co_await WaitSeconds(0.08f);
        if (!self || self->RewardRootLost()) co_return;
    }
}

// The number of clips is random and does not depend on the coins gained. The caller must have
// measured the burst area, because the clips are placed at bornPos before GoldBornEffect measures
// again.
Routine MainUI_UIView::CoinBurst(Ref<MainUI_UIView> self) {
    GamePackage::UI_MainEffectCom* effect = self ? self->mainEffectCom.Get() : nullptr;
    if (!effect) co_return;
    Show(effect->m_Coins.Get(), true);
    PlayRewardSound(SoundCoins);
    const int n = engine::core::Random::Range(7, 10);
    // Inclusive, so n = 7 makes eight clips; a clip that cannot be created is skipped.
    for (int i = 0; i <= n; ++i) {
        GamePackage::UI_CoinClipCom* clip = GameUtils::CreateItem<GamePackage::UI_CoinClipCom>(effect);
        if (!clip) continue;
        clip->SetPivot({0.5f, 0.5f}, true);
        clip->SetPosition(self->bornPos);
        clip->SetSize(ItemSide, ItemSide);
        // Hidden until GoldBornEffect releases it.
        clip->SetVisible(false);
        self->coinClipComs.emplace_back(clip);
    }
    // Started, not awaited, so that the flights can begin while later clips are still being
    // released.
    self->bornRoutine = self->StartCoroutine(GoldBornEffect(self, n));
    // For n = 7 this is 0.2 s, while the eighth clip is released at 0.35 s. Clip k is released at
    // 0.05k and leaves at 0.2 + 0.08k, so the flight never overtakes the release.
    co_await WaitSeconds(static_cast<float>(n - 3) * 0.05f);
    if (!self || self->RewardRootLost()) co_return;
    co_await GoldFlyEffect(self);
    if (!self || self->RewardRootLost()) co_return;
    // The pending count goes to zero before the bar is refreshed below. With eight clips that
    // refresh comes about 1.14 s after the first one leaves, so the number changes while clips are
    // still landing.
    if (PlayerDataManager* player = Player()) player->coinInfo.UpgradeEffect(0);
    co_await WaitSeconds(0.5f);
    if (!self || self->RewardRootLost()) co_return;
    GameUtils::SetVolumesNum(self->mainUI->m_BarCom.Get(), 0);
}

Routine MainUI_UIView::PropBurst(Ref<MainUI_UIView> self) {
    GamePackage::UI_MainEffectCom* effect = self ? self->mainEffectCom.Get() : nullptr;
    PlayerDataManager* player = Player();
    if (!effect || !player) co_return;
    if (effect->m_LevelBtn) {
        effect->m_LevelBtn->SetVisible(true);
        GameUtils::SetLangFormat(effect->m_LevelBtn.Get(), std::to_string(PlayerRecords::CurrentLevel()));
    }
    const auto* config = ComponentRegistry::GetComponent<ConfigManager>();
    // Copied because the loop waits between props and the pending list may change in that time.
    const std::vector<PropData> pending = player->propInfo.effectDatas;
    for (const PropData& prop : pending) {
        // Fetched again on each pass, since the pointer from before a wait may no longer be the
        // screen's layer.
        effect = self->mainEffectCom.Get();
        GamePackage::UI_PropEffectCom* item = GameUtils::CreateItem<GamePackage::UI_PropEffectCom>(effect);
        if (item) {
            self->Burst(*item);
            const XlsxInfo::PropInfo* row =
                config && config->propInfoDic ? config->propInfoDic->Find(prop.id) : nullptr;
            // The prop still bursts and flies without a picture, so bad table data does not stall
            // the sequence.
            if (!row) Log::Error("MainUI_UIView: PropInfo has no row for the pending prop " + std::to_string(prop.id));
            if (row && item->m_RewardIcon) item->m_RewardIcon->SetUrl(self->GetItemUrl(row->icon));
            item->SetSize(PropSide, PropSide);
            if (item->m_Create) item->m_Create->Play();
            self->propEffectComs.emplace_back(item);
        }
        co_await WaitSeconds(0.2f);
        if (!self || self->RewardRootLost()) co_return;
    }
    const std::vector<Ref<GamePackage::UI_PropEffectCom>> items = self->propEffectComs;
    for (const auto& itemRef : items) {
        effect = self->mainEffectCom.Get();
        if (itemRef && effect && effect->m_PropEffectCom) {
            // Props share one target on the layer itself, which PlaceTargets does not move.
            FlyTo(*itemRef, *effect->m_PropEffectCom, 0.7f, false, [itemRef] {
                if (!itemRef) return;
                itemRef->SetVisible(false);
                ObjectTweens::ResizeTo(*itemRef, {PropShrunkSide, PropShrunkSide}, 0.3f)
                    .SetDelay(0.4f)
                    .SetEase(Ease::InCubic);
                ObjectTweens::FadeTo(*itemRef, 0, 0.3f).SetDelay(0.4f).SetEase(Ease::InCubic);
            });
        }
        co_await WaitSeconds(0.3f);
        if (!self || self->RewardRootLost()) co_return;
    }
    player->propInfo.UpgradeEffect();
    // Together with the last 0.3 s step this equals the 0.7 s flight, so the routine returns about
    // when the last prop lands. With three props the last leaves at 0.6 s and both end at 1.3 s.
    co_await WaitSeconds(0.4f);
}

// Shows furniture coins, coins, props and blocks in that order, skipping a kind with nothing
// pending, then refreshes the chest and starts the guide. Gains that were not flown are dropped at
// the end.
Routine MainUI_UIView::RewardIenum(Ref<MainUI_UIView> self, int bolckCount) {
    co_await WaitSeconds(1);
    if (!self || self->RewardRootLost()) co_return;
    PlayerDataManager* player = Player();
    if (!player) co_return;
    // A month box takes the place of the flights: the award is handed out, the pending gains are
    // dropped unseen and the routine ends here, without the guide or the chest check that close
    // the normal path.
    if (player->mainUIChestInfo.settlementChallenge && self->awardIdx != -1) {
        self->SetMonth(self->awardYear, self->awardMonth);
        co_await NextFrame{};
        if (!self || self->RewardRootLost()) co_return;
        if (self->mainUI->m_EffectCtrl) self->mainUI->m_EffectCtrl->SetSelectedIndex(0);
        player->playerDailyInfo.OnGetMonthAward(self->awardYear, self->awardMonth, self->awardIdx);
        self->OnDailyCollection();
        DropPending(true);
        self->SetActivityProgress({}, nullptr);
        co_return;
    }
    self->DisposeRewardItems();
    GamePackage::UI_MainPageCom* page = self->mainUI->m_MainPageCom.Get();
    self->PlaceTargets(page ? page->m_LevelBtn.Get() : nullptr);
    co_await WaitSeconds(0.25f);
    if (!self || self->RewardRootLost()) co_return;

    // Both counts are read before the first landing, whose callbacks reset the pending values.
    const int flowerGetCount = player->FurnitureCoinInfo.effectCount;
    const int coinsGetCount = player->coinInfo.effectCount;
    self->MeasureBurstArea();
    if (flowerGetCount >= 1) {
        if (GamePackage::UI_MainEffectCom* effect = self->mainEffectCom.Get()) Show(effect->m_Flower.Get(), true);
        PlayRewardSound(SoundFurnitureCoins);
        // With 2 pending, two items are made; from 5 upwards, five.
        for (int i = 0; i < std::min(flowerGetCount, MaxFurnitureItems); ++i) {
            if (GamePackage::UI_FurnitureCoins* item =
                    GameUtils::CreateItem<GamePackage::UI_FurnitureCoins>(self->mainEffectCom.Get())) {
                self->Burst(*item);
                item->SetSize(ItemSide, ItemSide);
                if (item->m_Create) item->m_Create->Play();
                if (item->m_Turn) item->m_Turn->Play();
                self->furnitureCoins.emplace_back(item);
            }
            co_await WaitSeconds(0.1f);
            if (!self || self->RewardRootLost()) co_return;
        }
        // Copied for the same reason as the clips in GoldFlyEffect: the member list can be cleared
        // while this loop waits.
        const std::vector<Ref<GamePackage::UI_FurnitureCoins>> items = self->furnitureCoins;
        for (std::size_t i = 0; i < items.size(); ++i) {
            GamePackage::UI_MainEffectCom* effect = self->mainEffectCom.Get();
            GamePackage::UI_FurnitureCoins* item = items[i].Get();
            if (item && effect && effect->m_Flower) {
                Trail(item->m_EffectCom.Get());
                const Ref<GamePackage::UI_FurnitureCoins> itemRef = items[i];
                FlyTo(*item, *effect->m_Flower, 1, false, [self, itemRef] {
                    if (itemRef) itemRef->SetVisible(false);
                    if (self) self->FlowerEffectPlay();
                });
                // Runs as long as the move, so its completion on the first item coincides with
                // that item's landing.
                auto resize = ObjectTweens::ResizeTo(*item, effect->m_Flower->size(), 1).SetEase(Ease::InCubic);
                // The bar shows the full balance once the first coin lands.
                if (i == 0)
                    resize.OnComplete([self] {
                        if (PlayerDataManager* owner = Player()) owner->FurnitureCoinInfo.UpgradeEffect();
                        if (self && self->mainUI) GameUtils::SetVolumesNum(self->mainUI->m_BarCom.Get(), -1);
                    });
            }
            co_await WaitSeconds(0.05f);
            if (!self || self->RewardRootLost()) co_return;
        }
        // With five items the last leaves at 0.2 s and this wait ends near 0.75 s, before the
        // first lands at 1 s. The coin burst therefore overlaps the furniture coins' flight.
        co_await WaitSeconds(0.5f);
        if (!self || self->RewardRootLost()) co_return;
    }
    if (coinsGetCount >= 1) {
        co_await CoinBurst(self);
        if (!self || self->RewardRootLost()) co_return;
    }
    if (!player->propInfo.effectDatas.empty()) {
        co_await PropBurst(self);
        if (!self || self->RewardRootLost()) co_return;
    }
    co_await WaitSeconds(0.1f);
    if (!self || self->RewardRootLost()) co_return;

    if (bolckCount >= 1) {
        GamePackage::UI_MainEffectCom* effect = self->mainEffectCom.Get();
        if (effect) Show(effect->m_Blocks.Get(), true);
        GamePackage::UI_GoldFlyCom* icon = GameUtils::CreateItem<GamePackage::UI_GoldFlyCom>(effect);
        // Stored even when creation failed; the null reference is tested before the flight and the
        // waits run as usual.
        self->blockIcon = Ref<GamePackage::UI_GoldFlyCom>(icon);
        if (icon && effect && effect->m_TaskPos) {
            icon->SetPivot({0.5f, 0.5f}, true);
            icon->SetPosition(effect->m_TaskPos->position());
            icon->SetSize(effect->m_TaskPos->size());
            if (icon->m_Create) icon->m_Create->Play();
        }
        co_await WaitSeconds(0.5f);
        if (!self || self->RewardRootLost()) co_return;
        effect = self->mainEffectCom.Get();
        if (self->blockIcon && effect && effect->m_Blocks) {
            const Ref<GamePackage::UI_GoldFlyCom> iconRef = self->blockIcon;
            FlyTo(*iconRef, *effect->m_Blocks, 0.8f, true, [self, iconRef] {
                if (iconRef) iconRef->SetVisible(false);
                if (self) self->BlockEffectPlay();
            });
        }
        // Longer than the 0.8 s flight, so the blocks have landed before SetActivityProgress moves
        // the chest bar.
        co_await WaitSeconds(1);
    } else {
        co_await WaitSeconds(0);
    }
    if (!self || self->RewardRootLost()) co_return;
    self->SetActivityProgress({}, nullptr);
    co_await WaitSeconds(1);
    if (!self || self->RewardRootLost()) co_return;

    if (HomeDecorationManager* decoration = ComponentRegistry::GetComponent<HomeDecorationManager>())
        decoration->StartGuide(true);
    if (self->mainUI->m_EffectCtrl) self->mainUI->m_EffectCtrl->SetSelectedIndex(0);
    self->DisposeRewardItems();
    // Catches gains whose flight was skipped, so they do not show up again in a later sequence.
    DropPending(true);
    // Comes last, when the layer is back at 0, the items are disposed and the pending gains are
    // gone.
    player->mainUIChestInfo.CheckShowGetAwardAni();
}

Routine MainUI_UIView::InAppPurchaseRewardIenum(Ref<MainUI_UIView> self) {
    co_await WaitSeconds(1);
    if (!self || self->RewardRootLost()) co_return;
    self->DisposeRewardItems();
    GamePackage::UI_MainPageCom* page = self->mainUI->m_MainPageCom.Get();
    // Below level 3 the main page's m_LevelBtnLow is the button to cover, from level 3 on
    // m_LevelBtn. Without a page the targets stay where they were.
    if (page) self->PlaceTargets(PlayerRecords::CurrentLevel() < 3 ? page->m_LevelBtnLow.Get() : page->m_LevelBtn.Get());
    co_await WaitSeconds(0.25f);
    if (!self || self->RewardRootLost()) co_return;
    self->MeasureBurstArea();
    // Runs whatever the pending coins: a purchase always shows coins arriving.
    co_await CoinBurst(self);
    if (!self || self->RewardRootLost()) co_return;
    const PlayerDataManager* player = Player();
    if (player && !player->propInfo.effectDatas.empty()) {
        co_await PropBurst(self);
        if (!self || self->RewardRootLost()) co_return;
    }
    // CoinBurst returns about 0.58 s after the last clip leaves on its 0.8 s flight, so this wait
    // lets it land before the items are disposed.
    co_await WaitSeconds(0.8f);
    if (!self || self->RewardRootLost()) co_return;
    if (self->mainUI->m_EffectCtrl) self->mainUI->m_EffectCtrl->SetSelectedIndex(0);
    self->DisposeRewardItems();
    DropPending(false);
}

// Flies the reward icon of the chest's current box from m_TaskPos to the chest button. Unlike the
// other two sequences it leaves pending gains alone when it ends normally.
Routine MainUI_UIView::OnGetMainChestEffect(Ref<MainUI_UIView> self) {
    co_await WaitSeconds(0.1f);
    if (!self || self->RewardRootLost()) co_return;
    self->DisposeRewardItems();
    const PlayerDataManager* player = Player();
    const MainUIChestUtil* chest =
        player && player->mainUIChestInfo.chestUtil ? &*player->mainUIChestInfo.chestUtil : nullptr;
    const XlsxInfo::MainUIChestRewardsInfo* row = chest ? chest->Box() : nullptr;
    // The icon is still created and flown, only without a picture, so the layer is closed as
    // usual.
    if (!row) Log::Error("MainUI_UIView: MainUIChestRewardsInfo has no row for the chest's new box");
    GamePackage::UI_MainEffectCom* effect = self->mainEffectCom.Get();
    Element* chestPos = self->activityCom ? self->activityCom->m_Pos.Get() : nullptr;
    // Done here because this sequence does not call PlaceTargets; the layout gets 0.25 s before
    // the icon is made.
    if (effect) GameUtils::SetTargetPos(effect->m_RewardIcon.Get(), chestPos);
    co_await WaitSeconds(0.25f);
    if (!self || self->RewardRootLost()) co_return;

    effect = self->mainEffectCom.Get();
    GamePackage::UI_TaskRewardCom* icon = GameUtils::CreateItem<GamePackage::UI_TaskRewardCom>(effect);
    self->rewardIcon = Ref<GamePackage::UI_TaskRewardCom>(icon);
    if (icon && effect) {
        if (row && icon->m_RewardIcon) icon->m_RewardIcon->SetUrl(self->GetItemUrl(row->icon));
        icon->SetPivot({0.5f, 0.5f}, true);
        if (effect->m_TaskPos) {
            icon->SetPosition(effect->m_TaskPos->position());
            icon->SetSize(effect->m_TaskPos->size());
        }
        if (icon->m_Create) icon->m_Create->Play();
    }
    co_await WaitSeconds(0.5f);
    if (!self || self->RewardRootLost()) co_return;

    effect = self->mainEffectCom.Get();
    // Undoes the entrance played by OnOpenBoxEffectStart while the icon sets off.
    if (effect && effect->m_Enter) effect->m_Enter->PlayReverse();
    if (self->rewardIcon && effect && effect->m_RewardIcon) {
        GamePackage::UI_TaskRewardCom& flying = *self->rewardIcon;
        FlyTo(flying, *effect->m_RewardIcon, 0.8f, false, [self] {
            if (self) self->MainChestEffectEnd();
        });
        if (chestPos) ObjectTweens::ResizeTo(flying, chestPos->size(), 0.8f).SetEase(Ease::InCubic);
    }
    // The flight takes 0.8 s, which leaves 0.7 s for the landing effect before the icon fades.
    co_await WaitSeconds(1.5f);
    if (!self || self->RewardRootLost()) co_return;

    if (self->rewardIcon) ObjectTweens::FadeTo(*self->rewardIcon, 0, 0.2f);
    if (self->activityCom && self->activityCom->m_aniCtrl) self->activityCom->m_aniCtrl->SetSelectedIndex(0);
    // Called directly with a null event, so the chest bar and its icon are refreshed and not just
    // the currency bar.
    self->SetActivityProgress({}, nullptr);
    co_await WaitSeconds(0.8f);
    if (!self || self->RewardRootLost()) co_return;
    if (self->mainUI->m_EffectCtrl) self->mainUI->m_EffectCtrl->SetSelectedIndex(0);
    // Disposed only after the 0.2 s fade has had time to finish; clearing the reference keeps a
    // later DisposeRewardItems from disposing it again.
    if (self->rewardIcon) self->rewardIcon->Dispose();
    self->rewardIcon = {};
}

}  // namespace GameMain
