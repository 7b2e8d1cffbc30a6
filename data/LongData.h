#pragma once

#include <cstdint>

#include "data/PrefsData.h"

// A 64-bit integer stored as its decimal text; a stored text that is no number reads as the
// default, logged.
class LongData : public PrefsData {
public:
    LongData(std::string key, std::int64_t defaultValue);

    std::int64_t Value() const;
    void SetValue(std::int64_t value);

    std::string ToString() const override;
    bool ResetValue(std::string_view obj) override;

    const std::int64_t defaultValue;

private:
    static bool Parse(std::string_view text, std::int64_t& value);
};
