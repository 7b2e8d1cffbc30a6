#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class ConfigManager;
class PlayerDataManager;
class PlayerSettingComponent;

// What the player records reach at run time, found through the component registry. Each lookup
// that finds nothing logs which record asked and answers null, so a record called too early or in
// a test without the component does nothing instead of failing.
class PlayerRecords {
public:
    static PlayerSettingComponent* Settings(std::string_view record);
    static PlayerDataManager* Manager(std::string_view record);
    // Null also while the tables are not loaded.
    static const ConfigManager* Config(std::string_view record);

    // The key's text in the current language; the key itself without the language component.
    static std::string Localize(std::string_view key);
    // The stored current level; 0 while there is no player data manager (nothing is logged: screens ask
    // before and after the manager lives).
    static int CurrentLevel();
    // The player's timestamp: whole UTC seconds now.
    static std::int64_t Now();
    // A duration text that cannot wrap: negative reads as 0, past the int range as its largest.
    static std::string Duration(std::int64_t seconds);
};
