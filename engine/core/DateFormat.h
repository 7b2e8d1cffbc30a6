#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace engine::core {

// Dates written and read in the game's custom patterns. Fields: "yyyy" (four digits; "yyy" and
// longer pad to their length), "yy" (two last digits), "y", "MM"/"M" month, "dd"/"d" day, "HH"/"H"
// 24-hour, "mm"/"m" minute, "ss"/"s" second, "f" to "fffffff" fractions of the second (digits
// beyond the milliseconds are zeros). A doubled letter pads to two digits. Text in single or
// double quotes and a character after a backslash are literal, as is every other character,
// including letters of runs the list does not name (month and day names are not written).
class DateFormat {
public:
    // The log line stamp: 2024-03-05 14:07:09 042.
    static constexpr std::string_view LogStamp = "yyyy-MM-dd HH:mm:ss fff";
    // The device's general date and time; the program runs with fixed, culture-free conventions.
    static constexpr std::string_view General = "MM/dd/yyyy HH:mm:ss";

    static std::string Format(const DateTime& time, std::string_view pattern);

    // Reads a text written in `pattern`: a field takes one digit up to its width ("yyyy" exactly
    // four, "fff" exactly three) and literals must match. Two-digit years below 30 fall in the
    // 2000s, the others in the 1900s. Fields the pattern lacks keep 0001-01-01 00:00:00.000.
    // A text that does not match, or a date that does not exist, gives none.
    static std::optional<DateTime> Parse(std::string_view text, std::string_view pattern);
};

}  // namespace engine::core
