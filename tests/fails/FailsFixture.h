#pragma once

#include <gtest/gtest.h>

#include <any>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/ExitGameEventArg.h"
#include "data/PlayerSettingEnum.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/framework/EventComponent.h"
#include "play/FailedWindow.h"
#include "play/GameData.h"
#include "play/LostStrengthWindow.h"
#include "play/TimeOutWindow.h"
#include "tests/scene/SceneFixture.h"

namespace fails_testing {

// The play scene loaded over fresh player records, with the level-end events and the analytics the
// host received recorded. Points are in design space (1080 x 1920, y down); the windows' panels are
// centred, so a button's point is the screen centre minus its panel offset.
class FailsTest : public scene_testing::SceneTest {
protected:
    static constexpr engine::core::Vector2 Shade{540, 200};
    static constexpr engine::core::Vector2 Retry{540, 1020};
    static constexpr engine::core::Vector2 GiveUp{540, 1200};
    static constexpr engine::core::Vector2 Restart{540, 980};
    static constexpr engine::core::Vector2 Home{540, 1120};
    static constexpr engine::core::Vector2 Close{540, 1260};

    struct LevelEnd {
        int gameType;
        bool isSuccess;
        friend bool operator==(const LevelEnd&, const LevelEnd&) = default;
    };
    struct Event {
        std::string name;
        std::string json;
        friend bool operator==(const Event&, const Event&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Event& event) {
            return out << event.name << " " << event.json;
        }
    };

    FailsTest() {
        auto* events = engine::framework::ComponentRegistry::GetComponent<engine::framework::EventComponent>();
        events->Subscribe(ExitGameEventArg::EventId(), [this](const std::any&, const engine::framework::GameEventArgs& e) {
            const auto& exit = static_cast<const ExitGameEventArg&>(e);
            levelEnds.push_back({exit.GameType, exit.IsSuccess});
        });
    }
    ~FailsTest() override {
        GameData::IsDaily = false;
        GameData::dailyConfig.reset();
    }

    // The scene, its first board built and every window's first frame run.
    void LoadBoard() {
        LoadScene();
        ASSERT_TRUE(app.RunUntil([&] { return Window() && Window()->IsInvoking("PlayMoveIn"); }, 3));
        app.StepSeconds(2);
        app.Host().ClearJournal();
    }

    // Shown, with its show played out.
    void Show(const std::string& name) {
        Manager().ShowWindow(name);
        app.StepSeconds(0.5);
    }
    // A tap, then enough frames for any hide to finish.
    void TapAndSettle(engine::core::Vector2 point) {
        app.Tap(point);
        app.StepSeconds(0.5);
    }

    bool Showing(const std::string& name) { return Manager().IsShowWindow(name); }

    void SetCoins(int coins) { settings->SaveSetting(PlayerSettingEnum::Coins, coins); }
    void SetLives(int lives) { settings->SaveSetting(PlayerSettingEnum::Lives, lives); }

    std::vector<Event> Events() {
        std::vector<Event> events;
        for (const auto& call : app.Host().CallsTo("logEvent"))
            events.push_back({call.arguments[0].AsText(), call.arguments[1].AsText()});
        return events;
    }
    // Errors naming the screen since the test began.
    int ScreenAsks(const std::string& screen) {
        int count = 0;
        for (const auto& line : app.Logs().Lines())
            if (line.text.find(screen) != std::string::npos) ++count;
        return count;
    }

    FailedWindow* Failed() { return Manager().GetWindow<FailedWindow>(FailedWindow::Name); }
    LostStrengthWindow* Leave() { return Manager().GetWindow<LostStrengthWindow>(LostStrengthWindow::Name); }

    std::vector<LevelEnd> levelEnds;
};

}  // namespace fails_testing
