#pragma once

#include "data/PrefsData.h"

// A bool stored as the int 1 or 0; any stored int above 0 reads true.
class BoolData : public PrefsData {
public:
    BoolData(std::string key, bool defaultValue);

    bool Value() const;
    void SetValue(bool value);

    // "True" or "False".
    std::string ToString() const override;
    // "0" and "false" in any case store false, every other text true, so the overlay's own
    // "False" written back stays false.
    bool ResetValue(std::string_view obj) override;

    const bool defaultValue;
};
