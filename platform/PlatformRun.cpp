/*
 * Starts a run afresh by calling ResetForRun on one platform class after another and then
 * replacing the installed game services. UserInfo, for one, keeps its reset private and admits
 * this class as a friend.
 */
#include "platform/PlatformRun.h"

#include "platform/AdController.h"
#include "platform/AdHelper.h"
#include "platform/AnalysisController.h"
#include "platform/CrossAndroid.h"
#include "platform/GameServices.h"
#include "platform/InAppPurchaseController.h"
#include "platform/NotificationManager.h"
#include "platform/PlatformController.h"
#include "platform/UserInfo.h"

void PlatformRun::Reset() {
    CrossAndroid::ResetForRun();
    PlatformController::ResetForRun();
    AdController::ResetForRun();
    AdHelper::ResetForRun();
    AnalysisController::ResetForRun();
    InAppPurchaseController::ResetForRun();
    NotificationManager::ResetForRun();
    UserInfo::ResetForRun();
    GameServices::Install(nullptr);
}
