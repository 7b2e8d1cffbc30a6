/*
 * Loads three lists from JSON settings, keeps them in memory and writes a list back whole after
 * changing it. The day list is derived from the daily table and today's date, and the stored copy
 * contributes nothing but the state of each day. Init therefore has to load the lists before the
 * rebuild, and a new day rebuilds only after Init has run. Opening a month box records the claim
 * first, then draws a card by weight, stores it and hands it to the daily box window.
 */
#include "data/PlayerDailyInfo.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>

#include "app/TimeComponent.h"
#include "data/ConfigManager.h"
#include "data/PlayerDataScreens.h"
#include "data/PlayerRecords.h"
#include "data/PlayerSettingComponent.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/framework/FrameworkLog.h"

namespace {

constexpr const char* record = "PlayerDailyInfo";

const ConfigManager* Tables() { return engine::framework::ComponentRegistry::GetComponent<ConfigManager>(); }

}  // namespace

int PlayerDailyInfo::GetTipIdx() const {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    return settings ? settings->ReadSetting<int>(PlayerSettingEnum::SceneTipIdx) : 0;
}

void PlayerDailyInfo::Init() {
    PlayerSettingComponent* settings = PlayerRecords::Settings(record);
    if (!settings) return;
    // With no stored list this starts empty. Nothing is saved here because RebuildDays stores its
    // result, unlike the two lists below, which store their empty start themselves.
    dailies = settings->ReadJson<std::vector<DailyData>>(PlayerSettingEnum::DailyData).value_or(std::vector<DailyData>{});
    if (auto cards = settings->ReadJson<std::vector<int>>(PlayerSettingEnum::MonthRewardCards)) {
        cardsCollect = std::move(*cards);
    } else {
        cardsCollect.clear();
        SaveAwardCards();
    }
    if (auto months = settings->ReadJson<std::vector<MonthRewardData>>(PlayerSettingEnum::MonthRewardData)) {
        monthRewards = std::move(*months);
    } else {
        monthRewards.clear();
        SaveAwardData();
    }
    loaded = true;
    RebuildDays();
}

void PlayerDailyInfo::RebuildDays() {
    const ConfigManager* config = Tables();
    // Leaves the loaded list as it is and unsaved, so the stored states survive a start without
    // the table.
    if (!config || !config->dailyConfigDic) {
        engine::core::Log::Error("PlayerDailyInfo: the daily table is not loaded; no day is listed");
        return;
    }
    const engine::core::DateTime today = TimeComponent::GetDateTime(PlayerRecords::Now());
    // Tuples compare from left to right, so year outranks month and month outranks day.
    const auto todayKey = std::make_tuple(today.year, today.month, today.day);
    std::vector<DailyData> days;
    // Ids must run from 1 without a gap and in date order: the loop ends at the first missing id
    // or the first row dated after today, whatever follows it.
    for (int id = 1;; ++id) {
        if (!config->dailyConfigDic->Contains(id)) {
            engine::framework::FrameworkLog::Error("dailyConfig not enough");
            break;
        }
        const XlsxInfo::DailyConfig& row = *config->dailyConfigDic->Find(id);
        // Today's own row is still listed. On day 5 of a month the row of day 5 is kept and the
        // row of day 6 ends the list.
        if (std::make_tuple(row.year, row.month, row.day) > todayKey) break;
        days.push_back({DailyData::Open, id});
    }
    // The new list is shorter when the date lies before that of the last save or the table has
    // lost rows. With 12 stored and 10 listed, 2 are dropped, and the Save below makes that
    // permanent.
    if (dailies.size() > days.size())
        engine::core::Log::Warning("PlayerDailyInfo: " + std::to_string(dailies.size() - days.size()) +
                                   " stored days lie beyond today's list and are dropped");
    // States are matched by position, not by the stored id, since position i always belongs to id
    // i + 1. Days past the stored ones stay Open.
    for (std::size_t i = 0; i < std::min(dailies.size(), days.size()); ++i) days[i].state = dailies[i].state;
    dailies = std::move(days);
    Save();
}

void PlayerDailyInfo::SetDayState(int id, int state, const char* what) {
    // The test for ids below 1 comes first, so the cast never sees a negative number. Day 1 is
    // entry 0, and with 10 days listed id 10 is the last one accepted.
    if (id < 1 || static_cast<std::size_t>(id) > dailies.size()) {
        engine::core::Log::Error(std::string("PlayerDailyInfo: ") + what + " day " + std::to_string(id) +
                                 ", which the list of " + std::to_string(dailies.size()) + " days lacks");
        return;
    }
    // The old state is not looked at, so a day can go to Finished without having been Unlocked.
    dailies[static_cast<std::size_t>(id - 1)].state = state;
    Save();
}

void PlayerDailyInfo::OnUnLockDay(int id) { SetDayState(id, DailyData::Unlocked, "cannot unlock"); }

void PlayerDailyInfo::OnFinishDay(int id) { SetDayState(id, DailyData::Finished, "cannot finish"); }

