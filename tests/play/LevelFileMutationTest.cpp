/*
 * Feeds 2000 damaged copies of the shipped stage files to LevelFile::Parse. Each mutant must
 * either be refused with an error that names it, or give a level that CellIdAllotment can deal. So
 * whatever the parser accepts has to satisfy the allotment too.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "play/CellIdAllotment.h"
#include "play/LevelFile.h"
#include "tests/play/StageFolder.h"

namespace {

// Reads in binary mode so that the mutations start from the exact bytes of each file.
std::vector<std::string> ShippedStageTexts() {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(play_testing::ShippedLevels())) {
        std::ifstream in(entry.path(), std::ios::binary);
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return texts;
}

// Replaces the n-th run of digits (with its sign) by an extreme value.
std::string SwapNumber(const std::string& text, std::size_t which, const std::string& extreme) {
    // Runs are counted from 0. In "a-12b3" run 0 is "-12", so the extreme "7" gives "a7b3". With
    // fewer runs than asked for, the text comes back unchanged.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) continue;
        std::size_t start = i > 0 && text[i - 1] == '-' ? i - 1 : i;
        std::size_t end = i;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (seen++ == which) return text.substr(0, start) + extreme + text.substr(end);
        i = end;
    }
    return text;
}

TEST(LevelFileMutation, EveryMutatedStageIsRefusedOrDeals) {
    const std::vector<std::string> texts = ShippedStageTexts();
    ASSERT_FALSE(texts.empty());
    const std::vector<std::string> extremes = {"0",          "-1",         "3",          "2147483647", "-2147483648",
                                               "2147483648", "1e30",       "-0.5",       "1000",       "\"7\"",
                                               "null",       "99999999999", "-1001",     "20"};
    // A fixed seed makes the generator yield the same numbers on each run.
    std::mt19937 random(20261226);
    engine::core::LogCapture log;
    int accepted = 0;
    for (int n = 0; n < 2000; ++n) {
        const std::string& base = texts[random() % texts.size()];
        std::string text = base;
        // Four kinds of damage take turns, 500 mutants each: a cut text, the head of one stage
        // joined to the tail of another, one to four flipped bits, and one to three swapped
        // numbers.
        switch (n % 4) {
            case 0:
                // The + 1 lets the cut fall anywhere from an empty text to the whole one.
                text = base.substr(0, random() % (base.size() + 1));
                break;
            case 1: {
                const std::string& other = texts[random() % texts.size()];
                text = base.substr(0, random() % (base.size() + 1)) + other.substr(random() % (other.size() + 1));
                break;
            }
            case 2:
                for (int flips = 1 + static_cast<int>(random() % 4); flips > 0; --flips)
                    text[random() % text.size()] ^= static_cast<char>(1 << (random() % 8));
                break;
            default:
                for (int swaps = 1 + static_cast<int>(random() % 3); swaps > 0; --swaps)
                    text = SwapNumber(text, random() % 200, extremes[random() % extremes.size()]);
                break;
        }
        std::string error;
        std::optional<LevelInfo> level = LevelFile::Parse(text, "Level/mutant", error);
        if (!level) {
            EXPECT_NE(error.find("Level/mutant: "), std::string::npos);
            continue;
        }
        ++accepted;
        std::vector<int> kinds;
        // One kind for each spawn entry, numbered from 1, so a refusal by Allot cannot come from a
        // lack of kinds.
        for (int k = 1; k <= static_cast<int>(level->spawnGroups.size()); ++k) kinds.push_back(k);
        // Seeding with the mutant's number ties its deal to the number printed on failure,
        // whatever was dealt before it.
        engine::core::Random::Seed(static_cast<std::uint64_t>(n));
        EXPECT_TRUE(CellIdAllotment::Allot(*level, kinds, error)) << "mutant " << n << ": " << error;
    }
    // Some mutants stay valid (a number swapped for one that still fits), so both paths run.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, 2000);
}

}  // namespace
