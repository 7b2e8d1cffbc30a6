#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Places the loading background's light effect at its position in the 1080 x 1920 design layout,
// scaled to the screen, on the first frame.
class LoadingBgResolution : public engine::core::Behaviour {
public:
    static constexpr engine::core::Vector2 DesignSize{1080, 1920};

    LoadingBgResolution();
    ~LoadingBgResolution() override;

    // A side of 0 pixels or less leaves the light where it is, with a warning.
    void PlaceLight(int screenWidth, int screenHeight);

    engine::core::Vector2 pos;
    engine::core::Ref<engine::core::Transform> lightFX;

protected:
    void Start() override;
};
