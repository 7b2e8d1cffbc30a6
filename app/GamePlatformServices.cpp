#include "app/GamePlatformServices.h"

#include "app/Dbg.h"
#include "app/ToastScreen.h"
#include "data/PlayerSettingComponent.h"
#include "engine/framework/ComponentRegistry.h"

void GamePlatformServices::Log(std::string_view line) { Dbg::Log(line); }

void GamePlatformServices::LogWarning(std::string_view line) { Dbg::LogWarning(line); }

void GamePlatformServices::LogError(std::string_view line) { Dbg::LogError(line); }

std::optional<GamePlatformServices::Setting> GamePlatformServices::Find(std::string_view key) {
    auto* settings = engine::framework::ComponentRegistry::GetComponent<PlayerSettingComponent>();
    if (!settings) {
        Dbg::LogError("GamePlatformServices: no settings component for the setting " + std::string(key));
        return std::nullopt;
    }
    for (const auto& [member, entry] : settings->SettingDic)
        if (PlayerSettingComponent::GetSettingKey(member) == key) return Setting{*settings, member};
    Dbg::LogError("GamePlatformServices: there is no setting " + std::string(key));
    return std::nullopt;
}

bool GamePlatformServices::GetBool(std::string_view key, bool fallback) {
    const std::optional<Setting> setting = Find(key);
    return setting ? setting->component.ReadSetting<bool>(setting->key) : fallback;
}

void GamePlatformServices::SetBool(std::string_view key, bool value) {
    if (const std::optional<Setting> setting = Find(key)) setting->component.SaveSetting(setting->key, value);
}

std::string GamePlatformServices::GetString(std::string_view key, std::string_view fallback) {
    const std::optional<Setting> setting = Find(key);
    return setting ? setting->component.ReadSetting<std::string>(setting->key) : std::string(fallback);
}

void GamePlatformServices::SetString(std::string_view key, std::string_view value) {
    if (const std::optional<Setting> setting = Find(key))
        setting->component.SaveSetting(setting->key, std::string(value));
}

void GamePlatformServices::Tip(std::string_view text) { ToastScreen::Tip(text); }
