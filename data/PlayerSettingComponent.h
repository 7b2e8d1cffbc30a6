#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "data/JsonRecord.h"
#include "data/PlayerSettingEnum.h"
#include "data/PlayerSettingValueEnum.h"
#include "engine/framework/FrameworkComponent.h"
#include "engine/store/PreferenceStore.h"

// The player's stored settings: each key has a type and a default, is read as a value of its type
// (the default while nothing is stored) and written straight into the preference store. Nothing is
// cached. Storage forms (stored files rely on them): Int and Float natively, Long as its decimal
// text, Bool as "true" or "false" (only the exact "true" reads true), String as it is.
//
// A stored value that does not read (another kind than the key's, a Long text that is no number,
// JSON that does not fit) is logged with its key, never its value; the default is answered, and
// the bad value is kept once under the key name + ".unreadable" before an owner overwrites it.
class PlayerSettingComponent : public engine::framework::FrameworkComponent {
public:
    // One value of a key's type; empty (null) when the key has no entry.
    using Value = std::variant<std::monostate, int, std::int64_t, float, bool, std::string>;

    static constexpr std::string_view StringVal = "StringNew";
    static constexpr std::string_view UnreadableSuffix = ".unreadable";

    // The store outlives the component (the program makes it first and drops it last).
    explicit PlayerSettingComponent(engine::store::PreferenceStore& store);
    ~PlayerSettingComponent() override;

    // The key table: the type word, "/", the default ("Bool/true", "String/").
    std::map<PlayerSettingEnum, std::string> SettingDic;

    // Fills the key table; the Ts default is the clock's time now, fixed for the run.
    void InitData();

    // The member's name; the number for a value that names no member.
    static std::string GetSettingKey(PlayerSettingEnum type);
    PlayerSettingValueEnum GetSettingValueType(PlayerSettingEnum type) const;
    std::string GetDefaultValue(PlayerSettingEnum type) const;

    Value ReadSetting(PlayerSettingEnum type);
    // ReadSetting taken as T; a value of another type is logged and T{} answered.
    template <class T>
    T ReadSetting(PlayerSettingEnum type) {
        Value value = ReadSetting(type);
        if (T* typed = std::get_if<T>(&value)) return std::move(*typed);
        ReportWrongReadType(type);
        return T{};
    }

    // The value must be of the key's type (a whole number for Long); anything else is logged and
    // not stored.
    void SaveSetting(PlayerSettingEnum type, const Value& value);

    template <class T>
    void SaveJson(PlayerSettingEnum type, const T& jsonObj) {
        SaveSetting(type, JsonRecord::ToText(jsonObj));
    }
    // None while nothing (or an empty text) is stored, and for JSON that does not fit T.
    template <class T>
    std::optional<T> ReadJson(PlayerSettingEnum type) {
        const std::string text = ReadText(type);
        if (text.empty()) return std::nullopt;
        std::string error;
        std::optional<T> value = JsonRecord::Parse<T>(text, error);
        if (!value) ReportUnreadable(type, "holds JSON that does not read (" + error + ")");
        return value;
    }

protected:
    void Awake() override;

private:
    Value ReadStored(PlayerSettingEnum type, PlayerSettingValueEnum valueType, const std::string& key);
    Value ReadDefault(PlayerSettingEnum type, PlayerSettingValueEnum valueType);
    std::string ReadText(PlayerSettingEnum type);
    // Logs the key's trouble, keeps its stored value under the .unreadable key.
    void ReportUnreadable(PlayerSettingEnum type, const std::string& trouble);
    void ReportWrongReadType(PlayerSettingEnum type) const;

    engine::store::PreferenceStore& store;
};
