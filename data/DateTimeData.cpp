/*
 * Keeps one date under a preference key as text, with DateFormat::General serving both directions
 * so that what is written can be read back. Value stores nothing itself: an absent key or
 * unreadable text only yields the default DateTime.
 */
#include "data/DateTimeData.h"

#include <optional>

#include "engine/core/DateFormat.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

using engine::core::DateFormat;
using engine::core::DateTime;

DateTimeData::DateTimeData(std::string key, std::string defaultValue)
    : PrefsData(std::move(key)), defaultValue(std::move(defaultValue)) {}

DateTime DateTimeData::Value() const {
    engine::store::PreferenceStore* store = Store();
    // No store and an absent key are ordinary cases, so this line logs nothing; only text that
    // fails to parse does.
    if (!store || !store->HasKey(key())) return DateTime{};
    const std::optional<DateTime> value = DateFormat::Parse(store->GetString(key()), DateFormat::General);
    if (!value) {
        engine::core::Log::Error("PrefsData: \"" + key() + "\" holds no date; 0001-01-01 is used");
        return DateTime{};
    }
    return *value;
}

void DateTimeData::SetValue(const DateTime& value) {
    if (engine::store::PreferenceStore* store = Store())
        store->SetString(key(), DateFormat::Format(value, DateFormat::General));
}

std::string DateTimeData::ToString() const { return DateFormat::Format(Value(), DateFormat::General); }

bool DateTimeData::ResetValue(std::string_view obj) {
    const std::optional<DateTime> value = DateFormat::Parse(obj, DateFormat::General);
    if (!value) {
        ReportUnparsable("a date of the form MM/dd/yyyy HH:mm:ss", obj);
        return false;
    }
    // Reached only with a parsed date, so a refused text leaves the stored one alone.
    SetValue(*value);
    return true;
}
