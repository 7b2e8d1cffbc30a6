/*
 * Checks loading of text, JSON and folder listings by resource path, relative to a root folder
 * that is static, shared state. The fixture points that root at a temporary folder, the tests
 * write files there and read them back through the loader, and LogCapture shows which failures are
 * logged. The line drawn is that a missing resource gives an empty result silently, while a
 * refused path, broken JSON or an unusable root is logged as an error.
 */
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/Log.h"

namespace {

using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::core::Resources;
namespace fs = std::filesystem;

// A resource root in a fresh temporary folder, with a secret file beside it that no resource
// path may reach; the previous root is put back afterwards.
class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        // The random number keeps test runs at the same time out of each other's folders.
        base = fs::temp_directory_path() / ("resources-test-" + std::to_string(std::random_device{}()));
        root = base / "Resources";
        // Must exist before SetRoot, which logs an error for a missing folder.
        fs::create_directories(root);
        previousRoot = Resources::Root();
        Resources::SetRoot(root);
        Write(base / "secret.txt", "outside");
    }
    ~ResourcesTest() override {
        Resources::SetRoot(previousRoot);
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }

    static void Write(const fs::path& file, const std::string& text) {
        // An output stream doesn't create missing folders, so they are made first.
        fs::create_directories(file.parent_path());
        // Binary mode keeps the bytes as given; the temporary stream is closed at the end of the
        // statement, so the file can be read at once.
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path base;
    fs::path root;
    fs::path previousRoot;
};

TEST_F(ResourcesTest, BothSlashesReachTheSameFile) {
    Write(root / "Jsons" / "LevelConfigInfo.json", R"({"data":[]})");
    EXPECT_EQ(Resources::LoadText("Jsons/LevelConfigInfo"), R"({"data":[]})");
    EXPECT_EQ(Resources::LoadText("Jsons\\LevelConfigInfo"), R"({"data":[]})");
    // Doubled slashes and "." steps drop out of the path.
    EXPECT_EQ(Resources::LoadText("Jsons//./LevelConfigInfo"), R"({"data":[]})");
}

TEST_F(ResourcesTest, ExtensionIsFoundInOrder) {
    Write(root / "Level" / "00001.txt", "level one");
    Write(root / "BuildInfo", "bare");
    // Two files share one name, and .json wins over .txt although it is written later.
    Write(root / "Both.txt", "text");
    Write(root / "Both.json", "json");
    Write(root / "Blob.bytes", "raw");
    // Shares its name with the .txt file but has an extension that text loading must pass over.
    Write(root / "Level" / "00001.meta", "not a text resource");
    EXPECT_EQ(Resources::LoadText("Level/00001"), "level one");
    EXPECT_EQ(Resources::LoadText("BuildInfo"), "bare");
    EXPECT_EQ(Resources::LoadText("Both"), "json");
    EXPECT_EQ(Resources::LoadText("Blob"), "raw");

    Write(root / "Sprites" / "Theme" / "背景1.svg", "<svg/>");
    // The caller names the extensions here: no .png exists, so the .svg is found.
    EXPECT_EQ(Resources::ResolveFile("Sprites/Theme/背景1", {".png", ".svg"}), root / "Sprites" / "Theme" / "背景1.svg");
    EXPECT_EQ(Resources::ResolveFile("Sprites/Theme/背景1", {".png"}), std::nullopt);
}

TEST_F(ResourcesTest, TextDropsAByteOrderMark) {
    // The first three bytes are the UTF-8 mark. The last hex escape ends before "h", which is not
    // a hex digit.
    Write(root / "Texts.txt", "\xEF\xBB\xBFhello");
    EXPECT_EQ(Resources::LoadText("Texts"), "hello");
}

