#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/PlayerSettingEnum.h"
#include "platform/GameServices.h"

class PlayerSettingComponent;

// The game's side of the platform layer for the log and the settings: lines go through Dbg, and
// Bool and String settings through PlayerSettingComponent by their key names. The other services
// (toast, texts, level, player data, offers, billing) are added here by their owners; until then
// they answer as the neutral ones. Installed once at start-up:
//     GameServices::Install(std::make_unique<GamePlatformServices>());
class GamePlatformServices : public GameServices {
public:
    void Log(std::string_view line) override;
    void LogWarning(std::string_view line) override;
    void LogError(std::string_view line) override;

    // A key the settings table lacks, or a read before the settings component has woken, is logged and
    // answers the fallback; such a write is logged and dropped.
    bool GetBool(std::string_view key, bool fallback) override;
    void SetBool(std::string_view key, bool value) override;
    std::string GetString(std::string_view key, std::string_view fallback) override;
    void SetString(std::string_view key, std::string_view value) override;

    // The home screens' toast.
    void Tip(std::string_view text) override;

private:
    struct Setting {
        PlayerSettingComponent& component;
        PlayerSettingEnum key;
    };

    static std::optional<Setting> Find(std::string_view key);
};
