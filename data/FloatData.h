#pragma once

#include "data/PrefsData.h"

// A float stored natively; its text uses "." whatever the device's locale, both ways.
class FloatData : public PrefsData {
public:
    FloatData(std::string key, float defaultValue);

    float Value() const;
    void SetValue(float value);

    std::string ToString() const override;
    bool ResetValue(std::string_view obj) override;

    const float defaultValue;
};
