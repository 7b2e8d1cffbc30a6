/*
 * Checks that the pool clears released objects, hands them out again by type and keeps its counts
 * right. Each test acquires and releases small items, then reads the counts for their type. The
 * pool is static, so the fixture empties it around each test, and a log capture shows how misuse
 * is reported.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/framework/ReferencePool.h"

namespace engine::framework::test {
namespace {

struct Note : IReference {
    int value = 0;
    // Not reset by Clear, so the number survives reuse and tells how often the item was released.
    int clears = 0;
    void Clear() override {
        value = 0;
        ++clears;
    }
};

struct OtherNote : IReference {
    void Clear() override {}
};

class ReferencePoolTest : public ::testing::Test {
public:
    void SetUp() override { ReferencePool::ClearAll(); }
    void TearDown() override { ReferencePool::ClearAll(); }

    core::LogCapture logs;
};

TEST_F(ReferencePoolTest, AReleasedItemIsClearedAndHandedOutAgain) {
    auto note = ReferencePool::Acquire<Note>();
    note->value = 7;
    // Remembered now, because `note` gives up its item on release. Equal addresses later prove
    // reuse instead of a new allocation.
    const Note* address = note.get();
    ReferencePool::Release(std::move(note));
    EXPECT_EQ(ReferencePool::CountsOf<Note>().unused, 1u);

    auto again = ReferencePool::Acquire<Note>();
    EXPECT_EQ(again.get(), address);
    EXPECT_EQ(again->value, 0);
    EXPECT_EQ(again->clears, 1);
    EXPECT_EQ(ReferencePool::CountsOf<Note>().created, 1u);
}

TEST_F(ReferencePoolTest, TypesArePooledApart) {
    // Leaves one free OtherNote in the pool, which the next Acquire must not touch.
    ReferencePool::Release(ReferencePool::Acquire<OtherNote>());
    auto note = ReferencePool::Acquire<Note>();
    EXPECT_EQ(ReferencePool::CountsOf<Note>().created, 1u) << "a free OtherNote must not serve as a Note";
    EXPECT_EQ(ReferencePool::CountsOf<OtherNote>().unused, 1u);
}

TEST_F(ReferencePoolTest, CountsFollowUseAndRelease) {
    auto a = ReferencePool::Acquire<Note>();
    auto b = ReferencePool::Acquire<Note>();
    // Two items were created and one is returned, so the counts read 1 unused, 1 in use and 2
    // created.
    ReferencePool::Release(std::move(a));
    const auto counts = ReferencePool::CountsOf<Note>();
    EXPECT_EQ(counts.unused, 1u);
    EXPECT_EQ(counts.inUse, 1u);
    EXPECT_EQ(counts.created, 2u);
}

TEST_F(ReferencePoolTest, ASecondReleaseOfOneItemIsLoggedAndPoolsItOnce) {
    auto note = ReferencePool::Acquire<Note>();
    ReferencePool::Release(std::move(note));
    ReferencePool::Release(std::move(note));  // NOLINT(bugprone-use-after-move): the misuse under test
    EXPECT_TRUE(logs.Contains(core::LogLevel::Error, "already given back"));
    // Pooling the item twice would let two later callers receive the same object.
    EXPECT_EQ(ReferencePool::CountsOf<Note>().unused, 1u);
}

}  // namespace
}  // namespace engine::framework::test
