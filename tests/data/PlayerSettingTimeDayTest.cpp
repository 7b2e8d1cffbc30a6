/*
 * The day check of TimeComponent runs here against a day number kept in the preference store,
 * first through the clock and then through PlayerSettingTimeDay alone. The clock owns the store
 * adapter and the listener it is given, so both are installed before StartCheckDay, and results
 * are read from the outside.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/TimeComponent.h"
#include "data/PlayerSettingComponent.h"
#include "data/PlayerSettingTimeDay.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "tests/support/HeadlessApp.h"

namespace {

// The count is a reference to the test's own variable, since the listener itself is moved into the
// clock.
class CountingListener : public CrossDayListener {
public:
    explicit CountingListener(int& count) : count(count) {}
    void OnCrossDay() override { ++count; }

private:
    int& count;
};

TEST(PlayerSettingTimeDayTest, TheClockKeepsItsDayInTheSettingsStore) {
    support::HeadlessApp app;
    auto& settings = engine::core::GameObject::Create("Settings").AddComponent<PlayerSettingComponent>(app.Store());
    auto& time = engine::core::GameObject::Create("Time").AddComponent<TimeComponent>();
    int reports = 0;
    time.InstallTimeDayStore(std::make_unique<PlayerSettingTimeDay>(settings));
    time.InstallCrossDayListener(std::make_unique<CountingListener>(reports));

    time.StartCheckDay();
    EXPECT_EQ(reports, 1);
    // 2024-03-05, the harness's local date.
    const int today = static_cast<int>(engine::core::DateTime::DaysFromCivil(2024, 3, 5));
    EXPECT_EQ(app.Store().GetInt("TimeDay"), today);
    // The stored day now equals today, so three more seconds on the same date bring no second
    // report.
    app.StepSeconds(3);
    EXPECT_EQ(reports, 1);
}

TEST(PlayerSettingTimeDayTest, ASettingsStoreThatIsGoneReadsZeroAndIsLogged) {
    support::HeadlessApp app;
    auto& settings = engine::core::GameObject::Create("Settings").AddComponent<PlayerSettingComponent>(app.Store());
    PlayerSettingTimeDay day(settings);
    engine::core::Object::DestroyImmediate(settings.gameObject());
    EXPECT_EQ(day.ReadTimeDay(), 0);
    day.WriteTimeDay(5);
    EXPECT_FALSE(app.Store().HasKey("TimeDay"));
    // One error comes from the read and one from the write.
    EXPECT_EQ(app.Logs().Count(engine::core::LogLevel::Error), 2);
}

}  // namespace
