/*
 * Writes localised texts into UI objects, keeps the currency bar up to date, and places effects,
 * cards and paths on the home screens. SetLang and SetLangFormat take the key from an object's
 * data, resolve it with Localize and end in SetObjectLang, which picks the setter by the object's
 * type. SetVolumesNum reads the player data and hands each balance to StartCountUp, which runs
 * CoinsValueChange as a routine on the home-screen manager. Two pieces of state outlive a call:
 * packageName, written by SetLang and read for loaders, and the map of count-ups.
 */
#include "app/GameUtils.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

#include "app/Extensions.h"
#include "app/PrefabAsset.h"
#include "app/ResourceManager.h"
#include "app/UIManager.h"
#include "data/ConfigManager.h"
#include "data/LanguageDataComponent.h"
#include "data/PlayerDataManager.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Graph.h"
#include "engine/toolkit/Image.h"
#include "engine/toolkit/Loader.h"
#include "engine/toolkit/Package.h"
#include "engine/toolkit/TextField.h"
#include "platform/AnalysisController.h"
#include "ui_bindings/GamePackage.h"

using engine::core::Log;
using engine::core::Ref;
using engine::core::Vector2;
using engine::core::Vector3;
using engine::framework::ComponentRegistry;
using engine::toolkit::Element;
using engine::toolkit::TextField;

namespace {

// Lives at or below this open the refill window from the bar.
constexpr int LivesForRefill = 4;
// CoinsValueChange turns elapsed seconds into a fraction of this span by multiplying by 2, so the
// two must change together: 0.25 s gives 0.5, half the way.
constexpr float CountUpSeconds = 0.5f;
// Whole digits without separators, a form ReadNumber can parse back when the next count-up takes
// its start from the shown text.
constexpr const char* BalanceFormat = "{0:f0}";

// Without a language component the key itself comes back, so callers still have a text to show.
std::string Localize(std::string_view key) {
    if (auto* language = ComponentRegistry::GetComponent<LanguageDataComponent>())
        return language->GetLocalization(key);
    Log::Error("GameUtils: no language component for the key " + std::string(key));
    return std::string(key);
}

// The language key the designer put on the object; null (logged) when there is none.
const std::string* LanguageKey(const Element& gObject) {
    // The pointer form of any_cast gives null instead of throwing, and it matches std::string
    // exactly: a string literal stored as const char* counts as no key.
    const std::string* key = std::any_cast<std::string>(&gObject.data);
    if (!key)
        Log::Error("GameUtils: the object " + gObject.name() +
                   " has no language key; set its custom data in the UI editor");
    return key;
}

// Leaves packageName as it is, so a loader localised this way resolves its item in the package of
// the last SetLang.
void FormatLang(Element* gObject, std::initializer_list<engine::core::FormatArg> values) {
    if (!gObject) return;
    const std::string* key = LanguageKey(*gObject);
    if (!key) return;
    GameUtils::SetObjectLang(gObject, engine::core::Format::Compose(Localize(*key), values));
}

// The whole text must be a number: "120" gives 120, while "12/20", "1,200" and an empty text give
// 0.
float ReadNumber(const std::string& text) {
    float number = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, number);
    return error == std::errc() && end == last ? number : 0.0f;
}

// The running count-up of each text field; a field's entry is dropped once the field is gone.
std::map<const Element*, std::pair<Ref<Element>, engine::core::RoutineHandle>>& CountUps() {
    // The key is only compared, never dereferenced; the Ref beside it tells whether the field
    // still lives.
    static std::map<const Element*, std::pair<Ref<Element>, engine::core::RoutineHandle>> running;
    return running;
}

GameMain::UIManager* Manager() { return ComponentRegistry::GetComponent<GameMain::UIManager>(); }

void OpenWindow(std::string_view className) {
    GameMain::UIManager* manager = Manager();
    if (!manager) {
        Log::Error("GameUtils: no home-screen manager to open " + std::string(className));
        return;
    }
    manager->OpenUI(className);
}

// The click is traced even when no window follows: 4 lives open the refill window, 5 do not, and
// neither does missing player data.
void OnLivesClick() {
    AnalysisController::TraceEventWithLevel("click_heart");
    auto* player = ComponentRegistry::GetComponent<PlayerDataManager>();
    if (player && player->liveInfo.LivesNum() <= LivesForRefill) OpenWindow("LivesBuyingWin_UIView");
}

