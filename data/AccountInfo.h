#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/ReportInfo.h"

// The account: current level, board theme, the settlement of a won level, the tile kinds the
// journey has unlocked, and the analytics report counters. Level and theme live in the settings;
// the tables come from ConfigManager.
class AccountInfo {
public:
    std::int64_t syncTime = 0;
    // Empty until Init.
    std::optional<::ReportInfo> ReportInfo;

    // Reads the stored counters; with none stored, stores empty ones.
    void Init();

    // The next level to play (the setting LevelId).
    int CurLevel() const;
    // The board theme (the setting GameBackground); set writes at once.
    int ThemeId() const;
    void SetThemeId(int value);

    // A won level: the journey's theme of it, the level goes up by one, the piggy bank's deposit.
    void ClientSettlement();
    // The first journey row of the current level with a theme sets the theme.
    void OnUseNewTheme();
    // The kinds of the journey rows below the current level, in first-seen order, each once; a new
    // list each call.
    std::vector<int> GetUnLockTileIds() const;

    // Counts one report and sends its event: 1 purchase started, 2 purchase done (pram the offer
    // id), 3 shop opened, 4 saved room tapped, 5 earlier room changed, 6 purchase cancelled (pram
    // the offer id). Other types, and an offer id that no row holds, change and send nothing.
    void OnReport(int type, std::optional<int> pram = std::nullopt);

    // The player's timestamp from the game server's user record.
    void SyncGetTime();
};
