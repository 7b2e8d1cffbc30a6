/*
 * Reads and writes one float preference, and takes new values from text only when the whole text
 * is a finite number.
 */
#include "data/FloatData.h"

#include <charconv>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/store/PreferenceStore.h"

FloatData::FloatData(std::string key, float defaultValue) : PrefsData(std::move(key)), defaultValue(defaultValue) {}

float FloatData::Value() const {
    engine::store::PreferenceStore* store = Store();
    return store ? store->GetFloat(key(), defaultValue) : defaultValue;
}

void FloatData::SetValue(float value) {
    if (engine::store::PreferenceStore* store = Store()) store->SetFloat(key(), value);
}

std::string FloatData::ToString() const { return engine::core::Format::Text(Value()); }

bool FloatData::ResetValue(std::string_view obj) {
    float value = 0;
    const auto [end, status] = std::from_chars(obj.data(), obj.data() + obj.size(), value);
    // from_chars stops at the first character it cannot use, so the end test refuses "1.5x". It
    // also accepts "inf" and "nan", which isfinite turns away.
    if (obj.empty() || status != std::errc() || end != obj.data() + obj.size() || !std::isfinite(value)) {
        ReportUnparsable("a number", obj);
        return false;
    }
    SetValue(value);
    return true;
}