void PlayerDailyInfo::OnStartGame(int id) { CurGameId = id; }

// The pointer leads into the vector, so adding a month may leave it dangling; use it before
// monthRewards grows.
MonthRewardData* PlayerDailyInfo::GetMonthRewardData(int year, int month) {
    const auto found = std::find_if(monthRewards.begin(), monthRewards.end(), [&](const MonthRewardData& entry) {
        return entry.Year == year && entry.Month == month;
    });
    return found == monthRewards.end() ? nullptr : &*found;
}

void PlayerDailyInfo::OnGetMonthAward(int year, int month, int index) {
    MonthRewardData* monthData = GetMonthRewardData(year, month);
    if (!monthData) monthData = &monthRewards.emplace_back(MonthRewardData{year, month, {}});
    // A box opened before ends here, with no second card and no window.
    if (std::find(monthData->GetIndex.begin(), monthData->GetIndex.end(), index) != monthData->GetIndex.end()) return;
    monthData->GetIndex.push_back(index);
    // Stored before the draw, so the box counts as opened even when no card comes out of it.
    SaveAwardData();
    const int card = GetRandomCard(index);
    if (card <= 0) {
        engine::framework::FrameworkLog::Error("box is empty");
        return;
    }
    cardsCollect.push_back(card);
    SaveAwardCards();
    PlayerDataScreens::OpenDailyBoxWindow(index, card);
}

int PlayerDailyInfo::GetRandomCard(int index) {
    const ConfigManager* config = Tables();
    if (!config || !config->dailyBoxInfoDic || !config->dailyLotteryInfoDic) {
        engine::core::Log::Error("PlayerDailyInfo: the box or card table is not loaded; no card is drawn");
        return 0;
    }
    // The index counts from 0 and the table ids from 1, so index 0 reads row 1.
    const XlsxInfo::DailyBoxInfo* box = config->dailyBoxInfoDic->Find(index + 1);
    if (!box) return 0;
    // Summed in 64 bits because four int weights can exceed the int range.
    const std::int64_t total = std::int64_t{box->randomN} + box->randomR + box->randomSR + box->randomSSR;
    // The upper limit leaves room for the total + 1 passed to Range below, which has to fit an
    // int.
    if (total <= 0 || total > std::numeric_limits<int>::max() - 1) {
        engine::core::Log::Error("PlayerDailyInfo: the weights of box " + std::to_string(box->id) +
                                 " do not sum to a usable total; no card is drawn");
        return 0;
    }
    // The upper bound is exclusive, so r runs from 1 to the total.
    const int r = engine::core::Random::Range(1, static_cast<int>(total) + 1);
    // Each test adds the next weight. With weights 70, 20, 8 and 2, r up to 70 gives rank 1, 71 to
    // 90 rank 2, 91 to 98 rank 3, and 99 or 100 keeps rank 4.
    int rank = 4;
    if (r <= box->randomN)
        rank = 1;
    else if (r <= box->randomN + box->randomR)
        rank = 2;
    else if (r <= box->randomN + box->randomR + box->randomSR)
        rank = 3;
    // The search only goes down. A drawn rank 3 with every card collected tries 2 and then 1,
    // while an exhausted rank 1 ends with 0 even if higher ranks still have cards.
    for (; rank >= 1; --rank) {
        std::vector<int> open;
        for (const XlsxInfo::DailyLotteryInfo& card : *config->dailyLotteryInfoDic)
            if (card.rank == rank && std::find(cardsCollect.begin(), cardsCollect.end(), card.id) == cardsCollect.end())
                open.push_back(card.id);
        // Cards left in the rank are equally likely. The list is not empty here, so the range
        // holds at least index 0.
        if (!open.empty()) return open[static_cast<std::size_t>(engine::core::Random::Range(0, static_cast<int>(open.size())))];
    }
    return 0;
}

void PlayerDailyInfo::OnNewDay() {
    if (PlayerSettingComponent* settings = PlayerRecords::Settings(record))
        settings->SaveSetting(PlayerSettingEnum::SceneTipIdx, GetTipIdx() + 1);
    // Rebuilding before Init would start from an empty list and store every day as Open, over the
    // saved states.
    if (loaded) RebuildDays();
}

void PlayerDailyInfo::Save() {
    if (PlayerSettingComponent* settings = PlayerRecords::Settings(record))
        settings->SaveJson(PlayerSettingEnum::DailyData, dailies);
}

void PlayerDailyInfo::SaveAwardData() {
    if (PlayerSettingComponent* settings = PlayerRecords::Settings(record))
        settings->SaveJson(PlayerSettingEnum::MonthRewardData, monthRewards);
}

void PlayerDailyInfo::SaveAwardCards() {
    if (PlayerSettingComponent* settings = PlayerRecords::Settings(record))
        settings->SaveJson(PlayerSettingEnum::MonthRewardCards, cardsCollect);
}
