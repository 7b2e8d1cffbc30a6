/*
 * Checks the static helpers of GameUtils in two groups. Those that take plain values, for bent
 * paths, day numbers and runs of integers, run without the app from tables of cases, where each
 * case carries an input and its expected result. The others need widgets, the game package or the
 * saved records, so they run on ScreensTest, which is built anew for each test. There a test sets
 * texts or settings, calls a helper, steps app when the result takes time, and reads the widgets
 * or the log back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Extensions.h"
#include "app/GameUtils.h"
#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Graph.h"
#include "engine/toolkit/Loader.h"
#include "engine/toolkit/Package.h"
#include "engine/toolkit/TextField.h"
#include "tests/screens/ScreensFixture.h"
#include "ui_bindings/GamePackage.h"

namespace {

using engine::core::Vector2;
using engine::core::Vector3;

// control1 and control2 are the handles expected on the first point for the sizes 50 and 20 that
// the test passes. The last point has no fields here, since its place is checked against end.
struct PathCase {
    const char* name;
    Vector3 start;
    Vector3 end;
    Vector2 control1;
    Vector2 control2;
};

class GPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(GPath, BendsTheFirstPointsControlsAndLeavesTheLastPlain) {
    const PathCase& c = GetParam();
    // The handles depend on the direction in x. Going right from 0 to 100 gives 0 + 50 = 50 for
    // control1.x and 100 + 20 = 120 for control2.x; going left both sizes are subtracted, so 100
    // to 0 gives 50 and -20. control2.y is end.y less 50, as in 100 - 50 = 50 for straightUp.
    const engine::toolkit::Path path = GameUtils::CreateGPath(c.start, c.end, 50, 20);
    // Fatal on failure, because the lines below index both points.
    ASSERT_EQ(path.points().size(), 2u);
    const auto& first = path.points()[0];
    const auto& last = path.points()[1];
    EXPECT_EQ(first.position, Vector2(c.start.x, c.start.y));
    EXPECT_EQ(first.control1, c.control1);
    EXPECT_EQ(first.control2, c.control2);
    EXPECT_EQ(first.curveType, engine::toolkit::Path::CurveType::CubicBezier);
    EXPECT_TRUE(first.isCorner);
    EXPECT_EQ(last.position, Vector2(c.end.x, c.end.y));
    EXPECT_EQ(last.curveType, engine::toolkit::Path::CurveType::Straight);
    EXPECT_FALSE(last.isCorner);
}

// The lambda turns each name into the suffix of its test, so the names must be unique and free of
// spaces and punctuation, as gtest demands.
INSTANTIATE_TEST_SUITE_P(Directions, GPath,
                         ::testing::Values(PathCase{"leftToRight", {0, 0, 0}, {100, 0, 0}, {50, 0}, {120, -50}},
                                           PathCase{"rightToLeft", {100, 0, 0}, {0, 0, 0}, {50, 0}, {-20, -50}},
                                           // Equal x counts as right to left.
                                           PathCase{"straightUp", {10, 0, 0}, {10, 100, 0}, {-40, 0}, {-10, 50}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DayCase {
    engine::core::DateTime when;
    int days;
};

class Days : public ::testing::TestWithParam<DayCase> {};

TEST_P(Days, CountsWholeDaysTowardZeroLikeTheClock) {
    const DayCase& c = GetParam();
    EXPECT_EQ(GameUtils::DaySince1970(c.when), c.days);
    // Two functions make the same count, so a change of rounding in one must be made in the other.
    EXPECT_EQ(GameUtils::DaySince1970(c.when), Extensions::DaySince1970(c.when));
}

// Noon on 31 December 1969 is half a day before the epoch and truncates to 0, where rounding down
// would give -1; midnight on the 30th is exactly two days before and gives -2. The last
// millisecond of 5 March 2024 still belongs to day 19787.
INSTANTIATE_TEST_SUITE_P(Dates, Days,
                         ::testing::Values(DayCase{{1970, 1, 2, 12, 0, 0, 0}, 1}, DayCase{{1969, 12, 31, 12, 0, 0, 0}, 0},
                                           DayCase{{1970, 1, 1, 0, 0, 0, 0}, 0}, DayCase{{1969, 12, 30, 0, 0, 0, 0}, -2},
                                           DayCase{{2024, 3, 5, 23, 59, 59, 999}, 19787}));

// sorted is checked whatever the verdict: a refused list is sorted too, so {4, 2} comes back as
// {2, 4}.
struct RunCase {
    std::vector<int> list;
    bool consequent;
    std::vector<int> sorted;
};

class Runs : public ::testing::TestWithParam<RunCase> {};

TEST_P(Runs, SortsInPlaceAndNeedsDistinctValuesWithoutGaps) {
    // A copy, because the helper sorts the list it is given and GetParam returns a const
    // reference.
    RunCase c = GetParam();
    EXPECT_EQ(GameUtils::ListIsConsequent(&c.list), c.consequent);
    EXPECT_EQ(c.list, c.sorted);
}

// {1, 1, 3} spans 3 - 1 = 2, just as three consecutive values do, so comparing the ends with the
// size is not enough and the duplicate must be noticed. A single value counts as a run, an empty
// list does not.
INSTANTIATE_TEST_SUITE_P(Lists, Runs,
                         ::testing::Values(RunCase{{3, 1, 2}, true, {1, 2, 3}}, RunCase{{1, 1, 3}, false, {1, 1, 3}},
                                           RunCase{{7}, true, {7}}, RunCase{{4, 2}, false, {2, 4}},
                                           RunCase{{-1, 1, 0}, true, {-1, 0, 1}}, RunCase{{}, false, {}}));

// A plain TEST can share the name Runs, because the parameterised suite is registered with its
// prefix as Lists/Runs.
TEST(Runs, NoListIsNoRun) { EXPECT_FALSE(GameUtils::ListIsConsequent(nullptr)); }

class GameUtilsScreens : public screens_test::ScreensTest {};

TEST_F(GameUtilsScreens, ObjectsTakeTheTextByTheirKind) {
    engine::toolkit::TextField text;
    engine::toolkit::Button button;
    engine::toolkit::Loader loader;
    engine::toolkit::Graph graph;
    // The loader case resolves its item name within this static package name, so it has to be set
    // before the calls.
    GameUtils::packageName = "GamePackage";
    GameUtils::SetObjectLang(&text, "hello");
    GameUtils::SetObjectLang(&button, "press");
    GameUtils::SetObjectLang(&loader, "ui_star");
    // A graph has no text to take and null is allowed; these two calls need only return.
    GameUtils::SetObjectLang(&graph, "ignored");
    GameUtils::SetObjectLang(nullptr, "ignored");
    EXPECT_EQ(text.text(), "hello");
    EXPECT_EQ(button.title(), "press");
    EXPECT_EQ(loader.url(), engine::toolkit::Package::ItemAddress("GamePackage", "ui_star"));
    // The comparison above would also hold if both addresses were empty.
    EXPECT_FALSE(loader.url().empty());
}

TEST_F(GameUtilsScreens, AnObjectWithoutKeyKeepsItsTextAndLogs) {
    engine::toolkit::TextField text;
    text.SetText("before");
    // The language key is looked for in data, which this field never got.
    GameUtils::SetLang(&text, "GamePackage");
    EXPECT_EQ(text.text(), "before");
    EXPECT_EQ(LogCount(engine::core::LogLevel::Error, "no language key"), 1);
}

TEST_F(GameUtilsScreens, FormatsFillOnlyTheValuesGiven) {
    // The first key of the table is taken, so the test does not depend on a particular shipped
    // text.
    const std::string key = language->LanguageInfoDic.begin()->first;
    const std::string localised = language->GetLocalization(key);
    engine::toolkit::TextField text;
    text.data = std::string(key);
    GameUtils::SetLang(&text, "GamePackage");
    EXPECT_EQ(text.text(), localised);
    EXPECT_EQ(GameUtils::packageName, "GamePackage");

    // A key that is not in the table reads as itself: a format of our own.
    text.data = std::string("{0} and {1}");
    // With one value given, {1} stays in the text as it is instead of failing for want of a second
    // value.
    GameUtils::SetLangFormat(&text, "one");
    EXPECT_EQ(text.text(), "one and {1}");
    GameUtils::SetLangFormat(&text, "one", "two");
    EXPECT_EQ(text.text(), "one and two");
    // Slots are matched by number and not by place, so a, b, c come out as cba.
    text.data = std::string("{2}{1}{0}");
    GameUtils::SetLangFormat(&text, "a", "b", "c");
    EXPECT_EQ(text.text(), "cba");
}

TEST_F(GameUtilsScreens, ACountUpRunsOnRealTimeWhileTheGameIsPaused) {
    engine::toolkit::TextField text;
    text.SetText("10");
    // A scale of 0 stops game time; a count tied to it would stay at 10.
    engine::core::Time::SetTimeScale(0);
    // The count starts from the number the field shows. The format has no decimals, and stoi below
    // can read the text while it changes.
    GameUtils::StartCountUp(text, 20, true, "{0:f0}");
    EXPECT_EQ(text.text(), "10");
    app.StepSeconds(0.25);
    const int midway = std::stoi(text.text());
    EXPECT_GT(midway, 10);
    EXPECT_LT(midway, 20);
    // 0.25 + 0.3 = 0.55 seconds in all, by which time the count must stand on its target.
    app.StepSeconds(0.3);
    EXPECT_EQ(text.text(), "20");
    // The scale is set by a static call, so it is put back for the tests that follow.
    engine::core::Time::SetTimeScale(1);
}

TEST_F(GameUtilsScreens, ACountUpFromNoNumberStartsAtZero) {
    engine::toolkit::TextField text;
    text.SetText("Max");
    // "Max" does not parse as a number, so the count begins at 0, and the field shows that before
    // any time has passed.
    GameUtils::StartCountUp(text, 40, true, "{0:f0}");
    EXPECT_EQ(text.text(), "0");
    app.StepSeconds(0.6);
    EXPECT_EQ(text.text(), "40");
}

TEST_F(GameUtilsScreens, TheNewestRefreshSetsTheFinalText) {
    engine::toolkit::TextField text;
    text.SetText("0");
    GameUtils::StartCountUp(text, 100, true, "{0:f0}");
    app.StepFrames(3);
    // Passing false sets the value at once. The count to 100 began three frames earlier and must
    // not write over the 50 in the second that follows.
    GameUtils::StartCountUp(text, 50, false, "{0:f0}");
    EXPECT_EQ(text.text(), "50");
    app.StepSeconds(1);
    EXPECT_EQ(text.text(), "50");
}

TEST_F(GameUtilsScreens, TheBarShowsBalancesLessPendingGainsNeverBelowZero) {
    settings->SaveSetting(PlayerSettingEnum::Coins, 300);
    settings->SaveSetting(PlayerSettingEnum::FurnitureCoins, 5);
    // The pending gain is taken off the saved balance: 300 - 100 = 200 coins, while 5 - 9 = -4 is
    // held at 0.
    player->coinInfo.effectCount = 100;
    player->FurnitureCoinInfo.effectCount = 9;
    std::unique_ptr<GamePackage::UI_CoinLiveFurniture> bar = GamePackage::UI_CoinLiveFurniture::CreateInstance();
    ASSERT_NE(bar, nullptr);
    GameUtils::SetVolumesNum(bar.get(), -1);
    EXPECT_EQ(bar->m_Coins->m_title->text(), "200");
    EXPECT_EQ(bar->m_FurnitureCoins->m_title->text(), "0");
    auto* lives = dynamic_cast<GamePackage::UI_Lives*>(bar->m_Lives->m_icon->component());
    ASSERT_NE(lives, nullptr);
    EXPECT_EQ(lives->m_num->text(), std::to_string(player->liveInfo.LivesNum()));
    EXPECT_EQ(lives->m_free->selectedIndex(), 0);

    // 2 counts only the coins.
    settings->SaveSetting(PlayerSettingEnum::Coins, 400);
    settings->SaveSetting(PlayerSettingEnum::FurnitureCoins, 20);
    // The coins still show the old 200 and count up to 400 - 100 = 300, while the furniture coins
    // jump to 20 - 9 = 11 within the call.
    GameUtils::SetVolumesNum(bar.get(), 2);
    EXPECT_EQ(bar->m_Coins->m_title->text(), "200");
    EXPECT_EQ(bar->m_FurnitureCoins->m_title->text(), "11");
    app.StepSeconds(0.6);
    EXPECT_EQ(bar->m_Coins->m_title->text(), "300");
}

TEST_F(GameUtilsScreens, WiringTheBarTwiceSendsOneEventPerTap) {
    std::unique_ptr<GamePackage::UI_CoinLiveFurniture> made = GamePackage::UI_CoinLiveFurniture::CreateInstance();
    ASSERT_NE(made, nullptr);
    // The root takes ownership here, so the bar is reached through the returned reference and made
    // is empty from now on.
    auto& bar = root->AddChild(std::move(made));
    GameUtils::SetVolumes(&bar);
    // The second call must not add a second set of handlers, or one tap would log its event twice.
    GameUtils::SetVolumes(&bar);
    const Vector2 coins = bar.m_Coins->LocalToGlobal(bar.m_Coins->size() * 0.5f);
    app.Tap(coins);
    app.StepFrames(2);
    EXPECT_EQ(LogCount(engine::core::LogLevel::Info, "eventName is: click_coins"), 1);
    const Vector2 flower = bar.m_FurnitureCoins->LocalToGlobal(bar.m_FurnitureCoins->size() * 0.5f);
    app.Tap(flower);
    app.StepFrames(2);
    EXPECT_EQ(LogCount(engine::core::LogLevel::Info, "eventName is: click_flower"), 1);
    EXPECT_NE(manager->GetShowingUI("TipsWin_UIView"), nullptr);
}

TEST_F(GameUtilsScreens, EffectsGoIntoTheContainersGraph) {
    std::unique_ptr<GamePackage::UI_EffectCom> container = GamePackage::UI_EffectCom::CreateInstance();
    ASSERT_NE(container, nullptr);
    // Hidden first, so that the first pass of the loop shows the helper making it visible.
    container->m_n0->SetVisible(false);
    for (const char* name :
         {"CoinFX", "FlyTrial", "CircleFireStarFX", "Star", "HomeFX", "TopFX", "HomeShineFX", "ScreenStar"}) {
        // The last argument gives the depth: {3, 4, 0} with 7 ends as (3, 4, 7). Each pass loads
        // into the same graph, whose native object must then be the newest effect.
        engine::core::GameObject* effect = GameUtils::LoadModel_Effect(container.get(), "Prefabs", name, {3, 4, 0}, 7);
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_TRUE(container->m_n0->visible());
        EXPECT_EQ(container->m_n0->nativeObject(), effect);
        EXPECT_EQ(effect->transform().localPosition(), Vector3(3, 4, 7));
    }
    // An unknown prefab and a missing container both give null, so a caller has to check the
    // result.
    EXPECT_EQ(GameUtils::LoadModel_Effect(container.get(), "Prefabs", "NoSuchFX", {}, 0), nullptr);
    EXPECT_EQ(GameUtils::LoadModel_Effect(nullptr, "Prefabs", "CoinFX", {}, 0), nullptr);
}

TEST_F(GameUtilsScreens, CardsAndItemsRefuseWhatIsNotThere) {
    std::unique_ptr<GamePackage::UI_CradCom> card = GamePackage::UI_CradCom::CreateInstance();
    ASSERT_NE(card, nullptr);
    const XlsxInfo::DailyLotteryInfo& row = config->dailyLotteryInfoDic->Rows().front();
    GameUtils::SetCardContent(card.get(), row.id);
    EXPECT_EQ(card->m_n0->url(), engine::toolkit::Package::ItemAddress("GamePackage", row.icon));
    EXPECT_EQ(card->m_n1->text(), language->GetLocalization(row.name));
    // A marker text: an id without a row must leave the card as it is.
    card->m_n1->SetText("kept");
    GameUtils::SetCardContent(card.get(), -5);
    EXPECT_EQ(card->m_n1->text(), "kept");

    engine::toolkit::Component parent;
    EXPECT_NE(GameUtils::CreateItem<GamePackage::UI_CradCom>(&parent), nullptr);
    EXPECT_EQ(parent.numChildren(), 1);
    EXPECT_EQ(GameUtils::CreateItem<GamePackage::UI_CradCom>(nullptr), nullptr);
    // Without its package the item cannot be built, and the parent must keep its one child with no
    // empty entry added.
    engine::toolkit::Package::RemovePackage("GamePackage");
    EXPECT_EQ(GameUtils::CreateItem<GamePackage::UI_CradCom>(&parent), nullptr);
    EXPECT_EQ(parent.numChildren(), 1);
}

TEST_F(GameUtilsScreens, TargetPositionIsTheTargetsOriginInTheMoversParent) {
    engine::toolkit::Component& a = root->AddChild(std::make_unique<engine::toolkit::Component>());
    engine::toolkit::Component& b = root->AddChild(std::make_unique<engine::toolkit::Component>());
    a.SetPosition(100, 50);
    b.SetPosition(300, 400);
    engine::toolkit::Element& mover = a.AddChild(std::make_unique<engine::toolkit::TextField>());
    engine::toolkit::Element& target = b.AddChild(std::make_unique<engine::toolkit::TextField>());
    target.SetPosition(10, 20);
    // The target's origin lies at (300 + 10, 400 + 20) = (310, 420) in the root; less the mover's
    // parent at (100, 50) that makes (210, 370).
    EXPECT_EQ(GameUtils::GetTargetPos(&mover, &target), Vector3(210, 370, 0));
    GameUtils::SetTargetPos(&mover, &target);
    EXPECT_EQ(mover.position(), Vector2(210, 370));
}

}  // namespace
