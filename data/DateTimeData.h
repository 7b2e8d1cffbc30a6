#pragma once

#include "data/PrefsData.h"
#include "engine/core/DateTime.h"

// A date-time stored as "MM/dd/yyyy HH:mm:ss" (the same whatever the device's locale). An absent
// key reads as 0001-01-01 00:00:00; the constructor's default text is kept but never read.
class DateTimeData : public PrefsData {
public:
    DateTimeData(std::string key, std::string defaultValue);

    engine::core::DateTime Value() const;
    void SetValue(const engine::core::DateTime& value);

    std::string ToString() const override;
    bool ResetValue(std::string_view obj) override;

    const std::string defaultValue;
};
