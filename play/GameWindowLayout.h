#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class GameWindow;

// The play window's objects at the design size 1080 x 1920, with every scene reference of the window
// set. From the top: a header 220 high (back and settings buttons, the level header, the stage dots,
// the coin counter with its "+" and the gold counter, the daily clock), the play area between header
// and prop bar (the tray strip with its place row, the board anchor, the tray anchor, the tile
// containers), and a prop bar 200 high with the four prop buttons. The theme backgrounds lie behind
// everything. The window's animator slides header and prop bar in ("in") and out ("out").
class GameWindowLayout {
public:
    static constexpr float HeaderHeight = 220;
    static constexpr float PropBarHeight = 200;
    static constexpr float PropButtonSide = 170;
    static constexpr float PropButtonSpacing = 260;
    static constexpr engine::core::Vector2 TraySize{1000, 180};
    // The place row's middle above the tray strip's middle, before the board scale.
    static constexpr float PlaceRowAbove = 176;
    // Column spacing of the place row: one tile of the board at scale 1.
    static constexpr float PlaceColumn = 136 * 1.02f;
    static constexpr const char* AnimatorPath = "Animators/GameWindow";
    static constexpr const char* LevelHeaderKey = "game_level";

    // Fills the window object (a rectangle object under the rig's `windows`) and adds its window.
    static GameWindow& Build(engine::core::GameObject& window);
};
