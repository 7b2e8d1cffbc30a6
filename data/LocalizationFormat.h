#pragma once

#include <string>
#include <string_view>

// Whether a localised text is a composite format the game can fill: placeholders {0} up to
// {argumentCount - 1}, each with an optional alignment (",5") and format (":d2", ":f0"), and
// literal braces doubled. The engine's formatter writes a bad placeholder through as it stands;
// this check finds such texts before they are shown.
class LocalizationFormat {
public:
    // False, with why set, for the first fault.
    static bool IsValid(std::string_view text, int argumentCount, std::string& why);
};
