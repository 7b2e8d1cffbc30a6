/*
 * A preference whose shown text and stored text are the same, so ResetValue needs no parsing.
 */
#pragma once

#include "data/PrefsData.h"

// A text stored as it is.
class StringData : public PrefsData {
public:
    StringData(std::string key, std::string defaultValue);

    std::string Value() const;
    void SetValue(std::string_view value);

    std::string ToString() const override;
    bool ResetValue(std::string_view obj) override;

    const std::string defaultValue;
};
