/*
 * Gives reward tests a main screen with chosen balances and a way to see what its effect layer is
 * showing. A test sets the balances, opens the screen, starts a sequence, and then calls Items and
 * the small readers between frames to follow it. Items sorts the layer's living children by class
 * and leaves out the elements that belong to the layer itself, so an empty result means that no
 * flying item is left.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/XlsxInfo/PropInfo.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Graph.h"
#include "engine/toolkit/TextField.h"
#include "tests/main/MainFixture.h"

namespace rewards_test {

// What the effect layer holds at one moment: the items a sequence made, without the layer's own
// targets (which share some of their classes).
struct LayerItems {
    // These pointers are borrowed from the layer, and later frames may dispose of what they point
    // to. Take a new snapshot after stepping instead of keeping an old one.
    std::vector<GamePackage::UI_CoinClipCom*> clips;
    std::vector<GamePackage::UI_FurnitureCoins*> furniture;
    std::vector<GamePackage::UI_PropEffectCom*> props;
    std::vector<GamePackage::UI_GoldFlyCom*> blocks;
    std::vector<GamePackage::UI_TaskRewardCom*> chestRewards;

    bool Empty() const {
        return clips.empty() && furniture.empty() && props.empty() && blocks.empty() && chestRewards.empty();
    }
};

// The main screen over the shipped package with the player's balances set, and a frame-by-frame
// look at its effect layer.
class RewardTest : public main_test::MainTest {
protected:
    // The prop table is loaded before the test body runs, so a test can look up the icons it
    // expects.
    RewardTest() {
        std::string error;
        config->propInfoDic = ConfigManager::LoadConfig<XlsxInfo::PropInfo>(error);
    }

    // Used as the unit of tolerance when two moments are compared.
    static constexpr double Frame = 1.0 / 30;

    // Writes to the saved settings, so it should come before the screen is opened and its bar
    // read.
    void SetBalances(int coins, int furnitureCoins) {
        settings->SaveSetting(PlayerSettingEnum::Coins, coins);
        settings->SaveSetting(PlayerSettingEnum::FurnitureCoins, furnitureCoins);
    }

    GamePackage::UI_MainEffectCom& Layer(GameMain::MainUI_UIView& view) { return *Root(view).m_MainEffectCom; }
    // The sequence tests read 0 as the sign that no effect is running and 1 as one in progress.
    int EffectCtrl(GameMain::MainUI_UIView& view) { return Root(view).m_EffectCtrl->selectedIndex(); }
    std::string BarCoins(GameMain::MainUI_UIView& view) { return Root(view).m_BarCom->m_Coins->m_title->text(); }
    std::string BarFurniture(GameMain::MainUI_UIView& view) {
        return Root(view).m_BarCom->m_FurnitureCoins->m_title->text();
    }

    LayerItems Items(GameMain::MainUI_UIView& view) {
        LayerItems items;
        GamePackage::UI_MainEffectCom& layer = Layer(view);
        for (int i = 0; i < layer.numChildren(); ++i) {
            engine::toolkit::Element* child = &layer.GetChildAt(i);
            // A disposed child can still be in the list for a moment and must not count as an
            // item.
            if (child->isDisposed()) continue;
            if (auto* clip = dynamic_cast<GamePackage::UI_CoinClipCom*>(child)) items.clips.push_back(clip);
            // The layer's own element has the same class as the flying coins, so only its address
            // tells it apart. Without this check Empty could not become true.
            if (auto* coin = dynamic_cast<GamePackage::UI_FurnitureCoins*>(child); coin && coin != layer.m_Flower.Get())
                items.furniture.push_back(coin);
            if (auto* prop = dynamic_cast<GamePackage::UI_PropEffectCom*>(child);
                prop && prop != layer.m_PropEffectCom.Get())
                items.props.push_back(prop);
            if (auto* block = dynamic_cast<GamePackage::UI_GoldFlyCom*>(child); block && block != layer.m_Blocks.Get())
                items.blocks.push_back(block);
            if (auto* reward = dynamic_cast<GamePackage::UI_TaskRewardCom*>(child);
                reward && reward != layer.m_RewardIcon.Get())
                items.chestRewards.push_back(reward);
        }
        return items;
    }

    // An item's flight has begun once its trail is in its effect container.
    template <class T>
    static bool Trailing(T* item) {
        // Each link may be missing before the flight starts, so the chain is tested from the
        // outside in and ends in false at the first gap.
        return item && item->m_EffectCom && item->m_EffectCom->m_n0 && item->m_EffectCom->m_n0->nativeObject();
    }

    // Engine time, which moves on as a test steps frames. Loops that wait on it must step the app
    // or they will not end.
    static double Now() { return engine::core::Time::timeAsDouble(); }
};

}  // namespace rewards_test
