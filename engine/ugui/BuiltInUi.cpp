/*
 * Hooks the UI into the input stage of the frame and unhooks it again on destruction.
 */
#include "engine/ugui/BuiltInUi.h"

#include "engine/ugui/Canvas.h"
#include "engine/ugui/EventSystem.h"
#include "engine/ugui/UiAnimatableProperties.h"

namespace engine::ugui {

BuiltInUi::BuiltInUi(core::Application& application_, input::Input& input, render::DrawLayers& layers)
    : application(application_),
      inputSystem(application_.AddFrameSystem(core::FrameStage::Input, [this, &input] { RouteInput(input); })),
      canvases(layers) {
    UiAnimatableProperties::Register();
}

// The frame system captures this object, so it must not outlive it.
BuiltInUi::~BuiltInUi() { application.RemoveFrameSystem(inputSystem); }

void BuiltInUi::RouteInput(const input::Input& input) const {
    // Layout comes before the early return, so canvases follow the screen even in frames whose
    // input was taken.
    Canvas::RelayoutAll();
    if (frameTaken && frameTaken()) return;
    EventSystem* events = EventSystem::current();
    if (events && events->isActiveAndEnabled()) events->Process(input);
}

}  // namespace engine::ugui
