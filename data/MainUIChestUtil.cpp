/*
 * Answers questions about the timed chest's state by looking up the current box's row, and pays
 * that box's reward. Nothing here changes the state itself: the row, the counts and the clock are
 * read afresh on each call.
 */
#include "data/MainUIChestUtil.h"

#include "data/ConfigManager.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerRecords.h"
#include "engine/framework/ComponentRegistry.h"
#include "platform/AnalysisController.h"
#include "platform/AnalysisEventNames.h"
#include "platform/EventParams.h"

namespace {

constexpr const char* record = "MainUIChestUtil";

}  // namespace

const XlsxInfo::MainUIChestRewardsInfo* MainUIChestUtil::Box() const {
    // Asked while the state is written, so a missing row answers quietly; Init reports it.
    const auto* config = engine::framework::ComponentRegistry::GetComponent<ConfigManager>();
    if (!config || !config->mainUIChestRewardsInfoDic || !config->mainUIChestRewardsInfoDic->Contains(curBoxId))
        return nullptr;
    return config->mainUIChestRewardsInfoDic->Find(curBoxId);
}

bool MainUIChestUtil::CanGetAward() const {
    const auto* box = Box();
    return box && curGetCount >= box->collectCount;
}

// Counts pending blocks as well as banked ones, unlike CanGetAward. The sum is made in 64 bits so
// that two large counts cannot overflow int.
bool MainUIChestUtil::CanFinishAward() const {
    const auto* box = Box();
    return box && std::int64_t{gameGetCount} + curGetCount >= box->collectCount;
}

bool MainUIChestUtil::Finished() const { return Box() && GetLeftTime() <= 0; }

// With a start of 1000 and a time of 600, the answer is 150 at 1450 and -100 at 1700.
std::int64_t MainUIChestUtil::GetLeftTime() const {
    const auto* box = Box();
    return box ? recordStartTime + box->time - PlayerRecords::Now() : 0;
}

// Leaves the counts as they are, so the caller must replace the state afterwards or a second call
// would pay again.
void MainUIChestUtil::Finish() const {
    if (!CanFinishAward()) return;
    PlayerDataManager* manager = PlayerRecords::Manager(record);
    if (!manager) return;
    AnalysisController::TraceEvent(AnalysisEventNames::QimGoldcubeAwards,
                                   EventParams{{"level", manager->accountInfo.CurLevel()}});
    // CanFinishAward is true only when the row exists, so Box() is not null here.
    const auto& box = *Box();
    switch (box.type) {
        case 1:
            manager->propInfo.OnPropNumChange(2, box.rewardsNum);
            break;
        case 2:
            manager->coinInfo.AddCoins(box.rewardsNum);
            break;
        case 3:
            manager->FurnitureCoinInfo.AddFCoins(box.rewardsNum);
            break;
        case 4:
            manager->infinity.AddInfinityTime(box.rewardsNum);
            break;
        case 5:
            manager->propInfo.OnPropNumChange(3, box.rewardsNum);
            break;
        // A type outside 1 to 5 pays nothing, though the event above has been traced.
        default:
            break;
    }
}
