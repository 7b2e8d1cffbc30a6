/*
 * Turns a rule text into a zone and answers which offset from UTC holds at an instant. Parse walks
 * a Reader once from left to right; the Read methods do not step back on failure, so a failed step
 * ends the parse. UtcOffsetAt then has ChangeAt compute both changes of the year in question and
 * tests where the instant lies between them. Rule offsets count west of UTC and are negated on
 * parsing, so the stored ones count seconds east.
 */
#include "engine/core/PosixTimeZone.h"

#include <cctype>
#include <optional>

#include "engine/core/Log.h"

namespace engine::core {

namespace {

// A cursor over the rule text.
class Reader {
public:
    explicit Reader(std::string_view rule) : text(rule) {}

    bool AtEnd() const { return pos >= text.size(); }
    // The '\0' at the end matches no character the parser asks for, so Take and the comparisons
    // need no end check of their own.
    char Peek() const { return AtEnd() ? '\0' : text[pos]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++pos;
        return true;
    }

    // Three or more letters, or any text of letters, digits and signs between < and >.
    bool ReadName() {
        if (Take('<')) {
            const std::size_t start = pos;
            while (!AtEnd() && (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '+' || Peek() == '-'))
                ++pos;
            // The length is tested before the closing bracket is taken: "<+03>" passes with three
            // characters, "<+3>" fails.
            return pos - start >= 3 && Take('>');
        }
        const std::size_t start = pos;
        while (!AtEnd() && std::isalpha(static_cast<unsigned char>(Peek()))) ++pos;
        return pos - start >= 3;
    }

    std::optional<int> ReadNumber(int maxValue) {
        const std::size_t start = pos;
        int value = 0;
        while (!AtEnd() && std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + (Peek() - '0');
            // Stopping at the first value above the limit also keeps a long run of digits from
            // overflowing the int.
            if (value > maxValue) return std::nullopt;
            ++pos;
        }
        if (pos == start) return std::nullopt;
        return value;
    }

    // [+|-]hh[:mm[:ss]] in seconds.
    std::optional<int> ReadDuration(int maxHours) {
        int sign = 1;
        if (Take('-'))
            sign = -1;
        else
            Take('+');
        // The sign is held apart until the end so that it covers minutes and seconds too: "-3:30"
        // gives -(10800 + 1800) = -12600.
        const auto hours = ReadNumber(maxHours);
        if (!hours) return std::nullopt;
        int seconds = *hours * 3600;
        if (Take(':')) {
            const auto minutes = ReadNumber(59);
            if (!minutes) return std::nullopt;
            seconds += *minutes * 60;
            if (Take(':')) {
                const auto secs = ReadNumber(59);
                if (!secs) return std::nullopt;
                seconds += *secs;
            }
        }
        return sign * seconds;
    }