void OnCoinsClick() {
    AnalysisController::TraceEventWithLevel("click_coins");
    OpenWindow("ShopUI_UIView");
}

void OnFurnitureCoinsClick() {
    AnalysisController::TraceEventWithLevel("click_flower");
    OpenWindow("TipsWin_UIView");
}

}  // namespace

void GameUtils::SetLang(Element* gObject, std::string_view package) {
    // Stored before the checks, so even a call with a null or keyless object changes the package
    // that later loaders use.
    packageName = std::string(package);
    if (!gObject) return;
    const std::string* key = LanguageKey(*gObject);
    if (!key) return;
    SetObjectLang(gObject, Localize(*key));
}

void GameUtils::SetLangFormat(Element* gObject, std::string_view value0) { FormatLang(gObject, {value0}); }

void GameUtils::SetLangFormat(Element* gObject, std::string_view value0, std::string_view value1) {
    FormatLang(gObject, {value0, value1});
}

void GameUtils::SetLangFormat(Element* gObject, std::string_view value0, std::string_view value1,
                              std::string_view value2) {
    FormatLang(gObject, {value0, value1, value2});
}

void GameUtils::SetObjectLang(Element* gObject, const std::string& text) {
    if (!gObject) return;
    if (auto* field = dynamic_cast<TextField*>(gObject)) {
        field->SetText(text);
    } else if (auto* loader = dynamic_cast<engine::toolkit::Loader*>(gObject)) {
        // For a loader the localised text is an item name, which lets each language show its own
        // picture. An unknown name keeps the current picture.
        const std::string address = engine::toolkit::Package::ItemAddress(packageName, text);
        if (address.empty())
            Log::Error("GameUtils: the package " + packageName + " has no item " + text + " for " + gObject->name());
        else
            loader->SetUrl(address);
    } else if (auto* button = dynamic_cast<engine::toolkit::Button*>(gObject)) {
        button->SetTitle(text);
    }
}

void GameUtils::SetVolumes(GamePackage::UI_CoinLiveFurniture* bar) {
    if (!bar) return;
    // The handlers capture nothing from the bar; they look up the player data and the manager at
    // click time.
    if (auto* lives = bar->m_Lives.Get()) lives->onClick.Add("GameUtils.Lives", OnLivesClick);
    if (auto* coins = bar->m_Coins.Get()) coins->onClick.Add("GameUtils.Coins", OnCoinsClick);
    if (auto* furniture = bar->m_FurnitureCoins.Get())
        furniture->onClick.Add("GameUtils.FurnitureCoins", OnFurnitureCoinsClick);
    SetVolumesNum(bar, -1);
}

void GameUtils::SetVolumesNum(GamePackage::UI_CoinLiveFurniture* bar, int ani) {
    if (!bar) return;
    auto* player = ComponentRegistry::GetComponent<PlayerDataManager>();
    if (!player) {
        Log::Error("GameUtils.SetVolumesNum: no player data");
        return;
    }
    if (auto* lives = bar->m_Lives.Get()) {
        lives->SetTitle(player->timeInfo.getTime());
        auto* icon = lives->m_icon.Get();
        auto* livesIcon = icon ? dynamic_cast<GamePackage::UI_Lives*>(icon->component()) : nullptr;
        // A wrong icon skips only the lives display; both balances below are still refreshed.
        if (!livesIcon) {
            Log::Error("GameUtils.SetVolumesNum: the lives icon is no UI_Lives");
        } else {
            if (auto* free = livesIcon->m_free.Get()) free->SetSelectedIndex(player->infinity.IsInfinity() ? 1 : 0);
            if (auto* num = livesIcon->m_num.Get()) num->SetText(std::to_string(player->liveInfo.LivesNum()));
        }
    }
    // effectCount is held back from the shown balance, never below zero: 120 owned with an
    // effectCount of 20 shows 100, and 10 owned with 20 shows 0.
    const int furniture = std::max(player->FurnitureCoinInfo.FCoinsNum() - player->FurnitureCoinInfo.effectCount, 0);
    const int coins = std::max(player->coinInfo.CoinsNum() - player->coinInfo.effectCount, 0);
    // Goes through StartCountUp even without animation, because a count still running from an
    // earlier refresh would overwrite a text set directly.
    if (auto* button = bar->m_FurnitureCoins.Get(); button && button->m_title)
        StartCountUp(*button->m_title, static_cast<float>(furniture), ani == 0 || ani == 1, BalanceFormat);
    if (auto* button = bar->m_Coins.Get(); button && button->m_title)
        StartCountUp(*button->m_title, static_cast<float>(coins), ani == 0 || ani == 2, BalanceFormat);
}

