/*
 * Runs a scene-change overlay as two coroutines over one tree of elements. OnEnable hides the
 * parts, builds the flower grid and starts EnterIenumrator, which opens the flowers one after
 * another. OnExit stores the action and starts ExitIenumrator, which lets the entry transition
 * finish, hides the flowers and plays the ending; OnCLose then runs the action and closes the
 * view. Elements can vanish during a wait, so the coroutines test their Refs again before touching
 * the tree.
 */
#include "meta/ChangeSceneUI_UIView.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/SoundComponent.h"
#include "app/UIViewRegistration.h"
#include "data/ConfigManager.h"
#include "data/LanguageDataComponent.h"
#include "data/PlayerDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Waits.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/toolkit/ObjectTweens.h"
#include "engine/toolkit/Package.h"
#include "engine/toolkit/TextField.h"
#include "engine/toolkit/Transition.h"
#include "engine/tween/Tweens.h"
#include "engine/ugui/Screen.h"
#include "ui_bindings/GamePackage.h"

using engine::core::Ref;
using engine::framework::ComponentRegistry;
using engine::toolkit::Component;
using engine::toolkit::Element;

namespace GameMain {

namespace {

constexpr int FlowerKinds = 4;

void SetAlpha(Element* element, float alpha) {
    if (element) element->SetAlpha(alpha);
}

// A cover still fading in would undo the hiding.
void HideCover(Element* cover) {
    if (!cover) return;
    engine::tween::Tweens::Kill(*cover);
    cover->SetAlpha(0);
}

}  // namespace

ChangeSceneUI_UIView::ChangeSceneUI_UIView() : changeSceneTime(0.5f) {}

void ChangeSceneUI_UIView::Register() { static const UIViewRegistration<ChangeSceneUI_UIView> registration; }

void ChangeSceneUI_UIView::Awake(const std::any&) {
    // Null when the root is of another type; the methods that use it then return early.
    root = dynamic_cast<GamePackage::UI_ChangeSceneUI*>(GetRootGcom());
    background = root ? root->GetTransition("SceneChange") : nullptr;
}

void ChangeSceneUI_UIView::OnEnable() {
    flowerComs.clear();
    exiting = false;
    GamePackage::UI_ChangeSceneUI* overlay = root.Get();
    if (!overlay) return;
    // The covers start at 0 so that EnterIenumrator can fade them up to 1.
    SetAlpha(overlay->m_n3.Get(), 0);
    SetAlpha(overlay->m_n4.Get(), 0);
    SetAlpha(overlay->m_n0.Get(), 0);
    SetAlpha(overlay->m_Tip.Get(), 0);
    CreateFlowers();
    if (engine::toolkit::Transition* played = background.Get()) played->Play();
}

void ChangeSceneUI_UIView::OnLanguage() {
    GamePackage::UI_ChangeSceneUI* overlay = root.Get();
    engine::toolkit::TextField* tip = overlay ? overlay->m_Tip.Get() : nullptr;
    if (!tip) return;
    auto* config = ComponentRegistry::GetComponent<ConfigManager>();
    const auto* tips = config ? config->changeSceneTipDic.get() : nullptr;
    if (!tips || tips->empty()) {
        engine::core::Log::Error("ChangeSceneUI_UIView: no scene-change tips to show");
        tip->SetText("");
        return;
    }
    auto* player = ComponentRegistry::GetComponent<PlayerDataManager>();
    const int index = player ? player->playerDailyInfo.GetTipIdx() : 0;
    const int count = static_cast<int>(tips->size());
    // Wraps the index onto the keys 1 to count. With 5 tips, index 7 gives 2, index 5 gives 0 and
    // so 5, and -1 becomes 4. Without player data the index is 0, which picks the last key.
    int key = index % count;
    if (key <= 0) key += count;
    const XlsxInfo::ChangeSceneTip* row = tips->Find(key);
    // A gap in the table's keys can still miss; the tip is then blank.
    if (!row) {
        tip->SetText("");
        return;
    }
    auto* language = ComponentRegistry::GetComponent<LanguageDataComponent>();
    const Language current = language ? language->CurLanguage() : Language::English;
    // Languages other than German and French use the English column.
    const std::string& column = current == Language::German   ? row->tipGerman
                                : current == Language::French ? row->tipFrench
                                                              : row->tipEnglish;
    tip->SetText(GetLang(column));
}

void ChangeSceneUI_UIView::CreateFlowers() {
    GamePackage::UI_ChangeSceneUI* overlay = root.Get();
    if (!overlay) return;
    // Integer division, at least 1, plus one cell to cover the remainder: a width of 1080 gives 1
    // + 1 = 2 columns, 2560 gives 3.
    const int columns = std::max(1, engine::ugui::Screen::width() / FlowerCell) + 1;
    const int rows = std::max(1, engine::ugui::Screen::height() / FlowerCell) + 1;
    int built = 0;
    for (int r = 0; r < rows; ++r) {
        const bool odd = r % 2 == 1;
        const int inRow = odd ? columns + 1 : columns;
        const float y = static_cast<float>(FlowerCell / 2 + FlowerCell * r);
        for (int c = 0; c < inRow; ++c) {
            // Cycles through FlowerCom1 to FlowerCom4, then starts over. The counter also moves on
            // for a flower that fails, so the pattern does not shift.
            const std::string item = "FlowerCom" + std::to_string(built % FlowerKinds + 1);
            ++built;
            std::unique_ptr<Element> made;
            try {
                made = engine::toolkit::Package::CreateObject("GamePackage", item);
            } catch (const std::exception& error) {
                engine::core::Log::Error("ChangeSceneUI_UIView: " + item + ": " + error.what());
            }
            // A thrown error and an item of the wrong type both end here as null, and cost one
            // cell, not the whole grid.
            auto* flower = dynamic_cast<Component*>(made.get());
            if (!flower) {
                engine::core::Log::Error("ChangeSceneUI_UIView: the game package has no flower " + item);
                continue;
            }
            // Keeps the two topmost children above the flowers: with 10 children the index is 8,
            // with 11 it is 9, so each flower lands above the one before. Fewer than two children
            // clamp to 0.
            const int below = std::max(0, overlay->numChildren() - 2);
            // The overlay takes ownership here; `flower` was read from `made` beforehand and stays
            // usable.
            overlay->AddChildAt(std::move(made), below);
            flower->SetPivot({0.5f, 0.5f}, true);
            // Odd rows start half a cell to the left and hold one flower more, which staggers the
            // grid. With 2 columns, even rows sit at 0 and 1000, odd rows at -500, 500 and 1500.
            const float x = static_cast<float>((odd ? -FlowerCell / 2 : 0) + FlowerCell * c);
            flower->SetPosition(x, y);
            flowerComs[{r, c}] = Ref<Component>(flower);
            maxTimes = std::max({maxTimes, r, c});
        }
    }
    // Started even when no flower was built, because the coroutine also handles the sound and the
    // covers.
    StartCoroutine(EnterIenumrator());
}

engine::core::Routine ChangeSceneUI_UIView::EnterIenumrator() {
    const Ref<GamePackage::UI_ChangeSceneUI> overlay = root;
    if (auto* sound = ComponentRegistry::GetComponent<SoundComponent>()) {
        sound->PauseMusic();
        sound->PlaySound(EnterSound);
    }
    if (overlay) {
        // With the delay of 0.2 and the fade of 0.25, the covers are full after 0.45 seconds.
        for (Element* cover : {static_cast<Element*>(overlay->m_n3.Get()), static_cast<Element*>(overlay->m_n4.Get())})
            if (cover) engine::toolkit::ObjectTweens::FadeTo(*cover, 1, CoverFadeSeconds).SetDelay(CoverFadeDelay);
    }
    // Also keeps the division below from having a zero count. Five flowers over 0.5 seconds give a
    // step of 0.1.
    if (flowerComs.empty()) co_return;
    const float step = changeSceneTime / static_cast<float>(flowerComs.size());
    // Shell s: (s, 0) .. (s, s - 1), then (0, s) .. (s, s).
    for (int s = 0; s <= maxTimes; ++s) {
        // For s = 1 this lists (1, 0), (0, 1), (1, 1), so the opening spreads from the top-left
        // corner.
        std::vector<FlowerKey> shell;
        for (int c = 0; c < s; ++c) shell.emplace_back(s, c);
        for (int r = 0; r <= s; ++r) shell.emplace_back(r, s);
        for (const FlowerKey& key : shell) {
            if (!overlay) co_return;
            const auto found = flowerComs.find(key);
            // The grid need not be square, so a shell can name cells without a flower; these are
            // skipped without a wait and add no pause.
            if (found == flowerComs.end() || !found->second) continue;
            if (engine::toolkit::Transition* open = found->second->GetTransition("Open")) open->Play();
            co_await engine::core::WaitSeconds(step);
        }
    }
    co_await engine::core::WaitSeconds(step);
}

void ChangeSceneUI_UIView::OnExit(std::function<void()> action) {
    if (exiting) {
        engine::core::Log::Warning("ChangeSceneUI_UIView: OnExit while the overlay already leaves; ignored");
        return;
    }
    // Set before the action is stored, so a second call cannot replace an action that is still
    // pending.
    exiting = true;
    closeAction = std::move(action);
    StartCoroutine(ExitIenumrator());
}

engine::core::Routine ChangeSceneUI_UIView::ExitIenumrator() {
    const Ref<GamePackage::UI_ChangeSceneUI> overlay = root;
    // An exit asked for early polls until the entry transition has ended; without a transition
    // there is no wait.
    const Ref<engine::toolkit::Transition> entry = background;
    while (overlay && entry && entry->playing()) co_await engine::core::WaitSeconds(ExitPollSeconds);
    if (!overlay) {
        exiting = false;
        co_return;
    }
    HideCover(overlay->m_n3.Get());
    HideCover(overlay->m_n4.Get());
    for (auto& [key, flower] : flowerComs)
        if (flower) flower->SetVisible(false);
    co_await engine::core::WaitSeconds(ExitPauseSeconds);
    if (!overlay) {
        exiting = false;
        co_return;
    }
    // The ending calls back later, when the view may be gone, so the callback holds a Ref. Without
    // an ending, OnCLose runs directly and the action is not lost.
    const Ref<ChangeSceneUI_UIView> self(this);
    if (engine::toolkit::Transition* ending = overlay->m_ChangeEnd.Get())
        ending->Play([self] {
            if (self) self->OnCLose();
        });
    else
        OnCLose();
}

void ChangeSceneUI_UIView::OnCLose() {
    exiting = false;
    // Moved out and cleared before the call, so an action that calls OnExit again can store a new
    // one without touching the one running.
    std::function<void()> action = std::move(closeAction);
    closeAction = nullptr;
    if (action) action();
    // The action may already have disposed of the view.
    if (!Disposed()) Close();
}

}  // namespace GameMain
