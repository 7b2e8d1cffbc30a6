/*
 * Reads and writes typed settings in a preference store that knows only ints, floats and texts. A
 * table gives each setting its stored name and an entry of the form type/default, which InitData
 * copies into SettingDic; until then reads and saves are refused. A read takes the stored value if
 * the key exists and its kind fits, and otherwise the default. A save checks the value against the
 * same type, so both directions agree on the format. Values that cannot be read are copied to a
 * second key before the default takes their place.
 */
#include "data/PlayerSettingComponent.h"

#include <charconv>
#include <utility>

#include "app/TimeComponent.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace {

// One row per setting. The entry holds the type word before the slash and the default after it, so
// "Int/100" is an int that starts at 100.
struct KeyEntry {
    PlayerSettingEnum key;
    // The key in the store. Renaming it leaves values already saved under the old name unread.
    const char* name;
    // Empty for Ts, whose default is the time the table is built.
    const char* entry;
};

// A setting without a row here is refused by reads and saves alike. Row order has no effect, as
// rows are found by key. An entry such as "String/" has an empty default.
constexpr KeyEntry keyTable[] = {
    {PlayerSettingEnum::Coins, "Coins", "Int/100"},
    {PlayerSettingEnum::Lives, "Lives", "Int/5"},
    {PlayerSettingEnum::FurnitureCoins, "FurnitureCoins", "Int/1"},
    {PlayerSettingEnum::IsMusicOn, "IsMusicOn", "Bool/true"},
    {PlayerSettingEnum::IsSoundOn, "IsSoundOn", "Bool/true"},
    {PlayerSettingEnum::IsVibrationOn, "IsVibrationOn", "Bool/true"},
    {PlayerSettingEnum::Ts, "Ts", ""},
    {PlayerSettingEnum::InfinityLastTime, "InfinityLastTime", "Long/0"},
    {PlayerSettingEnum::LevelId, "LevelId", "Int/1"},
    {PlayerSettingEnum::Stars, "Stars", "Int/0"},
    {PlayerSettingEnum::BoxId, "BoxId", "Int/0"},
    {PlayerSettingEnum::Exp, "Exp", "Int/0"},
    {PlayerSettingEnum::Level, "Level", "Int/1"},
    {PlayerSettingEnum::LevelExp, "LevelExp", "Int/0"},
    {PlayerSettingEnum::PigBankCoinNum, "PigBankCoinNum", "Int/0"},
    {PlayerSettingEnum::PropInfos, "PropInfos", "String/"},
    {PlayerSettingEnum::PlayerInfoToken, "PlayerInfoToken", "String/StringNew"},
    {PlayerSettingEnum::PlayerInfoId, "PlayerInfoId", "String/StringNew"},
    {PlayerSettingEnum::PlayerInfoEmailAccount, "PlayerInfoEmailAccount", "String/StringNew"},
    {PlayerSettingEnum::GameBackground, "GameBackground", "Int/1"},
    {PlayerSettingEnum::Deacrations, "Deacrations", "String/"},
    {PlayerSettingEnum::TimeDay, "TimeDay", "Int/0"},
    {PlayerSettingEnum::MainChestOpen, "MainChestOpen", "Bool/false"},
    {PlayerSettingEnum::DailyData, "DailyData", "String/"},
    {PlayerSettingEnum::MonthRewardData, "MonthRewardData", "String/"},
    {PlayerSettingEnum::MonthRewardCards, "MonthRewardCards", "String/"},
    {PlayerSettingEnum::MainUIChestReward, "MainUIChestReward", "String/"},
    {PlayerSettingEnum::DecorateGuide, "DecorateGuide", "Bool/false"},
    {PlayerSettingEnum::RemoveADS, "RemoveADS", "Bool/false"},
    {PlayerSettingEnum::ReportInfo, "ReportInfo", "String/"},
    {PlayerSettingEnum::InAppPurchaseStage, "InAppPurchaseStage", "Int/1"},
    {PlayerSettingEnum::DeacrationFinished, "DeacrationFinished", "Bool/false"},
    {PlayerSettingEnum::ClientLanguage, "ClientLanguage", "Int/-1"},
    {PlayerSettingEnum::InAppPurchaseActivityTime, "InAppPurchaseActivityTime", "Long/0"},
    {PlayerSettingEnum::SceneTipIdx, "SceneTipIdx", "Int/0"},
};

