#include "play/VellomarScene.h"

#include "app/UIFrameWork/PlayCanvasRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "play/GameEnter.h"
#include "play/GameWindowLayout.h"
#include "play/PlayTemplates.h"
#include "play/PopupLayouts.h"

void VellomarScene::Register() {
    engine::core::Scenes::Register(Name, [](engine::core::Scene&) {
        PlayTemplates::RegisterPlayTemplates();
        UIFrameWork::PlayCanvasRig rig = UIFrameWork::PlayCanvasRig::Build();
        engine::core::Transform& windows = *rig.windows;
        GameWindowLayout::Build(engine::core::GameObject::CreateWithRectTransform("GameWindow", &windows));
        PopupLayouts::BuildSuccessWindow(windows);
        PopupLayouts::BuildDailyChallengeSuccessWindow(windows);
        PopupLayouts::BuildFailedWindow(windows);
        PopupLayouts::BuildTimeOutWindow(windows);
        PopupLayouts::BuildLostStrengthWindow(windows);
        PopupLayouts::BuildOpenLevelBoxWindow(windows);
        PopupLayouts::BuildOpenJourneyBoxWindow(windows);
        PopupLayouts::BuildRateUsWindow(windows);
        engine::core::GameObject::Create("GameEnter").AddComponent<GameEnter>();
        rig.Wake();
    });
}
