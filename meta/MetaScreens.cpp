/*
 * Runs the static Register of thirteen screen classes and then that of the effect templates, in
 * one straight sequence with no branches and no result to check.
 */
#include "meta/MetaScreens.h"

#include "meta/ChangeSceneUI_UIView.h"
#include "meta/ChestProgressPopUI_UIView.h"
#include "meta/EffectTemplates.h"
#include "meta/LivesBuyingWin_UIView.h"
#include "meta/LoadingUI_UIView.h"
#include "meta/MainUI_UIView.h"
#include "meta/OpenBoxUI_UIView.h"
#include "meta/PigBankUI_UIView.h"
#include "meta/PlaceUI_UIView.h"
#include "meta/SettingWin_UIView.h"
#include "meta/ShopUI_UIView.h"
#include "meta/TipUI_UIView.h"
#include "meta/TipsWin_UIView.h"
#include "meta/WaitUI_UIView.h"

void MetaScreens::Register() {
    GameMain::LoadingUI_UIView::Register();
    GameMain::TipsWin_UIView::Register();
    GameMain::WaitUI_UIView::Register();
    GameMain::TipUI_UIView::Register();
    GameMain::ChangeSceneUI_UIView::Register();
    GameMain::MainUI_UIView::Register();
    GameMain::OpenBoxUI_UIView::Register();
    GameMain::PlaceUI_UIView::Register();
    GameMain::ShopUI_UIView::Register();
    GameMain::PigBankUI_UIView::Register();
    GameMain::LivesBuyingWin_UIView::Register();
    GameMain::ChestProgressPopUI_UIView::Register();
    GameMain::SettingWin_UIView::Register();
    // PigBankUI_UIView and PlaceUI_UIView load "Star" and "HomeFX" from EffectTemplates::Folder
    // when they are enabled, so the templates are registered in the same start-up step as the
    // screens.
    EffectTemplates::Register();
}
