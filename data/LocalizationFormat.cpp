/*
 * Checks a format text in one pass from left to right: doubled braces pass as literal ones, and a
 * placeholder must hold an argument index below argumentCount. It stops at the first fault and
 * puts the position in why, which stays untouched on success.
 */
#include "data/LocalizationFormat.h"

#include <cctype>
#include <cstddef>

bool LocalizationFormat::IsValid(std::string_view text, int argumentCount, std::string& why) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                ++i;
                continue;
            }
            why = "a single '}' at " + std::to_string(i) + " (write \"}}\" for a brace)";
            return false;
        }
        if (c != '{') continue;
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('}', i);
        if (close == std::string_view::npos) {
            why = "a '{' at " + std::to_string(i) + " is never closed (write \"{{\" for a brace)";
            return false;
        }
        const std::string_view inside = text.substr(i + 1, close - i - 1);
        // For "0:N2" one digit is counted and the ':' after it is accepted; what follows is
        // checked only for a '{'.
        std::size_t digits = 0;
        while (digits < inside.size() && std::isdigit(static_cast<unsigned char>(inside[digits]))) ++digits;
        const bool tailOk = digits == inside.size() || inside[digits] == ':' || inside[digits] == ',';
        // Three digits at most keep the index within 999, so stoi below cannot overflow.
        if (digits == 0 || digits > 3 || !tailOk || inside.find('{') != std::string_view::npos) {
            why = "\"{" + std::string(inside) + "}\" at " + std::to_string(i) + " is no placeholder";
            return false;
        }
        const int index = std::stoi(std::string(inside.substr(0, digits)));
        // Indexes start at 0, so with 2 arguments {1} passes and {2} is refused.
        if (index >= argumentCount) {
            why = "\"{" + std::string(inside) + "}\" at " + std::to_string(i) + " asks for argument " +
                  std::to_string(index) + ", but at most " + std::to_string(argumentCount) + " are given";
            return false;
        }
        // The loop's own step then moves past the closing brace, which would otherwise be taken
        // for a single '}'.
        i = close;
    }
    return true;
}
