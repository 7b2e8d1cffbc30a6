#pragma once

#include <optional>
#include <string>

struct LevelInfo;

// What a stage must keep so that the play neither crashes nor stalls on it, and the editor's
// layout rules the shipped stages keep as well. Each check answers the first rule broken, if any.
class LevelValidator {
public:
    // Keys beyond this never fit a board; refusing them keeps all key sums well inside int.
    static constexpr int MaxKey = 1000;

    // Layers 0..n-1, tiles on existing layers and one a key per layer, at least one tile, and the
    // counts the deal relies on (every id a multiple of 3, tiles = 3 x spawn triples, each designer
    // group fitting the spawn entry of its rank).
    static std::optional<std::string> Check(const LevelInfo& level);

    // At most 20 layers; plain tiles of a layer (and stacked ones) at least 2 apart on one axis;
    // above layer 0 each plain tile within 1 of a tile below; the board within 8 x 9 half-cells.
    static std::optional<std::string> CheckLayout(const LevelInfo& level);
};
