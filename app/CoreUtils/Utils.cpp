/*
 * Draws random numbers from the engine's shared source, turns texts into Base64 cipher texts and
 * back, and counts days and months from the engine's local clock. Both cipher directions take
 * their key from AESKey, which loads it from the settings on first use and then serves the stored
 * copy. The draws hold no state of their own, so re-seeding in GetRandomNum also changes what the
 * other random helpers return next.
 */
#include "app/CoreUtils/Utils.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/Dbg.h"
#include "app/Extensions.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/crypto/AesEcb.h"
#include "engine/crypto/Base64.h"

namespace CoreUtils {

namespace {

constexpr std::string_view settingsPath = "Settings/ProgramSettings";
// The range is listed whole before it is shuffled; past this it would not fit in memory sensibly.
constexpr std::int64_t maximumRange = 1 << 24;

std::optional<std::string> ReadKey() {
    auto settings = engine::core::Resources::LoadJson(settingsPath);
    if (!settings) {
        engine::core::Log::Error("CoreUtils::Utils: the program settings '" + std::string(settingsPath) +
                                 "' are missing; the string cipher has no key");
        return std::nullopt;
    }
    auto key = settings->find("AESKey");
    if (key == settings->end() || !key->is_string()) {
        engine::core::Log::Error("CoreUtils::Utils: the program settings '" + std::string(settingsPath) +
                                 "' have no text \"AESKey\"; the string cipher has no key");
        return std::nullopt;
    }
    return key->get<std::string>();
}

// Holds the one key of the process; a function-local static exists from its first use, whatever
// the order in which other statics start.
std::string& StoredKey() {
    static std::string key;
    return key;
}

// 32 uniform bits from the engine's source, for ranges wider than its int draws.
std::uint32_t Draw32() {
    const auto high = static_cast<std::uint32_t>(engine::core::Random::Range(0, 1 << 16));
    const auto low = static_cast<std::uint32_t>(engine::core::Random::Range(0, 1 << 16));
    return high << 16 | low;
}

}  // namespace

bool Utils::LoadSettings() {
    std::optional<std::string> key = ReadKey();
    // A failed read stores an empty key, replacing an earlier one. AESKey takes empty as not
    // loaded, so its next call tries the settings again.
    StoredKey() = key.value_or("");
    return key.has_value();
}

const std::string& Utils::AESKey() {
    if (StoredKey().empty()) LoadSettings();
    return StoredKey();
}

int Utils::Random(int num1, int num2) {
    const int low = std::min(num1, num2);
    const int high = std::max(num1, num2);
    // Counted in 64 bits because the span of two ints can reach 2^32. Random(5, 2) gives low 2,
    // high 5 and span 4, so a draw of 0 to 3 lands on 2 to 5.
    const std::int64_t span = static_cast<std::int64_t>(high) - low + 1;
    if (span <= std::numeric_limits<int>::max()) return low + engine::core::Random::Range(0, static_cast<int>(span));
    // The rare range wider than an int: rejection over 32 bits keeps it uniform.
    for (;;) {
        // The span here is at least 2^31, so at least half of all draws are accepted and the loop
        // ends quickly.
        const std::uint32_t draw = Draw32();
        if (draw < span) return static_cast<int>(low + static_cast<std::int64_t>(draw));
    }
}

int Utils::RandomOne() { return engine::core::Random::Range(0, 2) == 0 ? -1 : 1; }

bool Utils::RandomBool() { return engine::core::Random::Range(0, 2) == 0; }

std::vector<int> Utils::RandomUnduplicated(int min, int max, int returnCount) {
    const std::int64_t range = min <= max ? static_cast<std::int64_t>(max) - min + 1 : 0;
    if (range > maximumRange) {
        engine::core::Log::Error("RandomUnduplicated: the range " + std::to_string(min) + " to " + std::to_string(max) +
                                 " is too wide to list");
        return {};
    }
    std::vector<int> numbers;
    if (range > 0) {
        numbers.reserve(static_cast<std::size_t>(range));
        // The counter is 64 bits wide so that the loop still ends when max is the largest int.
        for (std::int64_t n = min; n <= max; ++n) numbers.push_back(static_cast<int>(n));
    }
    if (range < returnCount) Dbg::LogError("UnduplicatedRandom error! num Count doesn't enought");
    // Shuffling the whole list before cutting it makes the kept front part a random choice as well
    // as a random order. A negative returnCount is cut to 0 and gives an empty list.
    Extensions::Shuffle(numbers);
    numbers.resize(std::min(numbers.size(), static_cast<std::size_t>(std::max(returnCount, 0))));
    return numbers;
}

std::vector<int> Utils::GetRandomNum(std::vector<int>& originList, int needCount, int seed) {
    if (static_cast<std::int64_t>(originList.size()) < needCount)
        engine::core::Log::Error("originList Count is not enough");
    if (seed > 0) engine::core::Random::Seed(static_cast<std::uint64_t>(seed));
    std::vector<int> drawn;
    // The second condition ends the loop on a short list, after every number has been moved out.
    while (static_cast<int>(drawn.size()) < needCount && !originList.empty()) {
        const int index = engine::core::Random::Range(0, static_cast<int>(originList.size()));
        drawn.push_back(originList[static_cast<std::size_t>(index)]);
        // From 7, 8, 9 an index of 1 draws 8 and leaves 7, 9, so no position is drawn twice.
        originList.erase(originList.begin() + index);
    }
    return drawn;
}

std::optional<std::string> Utils::AESEncrypt(std::string_view str) {
    if (str.empty()) return std::nullopt;
    auto cipher = engine::crypto::AesEcb::Encrypt(engine::crypto::AsBytes(str), engine::crypto::AsBytes(AESKey()));
    // An encryption that fails gives none as well, without a log line here.
    if (!cipher) return std::nullopt;
    return engine::crypto::Base64::Encode(*cipher);
}

std::optional<std::string> Utils::AESDecrypt(std::string_view str) {
    if (str.empty()) return std::nullopt;
    auto cipher = engine::crypto::Base64::Decode(str);
    if (!cipher) {
        engine::core::Log::Error("AESDecrypt: the text (" + std::to_string(str.size()) + " characters) is not Base64");
        return std::nullopt;
    }
    // Undoes the steps of AESEncrypt in reverse order, and succeeds only under the key the text
    // was made with.
    auto plain = engine::crypto::AesEcb::Decrypt(*cipher, engine::crypto::AsBytes(AESKey()));
    if (!plain) {
        engine::core::Log::Error("AESDecrypt: the text is not a cipher text of this key (bad length or padding)");
        return std::nullopt;
    }
    return engine::crypto::ToText(*plain);
}

int Utils::DaySince1970() { return Extensions::DaySince1970(engine::core::Clock::NowLocal()); }

int Utils::MonthSince1970() { return Extensions::MonthSince1970(engine::core::Clock::NowLocal()); }

}  // namespace CoreUtils
