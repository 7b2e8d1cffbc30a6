// Writes the daily challenge table (DailyConfig rows, one a day) as the game loads it.
// The output depends on the arguments only, so the committed table can be checked by running it again.
//
//   daily_table_generator [output [first-month [last-month [stage-ids]]]]
//     output       file to write (default: DailyConfig.json)
//     first-month  YYYY-MM of the first row, day 1 (default: 2026-12)
//     last-month   YYYY-MM of the last row, its last day (default: 2031-12)
//     stage-ids    level files the days cycle through: ids and ranges, comma separated
//                  (default: 90001-90010)

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace
{

using Json = nlohmann::ordered_json;

constexpr int exitUsage = 2;
constexpr int exitWrite = 1;

// Month box marks: days of the month at which a box opens. Every mark is at most 28, so February
// reaches its last box too; the count (2 to 4) never exceeds the calendar's four box buttons.
constexpr std::array<std::array<int, 4>, 6> markPatterns{{
    {5, 10, 20, 28},
    {7, 14, 21, 0},
    {10, 25, 0, 0},
    {3, 10, 18, 28},
    {5, 15, 25, 0},
    {8, 16, 24, 28},
}};

// Far beyond what ships; they keep a mistyped argument from filling memory.
constexpr int maxStageIds = 10000;
constexpr int maxMonths = 1200;

constexpr int minSeconds = 180;
constexpr int secondsStep = 20;
constexpr int secondsSteps = 7;  // 180, 200 ... 300

// A day pays 20 to 40 coins and 1 to 3 furniture coins, varying day by day.
constexpr int minRewardCoin = 20;
constexpr int rewardCoinStep = 5;
constexpr int rewardCoinSteps = 5;
constexpr int rewardFlowerSteps = 3;

struct Options
{
    std::string output = "DailyConfig.json";
    std::chrono::year_month firstMonth{std::chrono::year{2026}, std::chrono::December};
    std::chrono::year_month lastMonth{std::chrono::year{2031}, std::chrono::December};
    std::vector<int> stageIds;
};

void PrintUsage(std::ostream& out)
{
    out << "usage: daily_table_generator [output [first-month [last-month [stage-ids]]]]\n"
           "  output       file to write (default: DailyConfig.json)\n"
           "  first-month  YYYY-MM of the first day (default: 2026-12)\n"
           "  last-month   YYYY-MM of the last day (default: 2031-12)\n"
           "  stage-ids    daily level files, e.g. 90001-90010 or 90001,90003 (default: 90001-90010)\n";
}

std::optional<int> ParseInt(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || next != end)
    {
        return std::nullopt;
    }
    return value;
}

std::optional<std::chrono::year_month> ParseMonth(std::string_view text)
{
    if (text.size() != 7 || text[4] != '-')
    {
        return std::nullopt;
    }
    auto year = ParseInt(text.substr(0, 4));
    auto month = ParseInt(text.substr(5, 2));
    if (!year || !month || *year < 1 || *month < 1 || *month > 12)
    {
        return std::nullopt;
    }
    return std::chrono::year{*year} / std::chrono::month{static_cast<unsigned>(*month)};
}

// "90001-90010,90020" -> 90001 ... 90010, 90020; level file numbers are positive.
std::optional<std::vector<int>> ParseStageIds(std::string_view text)
{
    std::vector<int> ids;
    while (!text.empty())
    {
        std::size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        if (comma != std::string_view::npos && text.empty())
        {
            return std::nullopt;
        }

        std::size_t dash = item.find('-');
        auto first = ParseInt(item.substr(0, dash));
        auto last = dash == std::string_view::npos ? first : ParseInt(item.substr(dash + 1));
        if (!first || !last || *first < 1 || *last < *first ||
            *last - *first >= maxStageIds - static_cast<int>(ids.size()))
        {
            return std::nullopt;
        }
        for (long long id = *first; id <= *last; ++id)
        {
            ids.push_back(static_cast<int>(id));
        }
    }
    if (ids.empty())
    {
        return std::nullopt;
    }
    return ids;
}