    std::optional<PosixTimeZone::Change> ReadChange() {
        PosixTimeZone::Change change;
        using Kind = PosixTimeZone::Change::Kind;
        if (Take('M')) {
            const auto month = ReadNumber(12);
            if (!month || *month < 1 || !Take('.')) return std::nullopt;
            const auto week = ReadNumber(5);
            if (!week || *week < 1 || !Take('.')) return std::nullopt;
            const auto weekday = ReadNumber(6);
            if (!weekday) return std::nullopt;
            change.kind = Kind::MonthWeekDay;
            change.month = *month;
            change.week = *week;
            change.weekday = *weekday;
        } else if (Take('J')) {
            const auto day = ReadNumber(365);
            if (!day || *day < 1) return std::nullopt;
            change.kind = Kind::JulianNoLeap;
            change.day = *day;
        } else {
            // With neither M nor J the text has to start with a digit; ReadNumber refuses anything
            // else, an empty rest included.
            const auto day = ReadNumber(365);
            if (!day) return std::nullopt;
            change.kind = Kind::ZeroBasedDay;
            change.day = *day;
        }
        // Without "/time" the change keeps its default of 7200 seconds.
        if (Take('/')) {
            const auto time = ReadDuration(167);
            if (!time) return std::nullopt;
            change.timeSeconds = *time;
        }
        return change;
    }

private:
    std::string_view text;
    std::size_t pos = 0;
};

// Rounds toward negative infinity where plain division rounds toward zero: -1 ms becomes second
// -1, not 0, so instants before 1970 fall into the right second.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

std::unique_ptr<PosixTimeZone> PosixTimeZone::Parse(std::string_view rule) {
    auto zone = std::unique_ptr<PosixTimeZone>(new PosixTimeZone());
    Reader reader(rule);
    const auto fail = [&] {
        Log::Error("PosixTimeZone: not a time zone rule: \"" + std::string(rule) + "\"");
        return nullptr;
    };

    if (!reader.ReadName()) return fail();
    const auto standard = reader.ReadDuration(24);
    if (!standard) return fail();
    // "CET-1" reads as -3600 and is stored as 3600, one hour east.
    zone->standardOffset = -*standard;
    zone->summerOffset = zone->standardOffset;
    if (reader.AtEnd()) return zone;

    if (!reader.ReadName()) return fail();
    zone->hasSummerTime = true;
    zone->summerOffset = zone->standardOffset + 3600;
    // An explicit summer offset stands directly after the name; a comma or the end of the text
    // means the default hour ahead of standard applies.
    if (reader.Peek() != ',' && !reader.AtEnd()) {
        const auto summer = reader.ReadDuration(24);
        if (!summer) return fail();
        zone->summerOffset = -*summer;
    }
    if (reader.AtEnd()) {
        zone->start = {Change::Kind::MonthWeekDay, 3, 2, 0, 0, 7200};
        zone->end = {Change::Kind::MonthWeekDay, 11, 1, 0, 0, 7200};
        return zone;
    }
    if (!reader.Take(',')) return fail();
    const auto start = reader.ReadChange();
    if (!start || !reader.Take(',')) return fail();
    const auto end = reader.ReadChange();
    // Text left over after the second change makes the whole rule invalid.
    if (!end || !reader.AtEnd()) return fail();
    zone->start = *start;
    zone->end = *end;
    return zone;
}

std::int64_t PosixTimeZone::ChangeAt(const Change& change, int year, int offsetBefore) {
    std::int64_t day = 0;
    switch (change.kind) {
    case Change::Kind::MonthWeekDay: {
        const int firstWeekday = DateTime::DayOfWeek(year, change.month, 1);
        // Finds the first such weekday of the month, then adds whole weeks; week 5 may overshoot
        // and is stepped back below. For M10.5.0 in 2024, October 1 is a Tuesday (2), so 1 + 5 +
        // 28 = 34, which becomes 27.
        int dayOfMonth = 1 + (change.weekday - firstWeekday + 7) % 7 + (change.week - 1) * 7;
        while (dayOfMonth > DateTime::DaysInMonth(year, change.month)) dayOfMonth -= 7;
        day = DateTime::DaysFromCivil(year, change.month, dayOfMonth);
        break;
    }
    case Change::Kind::JulianNoLeap:
        // Day 60 means March 1 in every year, so leap years shift it and all later days by one to
        // skip February 29.
        day = DateTime::DaysFromCivil(year, 1, 1) + change.day - 1 +
              (DateTime::IsLeapYear(year) && change.day >= 60 ? 1 : 0);
        break;
    case Change::Kind::ZeroBasedDay:
        day = DateTime::DaysFromCivil(year, 1, 1) + change.day;
        break;
    }
    // The change is given in the clock time in force just before it, so that offset is subtracted
    // to reach UTC. For "CET-1CEST,M3.5.0,M10.5.0/3" the start is 7200 - 3600 and the end 10800 -
    // 7200, both 01:00 UTC.
    return day * 86400 + change.timeSeconds - offsetBefore;
}

int PosixTimeZone::UtcOffsetAt(std::int64_t utcMillis) const {
    if (!hasSummerTime) return standardOffset;
    const std::int64_t utcSeconds = FloorDiv(utcMillis, 1000);
    // The year as standard time sees it; both changes fall inside it.
    const int year = DateTime::FromUnixMillis((utcSeconds + standardOffset) * 1000).year;
    // Summer starts while standard time is in force and ends while summer time is, hence the
    // different offsets.
    const std::int64_t summerStarts = ChangeAt(start, year, standardOffset);
    const std::int64_t summerEnds = ChangeAt(end, year, summerOffset);
    // When summer starts later in the year than it ends, as in the southern hemisphere, it covers
    // both ends of the year and the two tests are joined by "or". The start instant already counts
    // as summer, the end instant no longer does.
    const bool summer = summerStarts < summerEnds ? utcSeconds >= summerStarts && utcSeconds < summerEnds
                                                  : utcSeconds >= summerStarts || utcSeconds < summerEnds;
    return summer ? summerOffset : standardOffset;
}

}  // namespace engine::core
