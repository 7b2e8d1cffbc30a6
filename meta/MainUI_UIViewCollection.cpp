#include "meta/MainUI_UIView.h"

// The collection page's journey, tile and daily-card tabs: filled in with the collections.

namespace GameMain {

void MainUI_UIView::OnCollectionAwake() {}

void MainUI_UIView::OnJourneyCollection() {}

void MainUI_UIView::OnTileCollection() {}

void MainUI_UIView::OnDailyCollection() {}

}  // namespace GameMain
