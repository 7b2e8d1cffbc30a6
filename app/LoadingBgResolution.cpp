/*
 * Scales a design-layout position to the real screen once at start, and leaves the light untouched
 * when it is unset or the screen size is unusable.
 */
#include "app/LoadingBgResolution.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ugui/Screen.h"

LoadingBgResolution::LoadingBgResolution() = default;
LoadingBgResolution::~LoadingBgResolution() = default;

void LoadingBgResolution::Start() { PlaceLight(engine::ugui::Screen::width(), engine::ugui::Screen::height()); }

void LoadingBgResolution::PlaceLight(int screenWidth, int screenHeight) {
    if (!lightFX) {
        engine::core::Log::Error("LoadingBgResolution on " + name() + ": no light effect is set");
        return;
    }
    if (screenWidth <= 0 || screenHeight <= 0) {
        engine::core::Log::Warning("LoadingBgResolution on " + name() + ": the screen is " +
                                   std::to_string(screenWidth) + " x " + std::to_string(screenHeight) +
                                   "; the light stays where it is");
        return;
    }
    // Each axis scales on its own, so the light keeps its relative place at other aspect ratios:
    // pos (540, 960) on a 720 x 1280 screen lands at (360, 640).
    lightFX->SetLocalPosition({pos.x / DesignSize.x * static_cast<float>(screenWidth),
                               pos.y / DesignSize.y * static_cast<float>(screenHeight), 0});
}
