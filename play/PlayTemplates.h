#pragma once

// The board's object templates, registered by resource path:
//   "Prefabs/Block"        a layer: the play area's rectangle (1080 x 1500), centred
//   "Prefabs/Cell"         a tile: face, kind icon, gold mask, chips and shade under one content
//   "Prefabs/CellExplode"  the burst of a completed triple
//   "Prefabs/LevelPoint"   a stage dot
//   "Prefabs/GoldEffect"   the gold cube flying from a tile to the counter
//   "Theme/<prefabName>"   one theme background per ThemeConfigInfo row, over the design area
// The play scene calls RegisterPlayTemplates once before it builds; registering again replaces.
class PlayTemplates {
public:
    static constexpr const char* BlockPath = "Prefabs/Block";
    static constexpr const char* CellPath = "Prefabs/Cell";
    static constexpr const char* CellExplodePath = "Prefabs/CellExplode";
    static constexpr const char* LevelPointPath = "Prefabs/LevelPoint";

    static void RegisterPlayTemplates();
};
