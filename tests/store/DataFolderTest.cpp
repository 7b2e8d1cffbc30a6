/*
 * Checks how DataFolder chooses the save folder and how it creates it. Resolve gets the flag and a
 * lookup function in place of the real environment, so each case states its exact variables. The
 * order is flag, XDG_DATA_HOME, HOME, then StoreOpenError. Create works on real temporary folders,
 * where modes and a blocked path can be checked.
 */
#include "engine/store/DataFolder.h"
#include "engine/store/StoreOpenError.h"
#include "tests/store/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

namespace engine::store {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::WriteBytes;

struct Resolution {
    // Becomes part of the generated test name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    std::string flag;
    std::map<std::string, std::string> environment;
    std::string expected;  // empty: no folder can be named
};

class DataFolderResolve : public ::testing::TestWithParam<Resolution> {};

TEST_P(DataFolderResolve, PicksTheFirstThatNamesAFolder) {
    const Resolution& c = GetParam();
    auto environment = [&c](const std::string& name) -> std::optional<std::string> {
        auto found = c.environment.find(name);
        // An unset variable gives nullopt, while one set to "" gives an empty string;
        // HomeWhenXdgEmpty relies on this difference.
        if (found == c.environment.end()) return std::nullopt;
        return found->second;
    };
    if (c.expected.empty()) {
        EXPECT_THROW(DataFolder::Resolve(c.flag, environment), StoreOpenError);
        return;
    }
    EXPECT_EQ(DataFolder::Resolve(c.flag, environment), fs::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DataFolderResolve,
    ::testing::Values(
        Resolution{"FlagWins", "/srv/saves", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/srv/saves"},
        Resolution{"XdgDataHome", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/vellomar"},
        Resolution{"HomeWhenXdgUnset", "", {{"HOME", "/home/p"}}, "/home/p/.local/share/vellomar"},
        Resolution{"HomeWhenXdgEmpty", "", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
                   "/home/p/.local/share/vellomar"},
        Resolution{"RelativeXdgIsIgnored", "", {{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/p"}},
                   "/home/p/.local/share/vellomar"},
        Resolution{"NothingSet", "", {}, ""},
        Resolution{"OnlyRelativeValues", "", {{"XDG_DATA_HOME", "xdg"}, {"HOME", "home"}}, ""}),
    [](const auto& info) { return info.param.name; });

TEST(DataFolder, ARelativeFlagIsTakenFromTheWorkingFolder) {
    // A relative flag is accepted and made absolute, whereas a relative XDG_DATA_HOME or HOME is
    // passed over.
    fs::path resolved = DataFolder::Resolve("saves", [](const std::string&) { return std::nullopt; });
    EXPECT_EQ(resolved, fs::current_path() / "saves");
}

TEST(DataFolder, CreatesMissingFoldersPrivateAndLeavesExistingOnesAlone) {
    TempFolder root;
    fs::permissions(root.Path(), fs::perms(0755));
    // This umask takes the owner's write bit: only an explicit chmod gives 0700.
    mode_t previous = ::umask(0277);
    // The first path ends in a slash, the second does not. The second call finds the folder in
    // place and must neither fail nor change it.
    DataFolder::Create(root.Path() / "a" / "b" / "");
    DataFolder::Create(root.Path() / "a" / "b");
    ::umask(previous);
    EXPECT_EQ(fs::status(root.Path()).permissions(), fs::perms(0755));
    EXPECT_EQ(fs::status(root.Path() / "a").permissions(), fs::perms(0700));
    EXPECT_EQ(fs::status(root.Path() / "a" / "b").permissions(), fs::perms(0700));
}

TEST(DataFolder, APathThroughAFileIsAClearError) {
    TempFolder root;
    WriteBytes(root.Path() / "file", "x");
    try {
        DataFolder::Create(root.Path() / "file" / "saves");
        FAIL() << "created a folder under a file";
    } catch (const StoreOpenError& error) {
        EXPECT_NE(std::string(error.what()).find("not a folder"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace engine::store