// Logged when SettingDic has no entry for the key.
constexpr const char* noEntry = "没有此设置配置";
// Logged when an entry starts with none of the known type words.
constexpr const char* noType = "找不到此设置类型！";
constexpr const char* badEntry = "设置配置错误！";

// The whole text as a number, or none.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: from_chars stops at the first character that does not fit and still
    // reports success, so "12a" would pass as 12. An empty text, a leading space or plus sign and
    // a number out of range fail by status.
    if (status != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Supplies the wording for the kind mismatch message. None leaves the switch and reads as
// "nothing".
const char* StoredKindName(engine::store::StoredType type) {
    switch (type) {
        case engine::store::StoredType::Int:
            return "a whole number";
        case engine::store::StoredType::Float:
            return "a float";
        case engine::store::StoredType::String:
            return "a text";
        case engine::store::StoredType::None:
            break;
    }
    return "nothing";
}

}  // namespace

PlayerSettingComponent::PlayerSettingComponent(engine::store::PreferenceStore& preferenceStore)
    : store(preferenceStore) {}

PlayerSettingComponent::~PlayerSettingComponent() = default;

// Fills the dictionary; a read or save before this logs the missing entry and has no other effect.
void PlayerSettingComponent::Awake() {
    FrameworkComponent::Awake();
    InitData();
}

void PlayerSettingComponent::InitData() {
    for (const KeyEntry& entry : keyTable) {
        // The default of Ts is fixed here as text, so until a value is stored it reads as the time
        // of this call, not the time of the read. Running again overwrites the entries, which
        // cannot double them.
        SettingDic[entry.key] = entry.key == PlayerSettingEnum::Ts
                                    ? "Long/" + std::to_string(TimeComponent::ClientNowSeconds())
                                    : std::string(entry.entry);
    }
}

// Searches keyTable rather than SettingDic, so names are available before InitData. A key without
// a row gets its enum number as text.
std::string PlayerSettingComponent::GetSettingKey(PlayerSettingEnum type) {
    for (const KeyEntry& entry : keyTable)
        if (entry.key == type) return entry.name;
    return std::to_string(static_cast<int>(type));
}

PlayerSettingValueEnum PlayerSettingComponent::GetSettingValueType(PlayerSettingEnum type) const {
    const auto found = SettingDic.find(type);
    if (found == SettingDic.end()) return PlayerSettingValueEnum::None;
    const std::string_view entry = found->second;
    // The order of the tests is the table's: "String" first, "Long" last.
    const std::pair<std::string_view, PlayerSettingValueEnum> words[] = {{"String", PlayerSettingValueEnum::String},
                                                                         {"Int", PlayerSettingValueEnum::Int},
                                                                         {"Float", PlayerSettingValueEnum::Float},
                                                                         {"Bool", PlayerSettingValueEnum::Bool},
                                                                         {"Long", PlayerSettingValueEnum::Long}};
    // Only the start of the entry is compared, so "Long/0" gives Long whatever its default. No
    // word is the beginning of another, so at most one can match.
    for (const auto& [word, valueType] : words)
        if (entry.starts_with(word)) return valueType;
    return PlayerSettingValueEnum::None;
}

std::string PlayerSettingComponent::GetDefaultValue(PlayerSettingEnum type) const {
    const auto found = SettingDic.find(type);
    if (found == SettingDic.end()) return {};
    // Cuts at the first slash, so a default may contain slashes itself. "Int/-1" gives "-1", and
    // both "String/" and an entry without a slash give an empty text.
    const std::size_t slash = found->second.find('/');
    return slash == std::string::npos ? std::string() : found->second.substr(slash + 1);
}

PlayerSettingComponent::Value PlayerSettingComponent::ReadSetting(PlayerSettingEnum type) {
    // A key without an entry yields the empty alternative, which differs from a stored 0 or an
    // empty text.
    if (!SettingDic.contains(type)) {
        engine::core::Log::Error(noEntry);
        return std::monostate{};
    }
    const std::string key = GetSettingKey(type);
    const PlayerSettingValueEnum valueType = GetSettingValueType(type);
    // The presence of the key decides, not its value: a stored 0 or "false" wins over the default.
    // Falling back to the default does not write it to the store.
    if (store.HasKey(key)) return ReadStored(type, valueType, key);
    return ReadDefault(type, valueType);
}

