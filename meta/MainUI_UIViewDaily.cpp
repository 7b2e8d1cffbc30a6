#include "meta/MainUI_UIView.h"

// The daily page's month calendar and month boxes: filled in with the calendar.

namespace GameMain {

void MainUI_UIView::OnDailyAwake() {}

void MainUI_UIView::SetDailyInfo() {}

void MainUI_UIView::SetMonth(int, int) {}

void MainUI_UIView::SetBoxProgress() {}

void MainUI_UIView::GetAwardBox() {
    awardYear = -1;
    awardMonth = -1;
    awardIdx = -1;
}

}  // namespace GameMain
