/*
 * Pairs typed access to one preference key with a text form for showing and resetting it.
 */
#pragma once

#include "data/PrefsData.h"

// An int stored natively.
class IntData : public PrefsData {
public:
    IntData(std::string key, int defaultValue);

    int Value() const;
    void SetValue(int value);

    std::string ToString() const override;
    bool ResetValue(std::string_view obj) override;

    const int defaultValue;
};
