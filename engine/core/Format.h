#pragma once

#include <concepts>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/FormatArg.h"

namespace engine::core {

// The composite formatter of the game's format texts: "{0}" inserts argument 0 in its default
// text, "{0:d2}" a whole number with at least two digits (-5 gives "-05"), "{0:f2}" a number with
// two decimals (rounded half away from zero), "{{" and "}}" a brace. Texts and bools ignore a
// format. A placeholder past the arguments, a malformed one ("{", "{x}", "{0") or a format the
// argument does not take is written through as it stands; nothing throws.
//
// Default texts: whole numbers in decimal; floats and doubles in the shortest text that reads
// back to the same value (0.5 gives "0.5", 1 gives "1", 1e-05 gives "1E-05"); "NaN", "Infinity",
// "-Infinity"; bools "True" and "False". A number that writes as zero has no sign.
class Format {
public:
    static std::string Compose(std::string_view format, std::span<const FormatArg> args);
    static std::string Compose(std::string_view format, std::initializer_list<FormatArg> args) {
        return Compose(format, std::span<const FormatArg>(args.begin(), args.size()));
    }
    template <typename... Args>
        requires(std::constructible_from<FormatArg, const Args&> && ...)
    static std::string Compose(std::string_view format, const Args&... args) {
        const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
        return Compose(format, std::span<const FormatArg>(list, sizeof...(Args)));
    }

    // The text "{0}" gives for the argument.
    static std::string Text(const FormatArg& arg);
};

}  // namespace engine::core
