#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "app/SoundComponent.h"
#include "data/PlayerSettingEnum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/toolkit/Settings.h"
#include "engine/ugui/Text.h"
#include "play/Cell.h"
#include "play/Clock.h"
#include "play/GameWindow.h"
#include "tests/board/GameWindowFixture.h"

namespace props_testing {

// The play window under the canvas rig with the sound object and a clock, on a board whose tile
// kinds a test writes as letters: "AABC" is two tiles of kind 1, one of 2, one of 3. The player
// starts with no props and no coins.
class PropsTest : public board_testing::GameWindowTest {
protected:
    PropsTest() {
        engine::core::GameObject::Create("Sound").AddComponent<SoundComponent>().Init();
        for (int id = 1; id <= 4; ++id) SetProps(id, 0);
        SetCoins(0);
        engine::core::GameObject& dial =
            engine::core::GameObject::CreateWithRectTransform("clock", &window->gameObject().transform());
        auto& clock = dial.AddComponent<Clock>();
        clock.rtfHour = engine::core::Ref<engine::core::Transform>(Rect("rtfHour", dial.transform()));
        clock.rtfMinute = engine::core::Ref<engine::core::Transform>(Rect("rtfMinute", dial.transform()));
        clock.rtfSecond = engine::core::Ref<engine::core::Transform>(Rect("rtfSecond", dial.transform()));
        clock.txtDailyTime = TextOf("txtDailyTime", dial.transform());
        dial.SetActive(false);
        window->clock = engine::core::Ref<Clock>(clock);
    }

    ~PropsTest() override { engine::toolkit::Settings::Reset(); }

    static int Kind(char letter) { return letter - 'A' + 1; }
    static char Letter(int kind) { return static_cast<char>('A' + kind - 1); }

    void SetProps(int id, int count) { players->propInfo.OnPropNumChange(id, count - players->propInfo.GetPropNum(id)); }
    void SetCoins(int coins) { settings->SaveSetting(PlayerSettingEnum::Coins, coins); }
    int Props(int id) const { return players->propInfo.GetPropNum(id); }
    int Coins() const { return players->coinInfo.CoinsNum(); }

    // A one-layer board of free tiles, six a row, with the kinds given (a multiple of three), played
    // through its entry. Tiles (layer, x, y) of `above` lie over it, with the kinds of aboveKinds.
    void Board(const std::string& kinds, const std::vector<std::array<int, 3>>& above = {},
               const std::string& aboveKinds = "") {
        board_testing::StageSketch sketch;
        for (const auto& tile : above) sketch.layers = std::max(sketch.layers, tile[0] + 1);
        for (std::size_t i = 0; i < kinds.size(); ++i)
            sketch.tiles.push_back({0, 2 * static_cast<int>(i % 6) - 5, 2 * static_cast<int>(i / 6)});
        for (const auto& tile : above) sketch.tiles.push_back(tile);
        sketch.spawnGroups = {static_cast<int>(sketch.tiles.size() / 3)};
        resources.WriteStage(101, sketch.Json());
        SetLevel(1);
        Show();
        PlayThroughEntry();
        ASSERT_EQ(window->m_Cells.size(), kinds.size() + above.size());
        // Each tile gets the letter of its place in the sketch, wherever the build put it.
        for (const auto& cell : window->m_Cells) {
            std::size_t index = 0;
            for (; index < sketch.tiles.size(); ++index) {
                const auto& [layer, x, y] = sketch.tiles[index];
                if (cell->BlockId() == layer && cell->Key() == Vector2Int{x, y}) break;
            }
            ASSERT_LT(index, sketch.tiles.size());
            const char letter = index < kinds.size() ? kinds[index] : aboveKinds.at(index - kinds.size());
            cell->ResetId(Kind(letter), 0, 0);
        }
        app.Logs().Clear();
        app.Audio().ClearStarts();
    }

    // The first pickable board tile of the kind.
    Cell* Take(char letter) const {
        for (const auto& cell : window->m_Cells)
            if (cell && cell->Interactable() && cell->Id() == Kind(letter)) return cell.Get();
        ADD_FAILURE() << "no pickable tile of kind " << letter;
        return nullptr;
    }
    // Each tile sent as a release sends it; no frame passes.
    void Send(const std::string& letters) {
        for (char letter : letters)
            if (Cell* cell = Take(letter)) {
                window->PutIntoResult(*cell);
                window->AdjustResultPosition();
            }
    }
    std::string Tray() const {
        std::string letters;
        for (const auto& cell : window->resultCells) letters += cell ? Letter(cell->Id()) : '?';
        return letters;
    }
    int OnBoard(char letter) const {
        return static_cast<int>(std::count_if(window->m_Cells.begin(), window->m_Cells.end(),
                                              [letter](const auto& cell) { return cell && cell->Id() == Kind(letter); }));
    }

    // The analytics events sent since the board was made, by name.
    std::vector<std::string> Events() const {
        static const std::string prefix = "eventName is: ";
        std::vector<std::string> names;
        for (const auto& line : const_cast<support::HeadlessApp&>(app).Logs().Lines()) {
            const auto at = line.text.find(prefix);
            if (at == std::string::npos) continue;
            const std::string rest = line.text.substr(at + prefix.size());
            names.push_back(rest.substr(0, rest.find(',')));
        }
        return names;
    }
    std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        for (const auto& start : app.Audio().Starts()) names.push_back(start.clip ? start.clip->name() : "");
        return names;
    }
    bool ShopRequested() const { return const_cast<support::HeadlessApp&>(app).Logs().Contains("ShopUI_UIView"); }
};

}  // namespace props_testing
