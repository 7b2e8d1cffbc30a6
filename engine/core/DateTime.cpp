/*
 * Converts between calendar fields and a count of milliseconds from 1970 using integer arithmetic
 * alone. Both directions go through a day number and treat the year as starting in March, which
 * puts the leap day last and keeps it from shifting the other months. Divisions that may see
 * negative values round down, so dates before 1970 follow the same path.
 */
#include "engine/core/DateTime.h"

namespace engine::core {

namespace {

constexpr std::int64_t MillisPerDay = 86'400'000;

// With plain division, -1 ms would land on day 0 with a negative remainder; here it is day -1 with
// 86,399,999 ms left, or 23:59:59.999.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

// Days from civil and back count in eras of 400 years, whose calendar repeats exactly.
std::int64_t DateTime::DaysFromCivil(int year, int month, int day) {
    // January and February belong to the year that began the previous March.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
    // The fraction yields the days before each month counted from March: April (1) gives 155 / 5 =
    // 31.
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // The last constant moves day 0 to 1970-01-01: that date has era 4 and day of era 135080, and
    // 4 * 146097 + 135080 = 719468.
    return era * 146097 + dayOfEra - 719468;
}

DateTime DateTime::FromUnixMillis(std::int64_t millis) {
    const std::int64_t days = FloorDiv(millis, MillisPerDay);
    std::int64_t rest = millis - days * MillisPerDay;

    const std::int64_t z = days + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;
    // Removes the leap days so that dividing by 365 gives the year. The last term keeps the era's
    // final day, 146096, in year 399 instead of 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula in DaysFromCivil; the two must change together.
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;

    DateTime t;
    t.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    t.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    t.year = static_cast<int>(yearOfEra + era * 400 + (t.month <= 2 ? 1 : 0));
    t.hour = static_cast<int>(rest / 3'600'000);
    rest %= 3'600'000;
    t.minute = static_cast<int>(rest / 60'000);
    rest %= 60'000;
    t.second = static_cast<int>(rest / 1000);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

std::int64_t DateTime::ToUnixMillis() const {
    return DaysFromCivil(year, month, day) * MillisPerDay + hour * 3'600'000LL + minute * 60'000LL +
           second * 1000LL + millisecond;
}

int DateTime::DayOfWeek(int year, int month, int day) {
    // 1970-01-01 was a Thursday.
    const std::int64_t days = DaysFromCivil(year, month, day);
    // Day 0 gives 4, day 3 gives 3 - 7 + 4 = 0, and rounding down keeps earlier days within 0 to
    // 6.
    return static_cast<int>(days - FloorDiv(days + 4, 7) * 7 + 4);
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the table index; a month out of range has no days.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : lengths[month - 1];
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59 && millisecond >= 0 && millisecond <= 999;
}

}  // namespace engine::core
