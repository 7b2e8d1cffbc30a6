/*
 * Turns the program's arguments into a CommandLine, reading them once from left to right. Flags
 * that take a value pull the next argument through a shared lambda, and the number and size
 * parsers check the text before it is stored. Bad input leaves by exception, so a caller gets
 * either a complete result or none. When a flag is repeated, the later value replaces the earlier
 * one.
 */
#include "startup/CommandLine.h"

#include <charconv>
#include <stdexcept>

#include "engine/host/DesktopHost.h"

namespace startup {

namespace {

// The whole text must be consumed: "12a" stops early and is refused, "-5" parses but fails the
// sign check, and empty or overflowing text comes back as an error from from_chars.
long ParseCount(const std::string& flag, const std::string& text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        throw std::invalid_argument(flag + " takes a whole number of 0 or more, not \"" + text + "\"");
    return value;
}

// Splits at the first x: "540x960" gives "540" and "960", while "540x960x2" fails because "960x2"
// is not a number. The outputs are written after the checks, so a throw leaves them unchanged.
void ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    const auto bad = [&] { return std::invalid_argument("--size takes WIDTHxHEIGHT, e.g. 540x960, not \"" + text + "\""); };
    if (x == std::string::npos) throw bad();
    const long w = ParseCount("--size", text.substr(0, x));
    const long h = ParseCount("--size", text.substr(x + 1));
    // The bounds also make the casts from long to int below lossless.
    if (w < 64 || h < 64 || w > 16384 || h > 16384) throw bad();
    width = static_cast<int>(w);
    height = static_cast<int>(h);
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Advances i past the value, so the loop doesn't read it as a flag: for "--frames 10" at
        // index 0, i becomes 1 here and the loop moves on to 2.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw std::invalid_argument(flag + " needs a value");
            return arguments[++i];
        };
        // Help only sets a field; parsing goes on, so an unknown flag after it still throws.
        if (flag == "--help" || flag == "-h") line.help = true;
        else if (flag == "--version") line.version = true;
        else if (flag == "--headless") line.headless = true;
        else if (flag == "--frames") line.frames = ParseCount(flag, value());
        else if (flag == "--autoplay") line.autoplay = ParseCount(flag, value());
        else if (flag == "--screenshot") line.screenshot = value();
        else if (flag == "--data-dir") line.dataDir = value();
        else if (flag == "--assets") line.assets = value();
        else if (flag == "--size") ParseSize(value(), line.width, line.height);
        else if (flag == "--host") {
            line.host = value();
            if (line.host != "desktop" && line.host != "none")
                throw std::invalid_argument("--host takes desktop or none, not \"" + line.host + "\"");
        } else if (flag == "--locale") {
            // value() has moved i by now, so arguments[i] in the message is the rejected text, not
            // the flag. The normalised form is what gets stored.
            const auto locale = engine::host::DesktopHost::NormaliseLocale(value());
            if (!locale) throw std::invalid_argument("--locale takes a locale such as de_DE, not \"" + arguments[i] + "\"");
            line.locale = *locale;
        }
        else throw std::invalid_argument("unknown flag \"" + flag + "\" (see --help)");
    }
    return line;
}

// The defaults are written out by hand: 300 repeats DefaultHeadlessFrames in Program.cpp and
// 540x960 repeats the fields' initial values, so they must be changed together.
std::string CommandLine::Usage() {
    return "usage: vellomar [flags]\n"
           "  --help               show this and exit\n"
           "  --version            show the version and exit\n"
           "  --headless           no window: the null renderer (with --screenshot, SDL's offscreen driver)\n"
           "  --frames N           stop after N frames (headless default: 300)\n"
           "  --autoplay N         win N levels by itself from the main screen, then go home and exit\n"
           "  --screenshot FILE    write the last frame as PNG\n"
           "  --data-dir DIR       where saves live (default $XDG_DATA_HOME/vellomar or ~/.local/share/vellomar)\n"
           "  --assets DIR         the assets folder (default: assets/ next to the program, else the source tree's)\n"
           "  --size WxH           window size (default 540x960)\n"
           "  --host desktop|none  the stand-in for the phone's host (adverts, store, notifications), or none\n"
           "  --locale ll_CC       the language and country the host reports (default: LC_ALL or LANG)\n";
}

}  // namespace startup