PlayerSettingComponent::Value PlayerSettingComponent::ReadStored(PlayerSettingEnum type,
                                                                 PlayerSettingValueEnum valueType,
                                                                 const std::string& key) {
    using engine::store::StoredType;
    // Long and Bool are saved as text, so they share this expectation with String; only Int and
    // Float change it.
    StoredType expected = StoredType::String;
    switch (valueType) {
        case PlayerSettingValueEnum::Int:
            expected = StoredType::Int;
            break;
        case PlayerSettingValueEnum::Float:
            expected = StoredType::Float;
            break;
        case PlayerSettingValueEnum::String:
        case PlayerSettingValueEnum::Long:
        case PlayerSettingValueEnum::Bool:
            break;
        case PlayerSettingValueEnum::None:
            engine::core::Log::Error(noType);
            engine::core::Log::Error(badEntry);
            // The result is an int 0, since the entry names no type to choose another alternative
            // by.
            return 0;
    }
    const StoredType stored = store.TypeOf(key);
    // The kind is checked before any getter runs. The mismatched value stays under its key, so the
    // report is repeated on each read until a save replaces it.
    if (stored != expected) {
        ReportUnreadable(
            type, std::string("is stored as ") + StoredKindName(stored) + ", not as " + StoredKindName(expected));
        return ReadDefault(type, valueType);
    }
    switch (valueType) {
        case PlayerSettingValueEnum::Int:
            return static_cast<int>(store.GetInt(key));
        case PlayerSettingValueEnum::Float:
            return store.GetFloat(key);
        case PlayerSettingValueEnum::Bool:
            // Any text other than exactly "true" reads as false and is not reported, so "True" and
            // "1" are false too.
            return store.GetString(key) == "true";
        case PlayerSettingValueEnum::Long: {
            // The text has the right kind but may still hold no number; then it is kept aside like
            // a mismatch and the default is used.
            if (auto number = ParseNumber<std::int64_t>(store.GetString(key))) return *number;
            ReportUnreadable(type, "holds a text that is not a whole number");
            return ReadDefault(type, valueType);
        }
        // Only String arrives here, because None has already returned above.
        default:
            return store.GetString(key);
    }
}

PlayerSettingComponent::Value PlayerSettingComponent::ReadDefault(PlayerSettingEnum type,
                                                                  PlayerSettingValueEnum valueType) {
    const std::string text = GetDefaultValue(type);
    // The type of the fallback selects the alternative of the result, so a Long setting still
    // yields a 64-bit 0 and a Float setting a float 0.
    const auto unparsable = [&type](auto fallback) {
        engine::core::Log::Error("PlayerSettingComponent: the default of '" + GetSettingKey(type) +
                                 "' does not read as its type");
        return Value(fallback);
    };
    switch (valueType) {
        case PlayerSettingValueEnum::String:
            return text;
        case PlayerSettingValueEnum::Int: {
            if (auto number = ParseNumber<int>(text)) return *number;
            return unparsable(0);
        }
        case PlayerSettingValueEnum::Long: {
            if (auto number = ParseNumber<std::int64_t>(text)) return *number;
            return unparsable(std::int64_t{0});
        }
        case PlayerSettingValueEnum::Float: {
            if (auto number = ParseNumber<float>(text)) return *number;
            return unparsable(0.0f);
        }
        case PlayerSettingValueEnum::Bool:
            // As with stored values, anything but "true" counts as false.
            return text == "true";
        case PlayerSettingValueEnum::None:
            break;
    }
    // Reached only when the entry has no known type word; the answer is then an int 0.
    engine::core::Log::Error(badEntry);
    return 0;
}

