/*
 * Registers the rating popup under its name and wires its buttons in Start; like-it starts the
 * platform's rating flow and then hides the window, while both close buttons share one handler.
 */
#include "play/RateUsWindow.h"

#include "app/ButtonExtension.h"
#include "platform/PlatformController.h"

namespace {

const UIFrameWork::WindowClasses::Registration registerRateUsWindow{
    RateUsWindow::Name,
    [](engine::core::GameObject& object) -> UIFrameWork::UIBaseWindow& { return object.AddComponent<RateUsWindow>(); }};

}  // namespace

RateUsWindow::RateUsWindow() = default;
RateUsWindow::~RateUsWindow() = default;

void RateUsWindow::Start() {
    ButtonExtension::AddListener(btnLikeIt.Get(), [this] { OnClickLikeIt(); });
    ButtonExtension::AddListener(btnClose.Get(), [this] { OnClickClose(); });
    ButtonExtension::AddListener(btnClose1.Get(), [this] { OnClickClose(); });
}

void RateUsWindow::OnClickLikeIt() {
    // A second press while the hide plays would start the flow twice.
    if (!IsShow()) return;
    PlatformController::StartInAppScore();
    // The window hides without waiting for the flow, and no result is read back.
    Hide();
}

void RateUsWindow::OnClickClose() { Hide(); }