// The field comes as a Ref and the format as an owned string because the routine outlives the call
// that starts it; a view of the caller's text could dangle after the first wait.
engine::core::Routine GameUtils::CoinsValueChange(Ref<TextField> text, float value, bool ani, std::string format) {
    if (!text) co_return;
    const float start = ReadNumber(text->text());
    const float range = value - start;
    const float t0 = engine::core::Time::realtimeSinceStartup();
    const float end = t0 + CountUpSeconds;
    if (ani && start != value) {
        // The field is tested again after each wait, since it may be destroyed between frames.
        while (text && engine::core::Time::realtimeSinceStartup() <= end) {
            const float now = engine::core::Time::realtimeSinceStartup();
            // Linear from start: counting 100 to 300, the text reads 200 after 0.25 s. A falling
            // balance works the same way, with a negative range.
            text->SetText(engine::core::Format::Compose(format, {start + range * (now - t0) * 2}));
            co_await engine::core::NextFrame{};
        }
    }
    // The loop's last frame usually falls short of the target, so the exact value is written here;
    // this is also the whole job when nothing is animated.
    if (text) text->SetText(engine::core::Format::Compose(format, {value}));
}

void GameUtils::StartCountUp(TextField& text, float value, bool ani, std::string_view format) {
    auto& running = CountUps();
    // Must come before the lookup: a new field can get the address of a destroyed one and would
    // otherwise match its old entry.
    std::erase_if(running, [](const auto& entry) { return !entry.second.first; });
    GameMain::UIManager* manager = Manager();
    auto found = running.find(&text);
    if (found != running.end()) {
        // Two routines on one field would write in turn, and the older could finish last with an
        // outdated balance.
        if (manager) manager->StopUICoroutine(found->second.second);
        running.erase(found);
    }
    // With no manager to run the routine, the final value is shown at once.
    if (!manager) {
        text.SetText(engine::core::Format::Compose(format, {value}));
        return;
    }
    engine::core::RoutineHandle handle =
        manager->StartUICoroutine(CoinsValueChange(Ref<TextField>(&text), value, ani, std::string(format)));
    // The entry stays after the count has finished, until the field's next start or the first
    // cleanup after the field is gone.
    if (handle) running.emplace(&text, std::make_pair(Ref<Element>(&text), handle));
}

engine::core::GameObject* GameUtils::LoadModel_Effect(engine::toolkit::Component* container, std::string_view path,
                                                      std::string_view effectName, Vector3 pos, int zDepth) {
    if (!container) {
        Log::Error("GameUtils.LoadModel_Effect: no container for " + std::string(effectName));
        return nullptr;
    }
    // The type is checked as well as the count, since only a graph can hold the native object.
    engine::toolkit::Graph* graph =
        container->numChildren() > 0 ? dynamic_cast<engine::toolkit::Graph*>(&container->GetChildAt(0)) : nullptr;
    if (!graph) {
        Log::Error("GameUtils.LoadModel_Effect: the first child of " + container->name() + " is no graph");
        return nullptr;
    }
    const std::string templatePath = std::string(path) + "/" + std::string(effectName);
    std::shared_ptr<PrefabAsset> prefab = ResourceManager::LoadResource<PrefabAsset>(templatePath);
    if (!prefab) return nullptr;
    Ref<engine::core::GameObject> made = prefab->Instantiate(nullptr);
    if (!made) return nullptr;
    engine::core::Transform& placed = made->transform();
    placed.SetLocalScale({1, 1, 1});
    graph->SetVisible(true);
    graph->SetNativeObject(made.Get());
    // The depth is added to pos.z rather than replacing it: a pos.z of 10 with zDepth 5 ends at z
    // 15.
    placed.SetLocalPosition(pos + Vector3(0, 0, static_cast<float>(zDepth)));
    return made.Get();
}

