#include "meta/MainUI_UIView.h"

// The place page's album of owned rooms: filled in with the album.

namespace GameMain {

void MainUI_UIView::OnPlaceSelectAwake() { curScrollIdx = INT_MIN; }

void MainUI_UIView::OnListInfos() {}

void MainUI_UIView::OnExitPlaceSelectPage() {}

void MainUI_UIView::OnPlaceLang() {}

}  // namespace GameMain
