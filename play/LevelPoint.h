#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// One stage dot: solid for a stage reached, empty for one to come.
class LevelPoint : public engine::core::Component {
public:
    // Set by the template.
    engine::core::Ref<engine::core::GameObject> gaEmpty;
    engine::core::Ref<engine::core::GameObject> gaSolid;

    void Hide();
    void ShowSolid();
    void ShowEmpty();
};
