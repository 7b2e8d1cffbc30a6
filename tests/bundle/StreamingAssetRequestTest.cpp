/*
 * Checks how paths become file URLs and how a request reads a file below the streaming-assets
 * root. The fixture builds a temporary folder with one file inside the root and one beside it, so
 * a good read and a way out of the root are both tried on real files. The root is shared static
 * state, so SetUp saves and replaces it and TearDown puts it back. A request finishes when the
 * application steps, which Fetch does once before handing it over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/net/StreamingAssetRequest.h"
#include "engine/net/StreamingAssets.h"

using engine::net::StreamingAssetRequest;
using engine::net::StreamingAssets;

namespace {

class StreamingAssetRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name in the path keeps this fixture's tests from sharing a folder.
        folder = std::filesystem::temp_directory_path() /
                 ("vellomar-streaming-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "root");
        std::ofstream(folder / "root" / "gameui", std::ios::binary) << "bundle bytes";
        // Lies beside root, not in it. Because the file exists, a refusal can't be confused with a
        // missing file.
        std::ofstream(folder / "secret", std::ios::binary) << "outside";
        // Must be read before SetRoot, or TearDown would restore the temporary folder.
        previous = StreamingAssets::Root();
        StreamingAssets::SetRoot(folder / "root");
    }
    void TearDown() override {
        StreamingAssets::SetRoot(previous);
        std::filesystem::remove_all(folder);
    }

    std::shared_ptr<StreamingAssetRequest> Fetch(const std::string& url) {
        auto request = StreamingAssetRequest::Get(url);
        EXPECT_FALSE(request->isDone()) << "done on a later frame, never inside the call";
        application.Step();
        EXPECT_TRUE(request->isDone());
        return request;
    }

    engine::core::Application application;
    std::filesystem::path folder;
    std::filesystem::path previous;
};

}  // namespace

TEST(StreamingAssetsTest, FileUrlFollowsTheLoadersRules) {
    struct Case {
        const char* path;
        const char* url;
    };
    for (const Case& c : {Case{"/data/app/gameui", "file:///data/app/gameui"},
                          Case{"C:\\game\\StreamingAssets\\gameui", "file:///C:/game/StreamingAssets/gameui"},
                          Case{"jar:file:///apk!/assets/gameui", "jar:file:///apk!/assets/gameui"},
                          Case{"relative/gameui", "file:///relative/gameui"}})
        EXPECT_EQ(StreamingAssets::FileUrl(c.path), c.url) << c.path;
}

TEST_F(StreamingAssetRequestTest, ReadsAFileInsideTheFolder) {
    auto request = Fetch(StreamingAssets::FileUrl((folder / "root" / "gameui").string()));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(std::string(request->data().begin(), request->data().end()), "bundle bytes");
    EXPECT_EQ(request->progress(), 1.0f);
}

TEST_F(StreamingAssetRequestTest, RefusesWhatIsNotAFileInsideTheFolder) {
    struct Case {
        std::string url;
        const char* error;
    };
    const std::string root = StreamingAssets::FileUrl((folder / "root").string());
    // The second address begins with the root's own text, so comparing prefixes without resolving
    // ".." would let it through. The root itself is refused too, being a folder and not a file in
    // it.
    for (const Case& c : {Case{root + "/placegroup7", "no such file"},
                          Case{root + "/../secret", "outside the streaming-assets folder"},
                          Case{StreamingAssets::FileUrl((folder / "secret").string()), "outside"},
                          Case{root, "outside"},
                          Case{"http://example.invalid/gameui", "unsupported address"},
                          Case{"file://host/gameui", "not a local file"}}) {
        auto request = Fetch(c.url);
        EXPECT_NE(request->error().find(c.error), std::string::npos) << c.url << ": " << request->error();
        EXPECT_TRUE(request->data().empty()) << c.url;
    }
}