TEST_F(ResourcesTest, MissingIsNoneWithoutALog) {
    Write(root / "Level" / "00001.txt", "x");
    LogCapture log;
    EXPECT_EQ(Resources::LoadText("Level/00002"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("Nowhere/00001"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("Level"), std::nullopt);  // a folder is not a text
    EXPECT_EQ(Resources::LoadText(""), std::nullopt);
    EXPECT_EQ(Resources::LoadJson("Level/00002"), std::nullopt);
    EXPECT_EQ(Resources::ListFolder("Nowhere"), std::nullopt);
    EXPECT_FALSE(Resources::ExistsFolder("Nowhere"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, PathsOutsideTheRootAreRefusedByName) {
    // Given without its extension, like any resource path, so accepting it would find the file and
    // return "outside".
    const std::string absolute = (base / "secret").string();
    const struct {
        // A string and not a char pointer, because one path holds a zero byte and needs its length
        // of 8 given explicitly.
        std::string path;
        // How the log must show the path: in quotes, slashes untouched, and control bytes as hex,
        // such as \x0a for a line feed.
        std::string named;
    } cases[] = {
        {"../secret", "\"../secret\""},
        {"..\\secret", "\"..\\secret\""},
        {"Level/../../secret", "\"Level/../../secret\""},
        {"..", "\"..\""},
        {absolute, "\"" + absolute + "\""},
        {"\\secret", "\"\\secret\""},
        {"C:secret", "\"C:secret\""},
        {"c:\\secret", "\"c:\\secret\""},
        {std::string("Level\n00001", 11), "\"Level\\x0a00001\""},
        {std::string("Level\0/x", 8), "\"Level\\x00/x\""},
        {"Level\x7f", "\"Level\\x7f\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // New for each case, so the count of 3 means one error for each of the three calls.
        LogCapture log;
        EXPECT_EQ(Resources::LoadText(c.path), std::nullopt);
        EXPECT_EQ(Resources::ListFolder(c.path), std::nullopt);
        EXPECT_FALSE(Resources::ExistsFolder(c.path));
        EXPECT_EQ(log.Count(LogLevel::Error), 3);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.named));
    }
}

// Dots inside a name are not a step up.
TEST_F(ResourcesTest, DotsInsideNamesAreNames) {
    Write(root / "a..b.txt", "dots");
    LogCapture log;
    EXPECT_EQ(Resources::LoadText("a..b"), "dots");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, JsonKeepsMemberOrder) {
    Write(root / "Jsons" / "Order.json", R"({"z":1,"a":[true,"x"],"m":null})");
    const auto json = Resources::LoadJson("Jsons/Order");
    ASSERT_TRUE(json);
    // "z" stays ahead of "a"; a parser that sorts its members would swap them.
    EXPECT_EQ(json->dump(), R"({"z":1,"a":[true,"x"],"m":null})");
}

TEST_F(ResourcesTest, BrokenJsonIsLoggedWithPathAndReason) {
    // The text ends inside the array, so parsing has to fail.
    Write(root / "Jsons" / "Broken.json", R"({"data": [1, 2,)");
    LogCapture log;
    EXPECT_EQ(Resources::LoadJson("Jsons\\Broken"), std::nullopt);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    // The message quotes the path as the caller wrote it, backslash included.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Jsons\\Broken\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "parse error"));
}

TEST_F(ResourcesTest, FoldersListTheirFilesSorted) {
    // Written before a.png, so the order of creation differs from the sorted one.
    Write(root / "Atlas" / "Square" / "b.png", "");
    Write(root / "Atlas" / "Square" / "a.png", "");
    Write(root / "Atlas" / "Square" / "Inner" / "c.png", "");
    EXPECT_TRUE(Resources::ExistsFolder("Atlas\\Square"));
    // As a folder the empty path means the root itself, whereas as a text it finds nothing.
    EXPECT_TRUE(Resources::ExistsFolder(""));
    EXPECT_FALSE(Resources::ExistsFolder("Atlas/Square/a.png"));
    // Only direct files are listed; the folder Inner and its c.png are left out.
    EXPECT_EQ(Resources::ListFolder("Atlas/Square"), (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(Resources::ListFolder("Atlas/Square/Inner/"), (std::vector<std::string>{"c.png"}));
    // A folder that holds only folders gives an empty list, unlike a missing one, which gives
    // none.
    EXPECT_EQ(Resources::ListFolder("Atlas"), std::vector<std::string>{});
}

TEST(Resources, UnsetOrMissingRootIsAnError) {
    const auto previous = Resources::Root();
    {
        LogCapture log;
        // Clearing the root is allowed and silent; the error comes with the first load.
        Resources::SetRoot({});
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(Resources::LoadText("BuildInfo"), std::nullopt);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "root is not set"));
    }
    {
        LogCapture log;
        // A root that doesn't exist is reported at once, when it is set.
        Resources::SetRoot("/nonexistent/assets/Resources");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "\"/nonexistent/assets/Resources\""));
    }
    // The checks above are EXPECTs, which go on after a failure, so the shared root is put back
    // even then.
    Resources::SetRoot(previous);
}

}  // namespace
