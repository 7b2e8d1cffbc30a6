#pragma once

// What a journey box shows: a board theme, a tile kind, or furniture coins (which no row brings).
enum class JourneyBoxReward { ThemeId = 0, TileId = 1, FlowerCount = 2 };
