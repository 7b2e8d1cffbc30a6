/*
 * Registers the wait overlay's view once, on the first call.
 */
#include "meta/WaitUI_UIView.h"

#include "app/UIViewRegistration.h"

namespace GameMain {

void WaitUI_UIView::Register() { static const UIViewRegistration<WaitUI_UIView> registration; }

}  // namespace GameMain
