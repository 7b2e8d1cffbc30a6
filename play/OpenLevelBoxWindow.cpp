/*
 * Opens one level box: shows its rewards, then grants them on claim. Show finds the row by the
 * window parameter and has Rewards reduce its columns to the list that both FillGroup and
 * OnClickClaim use, so display and grant start from the same data. The claim passes each entry to
 * Grant, moves the saved box index on when it matches the shown row, and hides with the action.
 * Per-show state is reset at each Show.
 */
#include "play/OpenLevelBoxWindow.h"

#include <utility>

#include "app/AtlasManager.h"
#include "app/ButtonExtension.h"
#include "app/SoundComponent.h"
#include "data/PlayerData.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerRecords.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "play/GameData.h"

using engine::core::Log;

namespace {

const UIFrameWork::WindowClasses::Registration registerOpenLevelBoxWindow{
    OpenLevelBoxWindow::Name, [](engine::core::GameObject& object) -> UIFrameWork::UIBaseWindow& {
        return object.AddComponent<OpenLevelBoxWindow>();
    }};

// Prop numbers passed to OnPropNumChange. They do not follow the reward order in Rewards, where
// refresh comes before place.
constexpr int UndoProp = 1;
constexpr int PlaceProp = 2;
constexpr int RefreshProp = 3;
constexpr int RemindProp = 4;

void PlaySound(int soundId) {
    if (auto* sound = engine::framework::ComponentRegistry::GetComponent<SoundComponent>()) sound->PlaySound(soundId);
}

void SetActive(const engine::core::Ref<engine::core::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

const int OpenLevelBoxWindow::month = 2592000;
// Day, hour and minute in seconds, used by TimeSimpleFormat as both divisors and remainders.
const int OpenLevelBoxWindow::day = 86400;
const int OpenLevelBoxWindow::hour = 3600;
const int OpenLevelBoxWindow::minute = 60;

OpenLevelBoxWindow::OpenLevelBoxWindow() {
    // Lets the popup sound be triggered by name; the string has to match what callers ask for.
    RegisterMethod("PlayPopupSound", [this] { PlayPopupSound(); });
}

OpenLevelBoxWindow::~OpenLevelBoxWindow() = default;

void OpenLevelBoxWindow::Start() {
    ButtonExtension::AddListener(btnClaim.Get(), [this] { OnClickClaim(); });
}

void OpenLevelBoxWindow::Show(std::optional<UIFrameWork::WindowParameter> windowShowParameter,
                              UIFrameWork::WindowHideAction hideAction, std::string showTrigger) {
    UIBaseWindow::Show(std::move(windowShowParameter), std::move(hideAction), std::move(showTrigger));
    LevelBoxRewardDic.clear();
    // Stays empty when the row is not found, which later keeps the claim from moving the saved
    // index.
    shownRow.reset();
    claimed = false;
    int rowId = 0;
    try {
        // Without a parameter rowId remains 0, and row 0 is then looked up like any other.
        if (const auto& parameter = WindowShowParameter()) rowId = parameter->IntValue();
    } catch (const UIFrameWork::WindowParameterTypeError& error) {
        Log::Error(std::string("OpenLevelBoxWindow: the show parameter is no row id: ") + error.what());
    }
    const auto& rows = GameData::LevelBoxInfoDic();
    if (const auto row = rows.find(rowId); row != rows.end()) {
        shownRow = rowId;
        LevelBoxRewardDic = Rewards(row->second);
    } else {
        Log::Error("OpenLevelBoxWindow: level box " + std::to_string(rowId) + " has no row in LevelBoxInfo");
    }
    // Switches off whichever group an earlier show left on before one is chosen.
    SetActive(gaReward1, false);
    SetActive(gaReward2, false);
    SetActive(gaReward3, false);
    const int n = static_cast<int>(LevelBoxRewardDic.size());
    if (n >= 1 && n <= 3) FillGroup(n);
    else if (n > 3)
        Log::Warning("OpenLevelBoxWindow: level box " + std::to_string(rowId) + " holds " + std::to_string(n) +
                     " rewards, more than a group shows; the claim grants them all");
    PlayBoxOpenSound();
}

// Expects n from 1 to 3, equal to the length of the reward list. With 1800 unlimited seconds and
// 100 coins n is 2, so the second group shows "30min" and "X100".
void OpenLevelBoxWindow::FillGroup(int n) {
    const std::vector<engine::core::Ref<engine::ugui::Image>>* icons[] = {&imgReward1Icons, &imgReward2Icons,
                                                                          &imgReward3Icons};
    const std::vector<engine::core::Ref<engine::ugui::Text>>* counts[] = {&txtReward1Counts, &txtReward2Counts,
                                                                          &txtReward3Counts};
    const engine::core::Ref<engine::core::GameObject>* groups[] = {&gaReward1, &gaReward2, &gaReward3};
    SetActive(*groups[n - 1], true);
    for (std::size_t i = 0; i < LevelBoxRewardDic.size(); ++i) {
        const auto& [reward, value] = LevelBoxRewardDic[i];
        const auto& slotIcons = *icons[n - 1];
        const auto& slotCounts = *counts[n - 1];
        // The icon and the text are checked separately, so a slot lacking one still fills the
        // other.
        if (i < slotIcons.size() && slotIcons[i]) {
            engine::ugui::Image& icon = *slotIcons[i];
            const std::string_view name = LevelBoxRewardName(reward);
            if (auto sprite = AtlasManager::GetSprite(RewardAtlas, name)) {
                icon.SetSprite(*sprite);
            } else {
                Log::Error("OpenLevelBoxWindow: no sprite " + std::string(name) + " in " + RewardAtlas);
                // Empties the slot so that an old reward's picture cannot stand beside the new
                // amount.
                icon.SetSprite({});
            }
            icon.SetNativeSize();
        }
        if (i < slotCounts.size() && slotCounts[i])
            slotCounts[i]->SetText(reward == LevelBoxReward::UnLimitSecond ? TimeSimpleFormat(value)
                                                                          : "X" + std::to_string(value));
    }
}

void OpenLevelBoxWindow::OnClickClaim() {
    // The hide plays for a while and the button stays pressable meanwhile.
    if (claimed) return;
    // Raised before granting, so a second press during the hide adds nothing.
    claimed = true;
    PlaySound(ClickSound);
    // Goes over the full list, including rewards that were too many to be displayed.
    for (const auto& [reward, value] : LevelBoxRewardDic) Grant(reward, value);
    // Moves on only when the shown box is the current one: showing row 3 at index 3 stores 4,
    // while showing row 3 at index 5 leaves 5.
    if (shownRow && PlayerData::LevelBoxIndex.Value() == *shownRow) PlayerData::LevelBoxIndex.SetValue(*shownRow + 1);
    HideWithAction();
}

void OpenLevelBoxWindow::PlayBoxOpenSound() { PlaySound(BoxOpenSound); }

void OpenLevelBoxWindow::PlayPopupSound() { PlaySound(BoxPopupSound); }

// Units that are zero are left out: 5400 gives "1h30min" and 90061 gives "1d1h1min1s". Days are
// the largest unit, so 2592000 gives "30d". Zero or a negative time gives an empty string.
std::string OpenLevelBoxWindow::TimeSimpleFormat(int time) {
    const int d = time / day;
    // % and / bind equally from left to right, so this first drops whole days and then counts
    // hours in the rest.
    const int h = time % day / hour;
    const int m = time % hour / minute;
    const int s = time % minute;
    std::string text;
    if (d > 0) text += std::to_string(d) + "d";
    if (h > 0) text += std::to_string(h) + "h";
    if (m > 0) text += std::to_string(m) + "min";
    if (s > 0) text += std::to_string(s) + "s";
    return text;
}

OpenLevelBoxWindow::RewardList OpenLevelBoxWindow::Rewards(const XlsxInfo::LevelBoxInfo& row) {
    // The order here is the order of the slots and of the grants.
    const std::pair<LevelBoxReward, int> columns[] = {
        {LevelBoxReward::UnLimitSecond, row.unLimitSecond}, {LevelBoxReward::CoinCount, row.coinCount},
        {LevelBoxReward::FlowerCount, row.flowerCount},     {LevelBoxReward::UndoCount, row.undoCount},
        {LevelBoxReward::RefreshCount, row.refreshCount},   {LevelBoxReward::PlaceCount, row.placeCount},
        {LevelBoxReward::RemindCount, row.remindCount}};
    RewardList rewards;
    for (const auto& column : columns)
        if (column.second > 0) rewards.push_back(column);
    return rewards;
}

// Applies one reward to the player's records and does nothing when no player manager is available.
// The value is passed on unchanged, and the four prop rewards differ only in the prop number.
void OpenLevelBoxWindow::Grant(LevelBoxReward reward, int value) {
    PlayerDataManager* players = PlayerRecords::Manager("OpenLevelBoxWindow");
    if (!players) return;
    switch (reward) {
        case LevelBoxReward::UnLimitSecond: players->infinity.AddInfinityTime(value); break;
        case LevelBoxReward::CoinCount: players->coinInfo.AddCoins(value); break;
        case LevelBoxReward::FlowerCount: players->FurnitureCoinInfo.AddFCoins(value); break;
        case LevelBoxReward::UndoCount: players->propInfo.OnPropNumChange(UndoProp, value); break;
        case LevelBoxReward::RefreshCount: players->propInfo.OnPropNumChange(RefreshProp, value); break;
        case LevelBoxReward::PlaceCount: players->propInfo.OnPropNumChange(PlaceProp, value); break;
        case LevelBoxReward::RemindCount: players->propInfo.OnPropNumChange(RemindProp, value); break;
    }
}
