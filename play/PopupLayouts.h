#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// The object trees of the play scene's popups, each on a plain centred panel with one child per scene
// reference of its window, named after the reference ("btnClaim"; an array's entries get "_0",
// "_1", …; a reference to the window's own alpha group is the group on the window object). The
// window components come with their classes; until then a tree is built switched off, so it neither
// draws nor takes touches, and registration passes over it.
class PopupLayouts {
public:
    // The popups' window names, in the order the scene builds them.
    static const std::vector<std::string_view>& Names();

    static engine::core::GameObject& BuildSuccessWindow(engine::core::Transform& windows);
    static engine::core::GameObject& BuildDailyChallengeSuccessWindow(engine::core::Transform& windows);
    static engine::core::GameObject& BuildFailedWindow(engine::core::Transform& windows);
    static engine::core::GameObject& BuildTimeOutWindow(engine::core::Transform& windows);
    static engine::core::GameObject& BuildLostStrengthWindow(engine::core::Transform& windows);
    static engine::core::GameObject& BuildOpenLevelBoxWindow(engine::core::Transform& windows);
    static engine::core::GameObject& BuildOpenJourneyBoxWindow(engine::core::Transform& windows);
    static engine::core::GameObject& BuildRateUsWindow(engine::core::Transform& windows);
};