void GameUtils::SetCardContent(GamePackage::UI_CradCom* card, int id) {
    if (!card) return;
    auto* config = ComponentRegistry::GetComponent<ConfigManager>();
    if (!config || !config->dailyLotteryInfoDic) {
        Log::Error("GameUtils.SetCardContent: the lottery table is not loaded");
        return;
    }
    const XlsxInfo::DailyLotteryInfo* row = config->dailyLotteryInfoDic->Find(id);
    if (!row) return;
    // The icon's package is fixed here, so the last SetLang has no influence on it.
    if (auto* icon = card->m_n0.Get()) icon->SetUrl(engine::toolkit::Package::ItemAddress("GamePackage", row->icon));
    if (auto* name = card->m_n1.Get()) name->SetText(Localize(row->name));
}

// Goes through global coordinates because the two objects may have different parents. An object
// without a container gets the global position itself, and a null argument gives the zero vector.
Vector3 GameUtils::GetTargetPos(Element* gObject, Element* target) {
    if (!gObject || !target) return {};
    const Vector2 global = target->LocalToGlobal({0, 0});
    const Element* space = gObject->container();
    const Vector2 local = space ? space->GlobalToLocal(global) : global;
    return {local.x, local.y, 0};
}

void GameUtils::SetTargetPos(Element* gObject, Element* target) {
    // Checked here too, because the zero vector GetTargetPos returns for null would move the
    // object to its parent's origin.
    if (!gObject || !target) return;
    const Vector3 place = GetTargetPos(gObject, target);
    gObject->SetPosition(place.x, place.y);
}

// Looks at direct children only; images nested deeper keep their shader.
void GameUtils::ChangeShader(engine::toolkit::Button* button, const std::string& shaderName) {
    if (!button) return;
    for (int i = 0; i < button->numChildren(); ++i)
        if (auto* image = dynamic_cast<engine::toolkit::Image*>(&button->GetChildAt(i))) image->SetShader(shaderName);
}

engine::toolkit::Path GameUtils::CreateGPath(Vector3 statrtPos, Vector3 endPos, int controlX, int controlY) {
    const float x = static_cast<float>(controlX);
    const float y = static_cast<float>(controlY);
    const bool rightwards = statrtPos.x < endPos.x;
    // controlX shifts the first control point sideways and also lifts the second, while controlY
    // shifts the second sideways. With 30 and 20, a path from (0, 0) to (100, 0) gets the controls
    // (30, 0) and (120, -30); the reverse path gets (70, 0) and (-20, -30). Equal x values take
    // the mirrored case.
    const Vector3 c1 = rightwards ? Vector3(x, 0, 0) : Vector3(-x, 0, 0);
    const Vector3 c2 = rightwards ? Vector3(y, -x, 0) : Vector3(-y, -x, 0);
    const Vector3 first = statrtPos + c1;
    const Vector3 second = endPos + c2;
    engine::toolkit::Path::Point from;
    from.position = {statrtPos.x, statrtPos.y};
    from.control1 = {first.x, first.y};
    // Both control points belong to the starting point, which describes the whole segment; the end
    // point carries just its position.
    from.control2 = {second.x, second.y};
    from.curveType = engine::toolkit::Path::CurveType::CubicBezier;
    from.isCorner = true;
    engine::toolkit::Path::Point to;
    to.position = {endPos.x, endPos.y};
    return engine::toolkit::Path({from, to});
}

int GameUtils::DaySince1970(const engine::core::DateTime& dateTime) { return Extensions::DaySince1970(dateTime); }

bool GameUtils::ListIsConsequent(std::vector<int>* list) {
    if (!list || list->empty()) return false;
    // Reorders the caller's own list, which the two checks below depend on.
    std::sort(list->begin(), list->end());
    // Duplicates must be ruled out before counting: 1, 2, 2, 4 has four entries and spans four
    // values, so it would pass the size test despite the gap.
    if (std::adjacent_find(list->begin(), list->end()) != list->end()) return false;
    // 3, 4, 5 gives 3 == 5 - 3 + 1. The wider type keeps the difference from overflowing when the
    // ends are far apart.
    return static_cast<long long>(list->size()) ==
           static_cast<long long>(list->back()) - static_cast<long long>(list->front()) + 1;
}
