/*
 * Keeps a 64-bit integer as text in the preference store, with Parse guarding both reads from the
 * store and texts given to ResetValue. Reading a bad stored text does not overwrite it.
 */
#include "data/LongData.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

LongData::LongData(std::string key, std::int64_t defaultValue)
    : PrefsData(std::move(key)), defaultValue(defaultValue) {}

std::int64_t LongData::Value() const {
    engine::store::PreferenceStore* store = Store();
    if (!store || !store->HasKey(key())) return defaultValue;
    std::int64_t value = 0;
    if (!Parse(store->GetString(key()), value)) {
        engine::core::Log::Error("PrefsData: \"" + key() + "\" holds no whole number; its default is used");
        return defaultValue;
    }
    return value;
}

void LongData::SetValue(std::int64_t value) {
    if (engine::store::PreferenceStore* store = Store()) store->SetString(key(), std::to_string(value));
}

std::string LongData::ToString() const { return std::to_string(Value()); }

bool LongData::ResetValue(std::string_view obj) {
    std::int64_t value = 0;
    // Parsed before anything is stored, so a bad text leaves the old value in place.
    if (!Parse(obj, value)) {
        ReportUnparsable("a whole number", obj);
        return false;
    }
    SetValue(value);
    return true;
}

// The whole text must be used up: "-5" passes, while "12a", " 12", "+12" and a number beyond 64
// bits fail.
bool LongData::Parse(std::string_view text, std::int64_t& value) {
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && status == std::errc() && end == text.data() + text.size();
}
