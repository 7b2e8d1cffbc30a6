/*
 * Gives the player records one place to find components, the current time and display texts. It
 * keeps no state: each lookup asks the registry at the time of the call, so a component that
 * appears or goes away is noticed at once. Callers must test the returned pointers for null.
 */
#include "data/PlayerRecords.h"

#include <algorithm>
#include <limits>

#include "app/TimeComponent.h"
#include "data/ConfigManager.h"
#include "data/LanguageDataComponent.h"
#include "data/PlayerDataManager.h"
#include "data/PlayerSettingComponent.h"
#include "engine/core/Log.h"
#include "engine/framework/ComponentRegistry.h"
#include "platform/UserInfo.h"

using engine::framework::ComponentRegistry;

PlayerSettingComponent* PlayerRecords::Settings(std::string_view record) {
    PlayerSettingComponent* settings = ComponentRegistry::GetComponent<PlayerSettingComponent>();
    if (!settings) engine::core::Log::Error(std::string(record) + ": the settings component is not there");
    return settings;
}

PlayerDataManager* PlayerRecords::Manager(std::string_view record) {
    PlayerDataManager* manager = ComponentRegistry::GetComponent<PlayerDataManager>();
    if (!manager) engine::core::Log::Error(std::string(record) + ": the player data manager is not there");
    return manager;
}

int PlayerRecords::CurrentLevel() {
    // Asks the registry directly, because Manager would log an error when there is none.
    const PlayerDataManager* manager = ComponentRegistry::GetComponent<PlayerDataManager>();
    return manager ? manager->accountInfo.CurLevel() : 0;
}

const ConfigManager* PlayerRecords::Config(std::string_view record) {
    const ConfigManager* config = ComponentRegistry::GetComponent<ConfigManager>();
    if (!config) engine::core::Log::Error(std::string(record) + ": the configuration tables are not there");
    return config;
}

std::string PlayerRecords::Localize(std::string_view key) {
    if (const auto* language = ComponentRegistry::GetComponent<LanguageDataComponent>())
        return language->GetLocalization(key);
    engine::core::Log::Warning("PlayerRecords: no language component; the text of '" + std::string(key) +
                               "' is its key");
    // The fallback is a visible text, so callers always have something to show.
    return std::string(key);
}

std::int64_t PlayerRecords::Now() { return UserInfo::Ts(); }

std::string PlayerRecords::Duration(std::int64_t seconds) {
    // Clamped while still 64 bits wide, because the cast below would change a value outside the
    // int range. -5 becomes 0, and 3000000000 becomes 2147483647.
    const std::int64_t clamped = std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<int>::max());
    return TimeComponent::TimeFormat(static_cast<int>(clamped));
}
