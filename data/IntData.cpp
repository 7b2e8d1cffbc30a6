/*
 * Reads and writes one int preference, falling back to the default when there is no store, and
 * resets it from text.
 */
#include "data/IntData.h"

#include <charconv>

#include "engine/store/PreferenceStore.h"

IntData::IntData(std::string key, int defaultValue) : PrefsData(std::move(key)), defaultValue(defaultValue) {}

int IntData::Value() const {
    engine::store::PreferenceStore* store = Store();
    return store ? store->GetInt(key(), defaultValue) : defaultValue;
}

void IntData::SetValue(int value) {
    if (engine::store::PreferenceStore* store = Store()) store->SetInt(key(), value);
}

std::string IntData::ToString() const { return std::to_string(Value()); }

bool IntData::ResetValue(std::string_view obj) {
    int value = 0;
    const auto [end, status] = std::from_chars(obj.data(), obj.data() + obj.size(), value);
    // The end test refuses trailing characters, as in "12x", and the status test refuses numbers
    // outside int's range. Either way the stored value stays.
    if (obj.empty() || status != std::errc() || end != obj.data() + obj.size()) {
        ReportUnparsable("a whole number", obj);
        return false;
    }
    SetValue(value);
    return true;
}