std::optional<Options> ParseArguments(int argc, char** argv)
{
    Options options;
    if (argc > 5)
    {
        std::cerr << "daily_table_generator: too many arguments\n";
        return std::nullopt;
    }
    if (argc > 1)
    {
        options.output = argv[1];
        if (options.output.empty())
        {
            std::cerr << "daily_table_generator: the output path is empty\n";
            return std::nullopt;
        }
    }
    if (argc > 2)
    {
        auto month = ParseMonth(argv[2]);
        if (!month)
        {
            std::cerr << "daily_table_generator: first month '" << argv[2] << "' is not YYYY-MM\n";
            return std::nullopt;
        }
        options.firstMonth = *month;
    }
    if (argc > 3)
    {
        auto month = ParseMonth(argv[3]);
        if (!month)
        {
            std::cerr << "daily_table_generator: last month '" << argv[3] << "' is not YYYY-MM\n";
            return std::nullopt;
        }
        options.lastMonth = *month;
    }
    if (options.lastMonth < options.firstMonth)
    {
        std::cerr << "daily_table_generator: the last month comes before the first\n";
        return std::nullopt;
    }
    if ((options.lastMonth - options.firstMonth).count() >= maxMonths)
    {
        std::cerr << "daily_table_generator: more than " << maxMonths << " months asked for\n";
        return std::nullopt;
    }
    std::string_view idText = argc > 4 ? std::string_view{argv[4]} : std::string_view{"90001-90010"};
    auto ids = ParseStageIds(idText);
    if (!ids)
    {
        std::cerr << "daily_table_generator: stage ids '" << idText
                  << "' are not positive ids or ascending ranges separated by commas (at most "
                  << maxStageIds << " ids)\n";
        return std::nullopt;
    }
    options.stageIds = std::move(*ids);
    return options;
}

// Marks follow the calendar month, not the table's start, so a month reads the same in any run.
std::vector<int> MonthMarks(std::chrono::year_month month)
{
    int index = static_cast<int>(month.year()) * 12 + static_cast<int>(static_cast<unsigned>(month.month())) - 1;
    std::vector<int> marks;
    for (int day : markPatterns[static_cast<std::size_t>(index) % markPatterns.size()])
    {
        if (day > 0)
        {
            marks.push_back(day);
        }
    }
    return marks;
}

Json BuildTable(const Options& options)
{
    using namespace std::chrono;
    Json rows = Json::array();
    sys_days day{options.firstMonth / 1};
    sys_days end{options.lastMonth / last};
    const int stageCount = static_cast<int>(options.stageIds.size());
    for (int id = 1; day <= end; ++id, day += days{1})
    {
        year_month_day date{day};
        std::vector<int> marks = MonthMarks(date.year() / date.month());
        int dayOfMonth = static_cast<int>(static_cast<unsigned>(date.day()));
        int monthNumber = static_cast<int>(static_cast<unsigned>(date.month()));

        std::string boxTitle;
        for (std::size_t box = 0; box < marks.size(); ++box)
        {
            if (marks[box] == dayOfMonth)
            {
                boxTitle = "daily_box_" + std::to_string(box + 1);
            }
        }

        Json row;
        row["id"] = id;
        row["year"] = static_cast<int>(date.year());
        row["month"] = monthNumber;
        row["day"] = dayOfMonth;
        row["progress"] = marks;
        row["progressImg"] = "";
        row["progressDesc"] = boxTitle;
        row["game"] = options.stageIds[static_cast<std::size_t>((id - 1) % stageCount)];
        row["monthDesc"] = "month_" + std::to_string(monthNumber);
        row["time"] = minSeconds + secondsStep * ((id - 1) % secondsSteps);
        row["collectDesc"] = "";
        row["rewardCoin"] = minRewardCoin + rewardCoinStep * ((id - 1) % rewardCoinSteps);
        row["rewradFlower"] = 1 + (id - 1) % rewardFlowerSteps;
        rows.push_back(std::move(row));
    }
    return rows;
}

// One row a line, as every table of the game is kept, so a change shows as a readable diff.
bool WriteTable(const std::string& path, const Json& rows)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
    {
        return false;
    }
    out << "{\"data\":[\n";
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        out << rows[i].dump() << (i + 1 < rows.size() ? ",\n" : "\n");
    }
    out << "]}\n";
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::string_view{argv[1]} == "--help" || std::string_view{argv[1]} == "-h"))
    {
        PrintUsage(std::cout);
        return 0;
    }
    auto options = ParseArguments(argc, argv);
    if (!options)
    {
        PrintUsage(std::cerr);
        return exitUsage;
    }

    Json rows = BuildTable(*options);
    if (!WriteTable(options->output, rows))
    {
        std::cerr << "daily_table_generator: cannot write '" << options->output << "'\n";
        return exitWrite;
    }
    std::cout << "daily_table_generator: wrote " << rows.size() << " days to " << options->output << "\n";
    return 0;
}
