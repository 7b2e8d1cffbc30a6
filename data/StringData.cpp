/*
 * Passes one text key straight through to the bound store; Value falls back to the default when
 * Store() gives null, and SetValue then does nothing.
 */
#include "data/StringData.h"

#include "engine/store/PreferenceStore.h"

StringData::StringData(std::string key, std::string defaultValue)
    : PrefsData(std::move(key)), defaultValue(std::move(defaultValue)) {}

std::string StringData::Value() const {
    engine::store::PreferenceStore* store = Store();
    return store ? store->GetString(key(), defaultValue) : defaultValue;
}

void StringData::SetValue(std::string_view value) {
    if (engine::store::PreferenceStore* store = Store()) store->SetString(key(), value);
}

std::string StringData::ToString() const { return Value(); }

// Every text is a valid value, so there is nothing to refuse.
bool StringData::ResetValue(std::string_view obj) {
    SetValue(obj);
    return true;
}
