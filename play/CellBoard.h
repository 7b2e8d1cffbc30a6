#pragma once

#include <functional>

#include "engine/core/Math.h"

class Cell;

// What the tiles and layers ask of the board that holds them: the play window installs its
// answers when it wakes and removes them when it goes. Until then each question gets a neutral
// answer (not covered, place row at 0, the design resolution, silence) and one warning.
class CellBoard {
public:
    struct Answers {
        // Whether a higher layer covers the tile.
        std::function<bool(const Cell&)> isCoveredByOtherBlock;
        // The place row's y in the board's coordinates.
        std::function<float()> placeAnchorY;
        // The logical canvas size the board slides in across.
        std::function<engine::core::Vector2()> resolution;
        // Plays a sound effect by its id.
        std::function<void(int)> playSound;
    };

    static void Install(Answers answers);
    static void Uninstall();

    static bool IsCoveredByOtherBlock(const Cell& cell);
    static float PlaceAnchorY();
    static engine::core::Vector2 Resolution();
    static void PlaySound(int soundId);
};
