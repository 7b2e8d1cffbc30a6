/*
 * Turns a Language value into its name through a table ordered by the enum's numbers.
 */
#include "data/Language.h"

#include <array>
#include <string>
#include <string_view>

std::string LanguageName(Language language) {
    static constexpr std::array<std::string_view, 18> names{
        "English", "Portugal", "Spanish", "Vietnamese", "Indonesia", "Indian", "Malaysian", "French", "Thai",
        "Filipino", "Osmanli", "Polish", "Japanese", "Korean", "SimplifiedChinese", "TraditionalChinese",
        "Russian", "German"};
    const int value = static_cast<int>(language);
    // Numbers start at 1 and the table at 0, so 8 reads names[7], "French"; 0 or 19 comes back as
    // digits.
    if (value >= 1 && value <= static_cast<int>(names.size()))
        return std::string(names[static_cast<std::size_t>(value - 1)]);
    return std::to_string(value);
}