// The value must hold the alternative that belongs to the setting's type. There is no conversion
// except from int to Long.
void PlayerSettingComponent::SaveSetting(PlayerSettingEnum type, const Value& value) {
    if (!SettingDic.contains(type)) {
        engine::core::Log::Error(noEntry);
        return;
    }
    const std::string key = GetSettingKey(type);
    const PlayerSettingValueEnum valueType = GetSettingValueType(type);
    // A refused value is logged and the store is not touched, so the earlier value remains.
    const auto refuse = [&key](const char* expected) {
        engine::core::Log::Error("PlayerSettingComponent: '" + key + "' takes " + expected +
                                 "; the value given is of another type and is not stored");
    };
    switch (valueType) {
        case PlayerSettingValueEnum::String:
            if (const auto* text = std::get_if<std::string>(&value)) return store.SetString(key, *text);
            return refuse("a text");
        case PlayerSettingValueEnum::Long:
            // Written as decimal text, which ReadStored parses back into 64 bits.
            if (const auto* number = std::get_if<std::int64_t>(&value))
                return store.SetString(key, std::to_string(*number));
            // An int is accepted too, as widening loses nothing. The reverse is refused: a 64-bit
            // value for an Int setting is not stored, even when it would fit.
            if (const auto* number = std::get_if<int>(&value)) return store.SetString(key, std::to_string(*number));
            return refuse("a whole number");
        case PlayerSettingValueEnum::Int:
            if (const auto* number = std::get_if<int>(&value)) return store.SetInt(key, *number);
            return refuse("an int");
        case PlayerSettingValueEnum::Float:
            if (const auto* number = std::get_if<float>(&value)) return store.SetFloat(key, *number);
            return refuse("a float");
        case PlayerSettingValueEnum::Bool:
            // These exact words matter, since reading compares with "true".
            if (const auto* flag = std::get_if<bool>(&value)) return store.SetString(key, *flag ? "true" : "false");
            return refuse("a bool");
        case PlayerSettingValueEnum::None:
            break;
    }
    engine::core::Log::Error(noType);
}

// Gives a setting of whatever type as text, by passing the alternative it holds to the formatter.
// Defaults come through the same way, so an unset Int with default 100 is formatted from the int
// 100.
std::string PlayerSettingComponent::ReadText(PlayerSettingEnum type) {
    const Value value = ReadSetting(type);
    return std::visit(
        [](const auto& held) -> std::string {
            using Held = std::decay_t<decltype(held)>;
            // The empty alternative, from a key without an entry, becomes an empty text. Deciding
            // at compile time means the formatter is never instantiated for it.
            if constexpr (std::is_same_v<Held, std::monostate>) {
                return {};
            } else {
                return engine::core::Format::Text(held);
            }
        },
        value);
}

// Copies the value under the suffixed key in its own kind before logging, so it survives when a
// later save overwrites the original. There is one copy per setting: a different unreadable value
// replaces the previous one.
void PlayerSettingComponent::ReportUnreadable(PlayerSettingEnum type, const std::string& trouble) {
    using engine::store::StoredType;
    const std::string key = GetSettingKey(type);
    const std::string copyKey = key + std::string(UnreadableSuffix);
    bool copied = false;
    switch (store.TypeOf(key)) {
        case StoredType::Int: {
            const std::int32_t stored = store.GetInt(key);
            // The kind of the copy is tested first, so GetInt runs only on an int. An equal copy
            // is left alone, which spares a write on repeated reads, and the log then does not
            // mention the copy.
            if (store.TypeOf(copyKey) != StoredType::Int || store.GetInt(copyKey) != stored) {
                store.SetInt(copyKey, stored);
                copied = true;
            }
            break;
        }
        case StoredType::Float: {
            const float stored = store.GetFloat(key);
            if (store.TypeOf(copyKey) != StoredType::Float || store.GetFloat(copyKey) != stored) {
                store.SetFloat(copyKey, stored);
                copied = true;
            }
            break;
        }
        case StoredType::String: {
            const std::string stored = store.GetString(key);
            // Text is compared whole, so a copy is rewritten as soon as one character differs.
            if (store.TypeOf(copyKey) != StoredType::String || store.GetString(copyKey) != stored) {
                store.SetString(copyKey, stored);
                copied = true;
            }
            break;
        }
        // There is no value to copy, so only the log line follows.
        case StoredType::None:
            break;
    }
    engine::core::Log::Error("PlayerSettingComponent: the stored '" + key + "' " + trouble + "; its default is used" +
                             (copied ? " (the value is kept under '" + copyKey + "')" : ""));
}

// Only logs. Unlike ReportUnreadable it makes no copy, because the fault lies in the type asked
// for and the stored value stays as it is.
void PlayerSettingComponent::ReportWrongReadType(PlayerSettingEnum type) const {
    engine::core::Log::Error("PlayerSettingComponent: '" + GetSettingKey(type) +
                             "' is read as another type than its own; the empty value is used");
}
