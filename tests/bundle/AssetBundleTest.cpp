/*
 * Checks the bundle format from both ends: the writer packs named blobs and the loader reads them
 * back or refuses them with a logged reason. Write gives the stored form, whose first
 * BundleInvertedPrefix bytes are inverted, and WritePlain the readable form. Parse accepts only
 * the readable form, so stored bytes must pass through InvertPrefix first. Most tests start from
 * the same three-entry fixture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/AssetBundle.h"
#include "engine/core/AssetBundleCreateRequest.h"
#include "engine/core/AssetBundleWriter.h"
#include "engine/core/BundlePrefix.h"
#include "engine/core/Log.h"

using engine::core::AssetBundle;
using engine::core::AssetBundleWriter;
using engine::core::BundleInvertedPrefix;
using engine::core::LogCapture;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Add returns a truthy value when it refuses an entry, so EXPECT_FALSE here means that the entry
// was accepted.
AssetBundleWriter Fixture() {
    AssetBundleWriter writer;
    EXPECT_FALSE(writer.Add("Pkg_desc.json", Bytes("{\"name\":\"Pkg\"}")));
    EXPECT_FALSE(writer.Add("art/icon.svg", Bytes("<svg/>")));
    EXPECT_FALSE(writer.Add("blob.bin", std::vector<std::uint8_t>(300, 0xAB)));
    return writer;
}

// Writes the lowest byte first, as the format stores its numbers: 9 becomes 09 00 00 00. The
// vector must already reach at + 4.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

TEST(AssetBundleTest, PackInvertLoadRoundTrip) {
    std::vector<std::uint8_t> stored = Fixture().Write();
    // The bundle has to be longer than the prefix, so that the round trip covers both inverted and
    // untouched bytes.
    ASSERT_GT(stored.size(), BundleInvertedPrefix);
    EXPECT_NE(std::memcmp(stored.data(), "VMAB", 4), 0) << "the prefix is stored inverted";

    AssetBundle::InvertPrefix(stored);
    LogCapture logs;
    auto bundle = AssetBundle::Parse(stored, "fixture");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(logs.Count(engine::core::LogLevel::Error), 0);
    // Names come back in byte order, where the capital P sorts before a and b.
    EXPECT_EQ(bundle->Names(), (std::vector<std::string>{"Pkg_desc.json", "art/icon.svg", "blob.bin"}));
    EXPECT_EQ(bundle->LoadText("Pkg_desc"), "{\"name\":\"Pkg\"}");
    EXPECT_EQ(bundle->LoadText("art\\icon"), "<svg/>") << "either slash, no extension";
    EXPECT_EQ(bundle->LoadText("art/icon.svg"), "<svg/>") << "the full name works too";
    ASSERT_TRUE(bundle->LoadBytes("blob"));
    EXPECT_EQ(bundle->LoadBytes("blob")->size(), 300u);
    EXPECT_FALSE(bundle->LoadBytes("art/missing"));
    EXPECT_FALSE(bundle->Contains("icon")) << "entries are found by their whole path";
}

// Entries are sorted on writing, so the same content gives the same bytes and can be compared as a
// whole.
TEST(AssetBundleTest, PackingIsDeterministicWhateverTheOrderOfAdding) {
    AssetBundleWriter reversed;
    EXPECT_FALSE(reversed.Add("blob.bin", std::vector<std::uint8_t>(300, 0xAB)));
    EXPECT_FALSE(reversed.Add("art/icon.svg", Bytes("<svg/>")));
    EXPECT_FALSE(reversed.Add("Pkg_desc.json", Bytes("{\"name\":\"Pkg\"}")));
    EXPECT_EQ(Fixture().Write(), reversed.Write());
}

TEST(AssetBundleTest, InvertingTwiceRestoresAndShortFilesInvertWhole) {
    // The sizes cover nothing at all, less than the prefix, exactly the prefix and a little beyond
    // it, where the last 7 bytes must stay as they were.
    for (std::size_t size : {std::size_t{0}, std::size_t{5}, BundleInvertedPrefix, BundleInvertedPrefix + 7}) {
        std::vector<std::uint8_t> original(size);
        for (std::size_t i = 0; i < size; ++i) original[i] = static_cast<std::uint8_t>(i * 7);
        std::vector<std::uint8_t> bytes = original;
        AssetBundle::InvertPrefix(bytes);
        for (std::size_t i = 0; i < size; ++i)
            EXPECT_EQ(bytes[i], i < BundleInvertedPrefix ? static_cast<std::uint8_t>(~original[i]) : original[i])
                << "size " << size << " byte " << i;
        AssetBundle::InvertPrefix(bytes);
        // Inversion undoes itself, so one function serves both packing and loading.
        EXPECT_EQ(bytes, original) << "size " << size;
    }
}

TEST(AssetBundleTest, EmptyBundleIsValid) {
    std::vector<std::uint8_t> bytes = AssetBundleWriter().WritePlain();
    auto bundle = AssetBundle::Parse(bytes, "empty");
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->Names().empty());
}

TEST(AssetBundleTest, UnreadableBytesGiveAClearErrorAndNoBundle) {
    const std::vector<std::uint8_t> good = Fixture().WritePlain();
    // The first entry's name starts at 14 ("VMAB", version, count, name length); its offset follows it.
    const std::size_t firstName = 14;
    // The name is 13 bytes long, so its offset field takes up bytes 27 to 30.
    const std::size_t firstOffset = firstName + std::strlen("Pkg_desc.json");
    struct Case {
        const char* label;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* message;
    };
    // Each edit breaks a single rule. Cutting to 30 bytes loses the last byte of the first offset
    // field. The name edits keep the stored length of 13: "../desc.json" leaves the old final n in
    // place, and 13 bytes of "art/icon.jsonx" give "art/icon.json", which clashes with
    // "art/icon.svg" because extensions do not count.
    const std::vector<Case> cases = {
        {"wrong magic", [](auto& b) { b[0] = 'X'; }, "wrong magic"},
        {"wrong version", [](auto& b) { PutU32(b, 4, 9); }, "version 9"},
        {"still inverted", [](auto& b) { AssetBundle::InvertPrefix(b); }, "wrong magic"},
        {"shorter than the prefix", [](auto& b) { b.resize(BundleInvertedPrefix / 2); AssetBundle::InvertPrefix(b); },
         "wrong magic"},
        {"truncated index", [](auto& b) { b.resize(30); }, "index runs past the end"},
        {"huge entry count", [](auto& b) { PutU32(b, 8, 0xffffffffu); }, "index runs past the end"},
        {"truncated blobs", [](auto& b) { b.resize(b.size() - 10); }, "outside the file"},
        {"blob inside the index", [firstOffset](auto& b) { PutU32(b, firstOffset, 0); }, "outside the file"},
        {"overlapping blobs", [firstOffset](auto& b) { b[firstOffset] = static_cast<std::uint8_t>(b[firstOffset] + 2); },
         "overlap"},
        {"unsafe name", [firstName](auto& b) { std::memcpy(&b[firstName], "../desc.json", 12); }, "unsafe entry name"},
        {"backslash name", [firstName](auto& b) { b[firstName + 3] = '\\'; }, "unsafe entry name"},
        {"duplicate name", [firstName](auto& b) { std::memcpy(&b[firstName], "art/icon.jsonx", 13); },
         "duplicate entry name"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that damage does not add up and hide which check
        // answered.
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        LogCapture logs;
        EXPECT_FALSE(AssetBundle::Parse(bytes, "placegroup7")) << c.label;
        EXPECT_TRUE(logs.Contains(engine::core::LogLevel::Error, "Asset bundle placegroup7 cannot be read"))
            << c.label;
        EXPECT_TRUE(logs.Contains(c.message)) << c.label;
    }
}

// Both sides must agree on names; otherwise a bundle could be packed that can never be opened.
TEST(AssetBundleTest, WriterRefusesWhatTheLoaderWouldRefuse) {
    AssetBundleWriter writer;
    // An entry with no bytes is allowed; only its name can be refused here.
    EXPECT_FALSE(writer.Add("a.svg", {}));
    for (const char* name : {"..\\x", "../x", "/abs", "a//b", "a/./b", "", "c:d", "tab\there"})
        EXPECT_TRUE(writer.Add(name, {})) << name;
    EXPECT_TRUE(writer.Add("a.svg", {})) << "taken";
    // Lookups may leave out the extension, so two entries that differ only there could not be told
    // apart.
    EXPECT_TRUE(writer.Add("a.png", {})) << "the same entry without extension";
    // The refused calls must leave nothing behind in the writer.
    EXPECT_EQ(writer.Count(), 1u);
}

TEST(AssetBundleTest, LoadFromMemoryCompletesOnALaterFrame) {
    engine::core::Application application;
    std::vector<std::uint8_t> good = Fixture().WritePlain();
    auto request = AssetBundle::LoadFromMemoryAsync(good, "fixture");
    auto broken = AssetBundle::LoadFromMemoryAsync({1, 2, 3}, "broken");
    EXPECT_FALSE(request->isDone());
    // The capture starts after both requests were made, so the error it finds must have been
    // logged during the step.
    LogCapture logs;
    application.Step();
    ASSERT_TRUE(request->isDone());
    ASSERT_TRUE(request->assetBundle());
    EXPECT_EQ(request->assetBundle()->name(), "fixture");
    // A failed load still completes, just without a bundle, so code that waits on isDone must also
    // check assetBundle.
    ASSERT_TRUE(broken->isDone());
    EXPECT_FALSE(broken->assetBundle());
    EXPECT_TRUE(logs.Contains("Asset bundle broken cannot be read"));
}
