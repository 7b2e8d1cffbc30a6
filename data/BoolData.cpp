/*
 * Keeps no copy of the value: each read and write goes to the preference store, and without a
 * store reads give the default and writes are dropped.
 */
#include "data/BoolData.h"

#include <algorithm>
#include <cctype>

#include "engine/store/PreferenceStore.h"

BoolData::BoolData(std::string key, bool defaultValue) : PrefsData(std::move(key)), defaultValue(defaultValue) {}

bool BoolData::Value() const {
    engine::store::PreferenceStore* store = Store();
    return store ? store->GetInt(key(), defaultValue ? 1 : 0) > 0 : defaultValue;
}

void BoolData::SetValue(bool value) {
    if (engine::store::PreferenceStore* store = Store()) store->SetInt(key(), value ? 1 : 0);
}

std::string BoolData::ToString() const { return Value() ? "True" : "False"; }

bool BoolData::ResetValue(std::string_view obj) {
    std::string lower(obj);
    // The unsigned char parameter matters, since tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The whole text must match: "FALSE" stores false, "00" stores true.
    SetValue(lower != "0" && lower != "false");
    return true;
}
