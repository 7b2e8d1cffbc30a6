/*
 * Shows what one journey row brings, in a layout chosen by the number of rewards. Show reads the
 * row id from the window parameter, looks the row up, flattens it through Details and hands one to
 * three entries to FillGroup. The claim button only plays a sound and hides the window with its
 * action. Each Show resets the claim flag and the stored row, so nothing carries over from an
 * earlier box.
 */
#include "play/OpenJourneyBoxWindow.h"

#include <utility>

#include "app/AtlasManager.h"
#include "app/ButtonExtension.h"
#include "app/SoundComponent.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "play/GameData.h"

using engine::core::Log;

namespace {

const UIFrameWork::WindowClasses::Registration registerOpenJourneyBoxWindow{
    OpenJourneyBoxWindow::Name, [](engine::core::GameObject& object) -> UIFrameWork::UIBaseWindow& {
        return object.AddComponent<OpenJourneyBoxWindow>();
    }};

void PlaySound(int soundId) {
    if (auto* sound = engine::framework::ComponentRegistry::GetComponent<SoundComponent>()) sound->PlaySound(soundId);
}

// Unset scene references are skipped, so a missing group causes no failure.
void SetActive(const engine::core::Ref<engine::core::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The sprite, or an empty icon with the reason logged.
void SetIcon(engine::ugui::Image& icon, const char* atlas, const std::string& name) {
    // An empty name skips the atlas lookup and takes the error branch.
    if (auto sprite = name.empty() ? nullptr : AtlasManager::GetSprite(atlas, name)) {
        icon.SetSprite(*sprite);
    } else {
        Log::Error("OpenJourneyBoxWindow: no sprite '" + name + "' in " + atlas);
        icon.SetSprite({});
    }
    // Called after the sprite is set, because the native size comes from the sprite.
    icon.SetNativeSize();
}

}  // namespace

OpenJourneyBoxWindow::OpenJourneyBoxWindow() {
    // Makes the method callable by this string, so the string must stay the same as the name its
    // callers use.
    RegisterMethod("PlayPopupSound", [this] { PlayPopupSound(); });
}

OpenJourneyBoxWindow::~OpenJourneyBoxWindow() = default;

void OpenJourneyBoxWindow::Start() {
    ButtonExtension::AddListener(btnClaim.Get(), [this] { OnClickClaim(); });
}

void OpenJourneyBoxWindow::Show(std::optional<UIFrameWork::WindowParameter> windowShowParameter,
                                UIFrameWork::WindowHideAction hideAction, std::string showTrigger) {
    UIBaseWindow::Show(std::move(windowShowParameter), std::move(hideAction), std::move(showTrigger));
    claimed = false;
    // Cleared before the lookup, so an unknown row leaves an empty popup instead of the previous
    // rewards.
    journeyConfig.reset();
    journeyBoxRewardDetails.clear();
    int rowId = 0;
    try {
        if (const auto& parameter = WindowShowParameter()) rowId = parameter->IntValue();
    } catch (const UIFrameWork::WindowParameterTypeError& error) {
        // A parameter of the wrong type is only logged; rowId stays 0 and the lookup goes on with
        // that, as it does with no parameter.
        Log::Error(std::string("OpenJourneyBoxWindow: the show parameter is no row id: ") + error.what());
    }
    const auto& rows = GameData::JourneyConfigDic();
    if (const auto row = rows.find(rowId); row != rows.end()) {
        journeyConfig = row->second;
        journeyBoxRewardDetails = Details(row->second);
    } else {
        Log::Error("OpenJourneyBoxWindow: journey box " + std::to_string(rowId) + " has no row in JourneyConfig");
    }
    // All groups go dark first, since an earlier show may have lit a different one.
    SetActive(gaReward1, false);
    SetActive(gaReward2, false);
    SetActive(gaReward3, false);
    const int n = static_cast<int>(journeyBoxRewardDetails.size());
    // With 0 rewards, or more than 3, no group is lit, yet the window still opens and plays its
    // sound.
    if (n >= 1 && n <= 3) FillGroup(n);
    else if (n > 3)
        Log::Warning("OpenJourneyBoxWindow: journey box " + std::to_string(rowId) + " brings " + std::to_string(n) +
                     " things, more than a group shows");
    PlayBoxOpenSound();
}

// Requires n from 1 to 3 and equal to the number of details, because n - 1 picks the group and its
// image lists. A row with theme 3 and tiles 12 and 15 lights the third group: slot 0 shows the
// theme without its background, slots 1 and 2 show the tile icons.
void OpenJourneyBoxWindow::FillGroup(int n) {
    using Images = std::vector<engine::core::Ref<engine::ugui::Image>>;
    using Texts = std::vector<engine::core::Ref<engine::ugui::Text>>;
    const Images* icons[] = {&imgReward1Icons, &imgReward2Icons, &imgReward3Icons};
    const Images* bgs[] = {&imgReward1Bgs, &imgReward2Bgs, &imgReward3Bgs};
    const Texts* counts[] = {&txtReward1Counts, &txtReward2Counts, &txtReward3Counts};
    const engine::core::Ref<engine::core::GameObject>* groups[] = {&gaReward1, &gaReward2, &gaReward3};
    SetActive(*groups[n - 1], true);
    const auto& themes = GameData::ThemeConfigInfoDic();
    for (std::size_t i = 0; i < journeyBoxRewardDetails.size(); ++i) {
        const JourneyBoxRewardDetail& detail = journeyBoxRewardDetails[i];
        const bool theme = detail.type == JourneyBoxReward::ThemeId;
        // Both the list length and the reference are checked, so a short or partly filled scene
        // list just leaves slots out.
        if (i < bgs[n - 1]->size() && (*bgs[n - 1])[i]) (*bgs[n - 1])[i]->gameObject().SetActive(!theme);
        if (i < counts[n - 1]->size() && (*counts[n - 1])[i]) (*counts[n - 1])[i]->SetText("");
        if (i >= icons[n - 1]->size() || !(*icons[n - 1])[i]) continue;
        engine::ugui::Image& icon = *(*icons[n - 1])[i];
        if (!theme) {
            // Despite its name, count holds the tile id here and the theme id below, not a
            // quantity; this is also why the count text is blanked.
            SetIcon(icon, TileAtlas, TileIconPrefix + std::to_string(detail.count));
            continue;
        }
        const auto row = themes.find(detail.count);
        if (row == themes.end()) {
            Log::Error("OpenJourneyBoxWindow: theme " + std::to_string(detail.count) + " has no row in ThemeConfigInfo");
            // Clears the icon so that a picture from an earlier show does not remain.
            icon.SetSprite({});
            continue;
        }
        SetIcon(icon, ThemeAtlas, row->second.unlockName);
    }
}

void OpenJourneyBoxWindow::OnClickClaim() {
    if (claimed) return;
    claimed = true;
    PlaySound(ClickSound);
    HideWithAction();
}

void OpenJourneyBoxWindow::PlayBoxOpenSound() { PlaySound(BoxOpenSound); }

void OpenJourneyBoxWindow::PlayPopupSound() { PlaySound(BoxPopupSound); }

std::vector<JourneyBoxRewardDetail> OpenJourneyBoxWindow::Details(const XlsxInfo::JourneyConfig& row) {
    std::vector<JourneyBoxRewardDetail> details;
    // A theme id of 0 means the row has no theme, so its tiles then start at slot 0.
    if (row.rewardThemeId != 0) details.emplace_back(JourneyBoxReward::ThemeId, row.rewardThemeId);
    for (const int tile : row.tile) details.emplace_back(JourneyBoxReward::TileId, tile);
    return details;
}
