/*
 * Registers a builder that puts the play scene together in code when the scene is loaded. The
 * builder makes the canvas rig first, hangs the play window and the popups under its windows
 * transform, adds the clock and the entry object, and wakes the rig last. Register itself builds
 * nothing.
 */
#include "play/VellomarScene.h"

#include "app/UIFrameWork/PlayCanvasRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/ugui/Text.h"
#include "play/Clock.h"
#include "play/GameEnter.h"
#include "play/GameWindow.h"
#include "play/GameWindowLayout.h"
#include "play/PlayTemplates.h"
#include "play/PopupLayouts.h"

namespace {

// The daily countdown on the dial the layout builds; its quarter marks turn clockwise.
void AttachClock(GameWindow& window) {
    // The path has to match the names the layout gives its objects. Without a dial the function
    // leaves window.clock unset and the scene still loads.
    engine::core::Transform* dial = window.transform().Find("Header/HeaderContent/clock");
    if (!dial) {
        engine::core::Log::Error("VellomarScene: the play window has no clock; the daily runs without a countdown");
        return;
    }
    // The fields are filled after AddComponent returns, so code that Clock runs during that call
    // can't count on them.
    Clock& clock = dial->gameObject().AddComponent<Clock>();
    clock.rtfHour = engine::core::Ref<engine::core::Transform>(dial->Find("Dial/rtfHour"));
    clock.rtfMinute = engine::core::Ref<engine::core::Transform>(dial->Find("Dial/rtfMinute"));
    clock.rtfSecond = engine::core::Ref<engine::core::Transform>(dial->Find("Dial/rtfSecond"));
    if (engine::core::Transform* text = dial->Find("txtDailyTime"))
        clock.txtDailyTime = engine::core::Ref<engine::ugui::Text>(text->gameObject().GetComponent<engine::ugui::Text>());
    clock.angles = {0, -90, -180, -270};
    window.clock = engine::core::Ref<Clock>(clock);
}

}  // namespace

void VellomarScene::Register() {
    engine::core::Scenes::Register(Name, [](engine::core::Scene&) {
        // Templates are registered ahead of the windows, so they are already in place while the
        // layouts are being built.
        PlayTemplates::RegisterPlayTemplates();
        UIFrameWork::PlayCanvasRig rig = UIFrameWork::PlayCanvasRig::Build();
        engine::core::Transform& windows = *rig.windows;
        GameWindow& gameWindow =
            GameWindowLayout::Build(engine::core::GameObject::CreateWithRectTransform("GameWindow", &windows));
        AttachClock(gameWindow);
        PopupLayouts::BuildSuccessWindow(windows);
        PopupLayouts::BuildDailyChallengeSuccessWindow(windows);
        PopupLayouts::BuildFailedWindow(windows);
        PopupLayouts::BuildTimeOutWindow(windows);
        PopupLayouts::BuildLostStrengthWindow(windows);
        PopupLayouts::BuildOpenLevelBoxWindow(windows);
        PopupLayouts::BuildOpenJourneyBoxWindow(windows);
        PopupLayouts::BuildRateUsWindow(windows);
        engine::core::GameObject::Create("GameEnter").AddComponent<GameEnter>();
        // Waking comes last, when the play window, its clock, the popups and GameEnter exist; a
        // window added below this line would miss that moment.
        rig.Wake();
    });
}
