#pragma once

namespace engine::ugui {

// The built-in UI's properties for the animator's clips: "canvasGroup.alpha" (the first canvas group
// of the object) and "color.r", "color.g", "color.b", "color.a" (the first graphic's colour).
class UiAnimatableProperties {
public:
    // Once per run; calling again does nothing. BuiltInUi calls it.
    static void Register();
};

}  // namespace engine::ugui
