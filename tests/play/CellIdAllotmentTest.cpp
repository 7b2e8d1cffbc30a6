/*
 * Checks how tile kinds are dealt to a stage from its spawn entries, where an entry of n stands
 * for n triples of one kind. Small stages are built from file ids, dealt under many random seeds
 * and then counted by kind. Id 0 marks a free tile and other ids mark designer groups, which must
 * each end up as a single kind.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "play/CellIdAllotment.h"
#include "play/IdAndCroup.h"
#include "play/LevelInfo.h"

namespace {

// One layer of tiles in a row, with the given file ids, plus an optional stack of free tiles.
LevelInfo Stage(const std::vector<int>& ids, std::vector<int> spawnGroups, int stackedFree = 0) {
    LevelInfo level;
    level.blockInfos = {{0, 0}, {1, 0}, {2, 0}};
    // Tiles sit two columns apart in one row, and their order in the list follows the ids, so
    // tests can address a group by index.
    for (std::size_t i = 0; i < ids.size(); ++i)
        level.cellInfos.push_back({ids[i], 0, {static_cast<int>(2 * i), 0}, false, 0});
    if (stackedFree > 0) level.multiCellInfos.push_back({{0, -6}, 0, std::vector<int>(stackedFree, 0), {}});
    level.spawnGroups = std::move(spawnGroups);
    return level;
}

std::vector<int> Repeat(int id, int count) { return std::vector<int>(static_cast<std::size_t>(count), id); }
std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Counts the stacked tiles along with those in the row, since AllCells covers both.
std::map<int, int> KindCounts(const LevelInfo& level) {
    std::map<int, int> counts;
    for (const CellInfo& cell : level.AllCells()) ++counts[cell.id];
    return counts;
}

// One kind more than the largest stage here has entries, so a test can see that the fifth stays
// unused.
const std::vector<int> kKinds = {11, 12, 13, 14, 15};

// The first pair compares as less although 9 is above 1, because only the second value, 1 against
// 2, decides.
TEST(IdAndCroup, ComparesByGroupOnly) {
    EXPECT_LT(IdAndCroup(9, 1).CompareTo(IdAndCroup(1, 2)), 0);
    EXPECT_EQ(IdAndCroup(9, 2).CompareTo(IdAndCroup(1, 2)), 0);
}

// Six tiles need two triples, so group 1 can only take an entry of 2, while group 2 fits either
// size. The entries add up to 6 triples, exactly the 18 tiles of the stage.
TEST(CellIdAllotment, GroupsTakeTheFirstKindsAndEveryKindLandsOnThreeTimesItsEntry) {
    // Group 1 of six tiles, group 2 of three, nine free (three of them stacked); entries [1, 2, 1, 2].
    const LevelInfo file = Stage(Join(Join(Repeat(1, 6), Repeat(2, 3)), Repeat(0, 6)), {1, 2, 1, 2}, 3);
    std::set<int> secondGroupTriples;
    for (int seed = 1; seed <= 300; ++seed) {
        engine::core::Random::Seed(static_cast<std::uint64_t>(seed));
        // A fresh copy for each seed, because dealing overwrites the ids.
        LevelInfo level = file;
        std::string error;
        ASSERT_TRUE(CellIdAllotment::Allot(level, kKinds, error)) << error;
        const std::map<int, int> counts = KindCounts(level);
        std::vector<int> sizes;
        for (const auto& [kind, count] : counts) sizes.push_back(count);
        std::sort(sizes.begin(), sizes.end());
        EXPECT_EQ(sizes, (std::vector<int>{3, 3, 6, 6})) << "seed " << seed;
        EXPECT_EQ(std::set<int>({11, 12, 13, 14}), [&] {
            std::set<int> used;
            for (const auto& entry : counts) used.insert(entry.first);
            return used;
        }()) << "seed " << seed;
        for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(level.cellInfos[i].id, 11);
        for (std::size_t i = 6; i < 9; ++i) EXPECT_EQ(level.cellInfos[i].id, 12);
        // With an entry of 2, kind 12 covers six tiles, three of them free ones, and this records
        // 2 instead of 1.
        secondGroupTriples.insert(counts.at(12) / 3);
    }
    // The three-tile group takes an entry of 1 on some deals and an entry of 2 on others.
    EXPECT_EQ(secondGroupTriples, (std::set<int>{1, 2}));
}

// The entry of 3 gives nine tiles of kind 11; the group uses six and the other three go to the
// free tiles.
TEST(CellIdAllotment, AGroupWithSurplusFeedsItsKindToTheFreeTiles) {
    engine::core::Random::Seed(7);
    LevelInfo level = Stage(Join(Repeat(1, 6), Repeat(0, 3)), {3});
    std::string error;
    ASSERT_TRUE(CellIdAllotment::Allot(level, kKinds, error)) << error;
    EXPECT_EQ(KindCounts(level), (std::map<int, int>{{11, 9}}));
}

// The larger entry gets the first kind whatever the seed: 3 triples make nine tiles of 11, and 1
// triple makes three of 12.
TEST(CellIdAllotment, WithoutGroupsKindsFollowTheEntriesLargestFirst) {
    for (int seed = 1; seed <= 50; ++seed) {
        engine::core::Random::Seed(static_cast<std::uint64_t>(seed));
        LevelInfo level = Stage(Repeat(0, 12), {1, 3});
        std::string error;
        ASSERT_TRUE(CellIdAllotment::Allot(level, kKinds, error)) << error;
        EXPECT_EQ(KindCounts(level), (std::map<int, int>{{11, 9}, {12, 3}}));
    }
}

// In the second case the totals agree, 4 triples for 12 tiles, so it fails only because no single
// entry can hold the group's 3 triples.
TEST(CellIdAllotment, RefusesWhatItCannotDealAndLeavesTheStageAlone) {
    struct FailCase {
        const char* name;
        LevelInfo stage;
        std::vector<int> kinds;
        const char* reason;
    };
    const std::vector<FailCase> cases = {
        {"kind list too short", Stage(Repeat(0, 9), {1, 1, 1}), {11, 12}, "the kind list holds 2 kinds for 3 spawn entries"},
        {"group above every entry", Stage(Join(Repeat(1, 9), Repeat(0, 3)), {2, 2}), kKinds,
         "designer group 1 of 3 triples finds no spawn entry"},
        {"pool short of the free tiles", Stage(Repeat(0, 6), {1}), kKinds, "the pool holds 3 kinds for 6 free tiles"},
    };
    for (const FailCase& c : cases) {
        LevelInfo level = c.stage;
        std::string error;
        EXPECT_FALSE(CellIdAllotment::Allot(level, c.kinds, error)) << c.name;
        EXPECT_EQ(error, c.reason) << c.name;
        // A refused deal must leave no partly assigned ids behind.
        EXPECT_EQ(level, c.stage) << c.name;
    }
}

}  // namespace
