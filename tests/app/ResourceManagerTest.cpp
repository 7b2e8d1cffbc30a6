/*
 * Checks how resources are found, cached, copied and placed in the scene, and how atlas sprites
 * are looked up. Each test gets a fresh folder on disk that serves as the resource root, plus
 * three templates registered in code. The manager's cache, path table and default parent are
 * static, so they outlast a test and have to be put back by the fixture or by the test that
 * changed them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/AtlasManager.h"
#include "app/ResourceManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/TextAsset.h"
#include "engine/render/SpriteAtlas.h"
#include "tests/support/HeadlessApp.h"

using engine::core::LogLevel;
using engine::core::TextAsset;

namespace {

// Empty component used to recognise a copied template. Its type name matters too: loading without
// a path looks for a template called Marker.
class Marker : public engine::core::Behaviour {};

// A picture of 136 by 136, the size that the sprite test reads back.
const std::string Square =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="136" height="136"><rect width="136" height="136" fill="#e04040"/></svg>)";

// A resource root with a level, an atlas of two tiles, a background and two templates.
class ResourceManagerTest : public ::testing::Test {
protected:
    // The folder carries the name of the running test, so tests don't share files. Removing it
    // first clears what an aborted run may have left behind.
    ResourceManagerTest() {
        folder = std::filesystem::temp_directory_path() /
                 (std::string("vellomar-res-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "Level");
        std::filesystem::create_directories(folder / "Atlas" / "Square");
        std::filesystem::create_directories(folder / "Sprites" / "Theme");
        std::ofstream(folder / "Level" / "00001.txt") << "level one";
        std::ofstream(folder / "BuildInfo.txt") << "build 7";
        for (const char* tile : {"方块图标3", "方块图标4"})
            std::ofstream(folder / "Atlas" / "Square" / (std::string(tile) + ".svg")) << Square;
        std::ofstream(folder / "Sprites" / "Theme" / "背景1.svg") << Square;
        // Saved before it is replaced, so that the destructor can give later tests the root they
        // expect.
        previousRoot = engine::core::Resources::Root();
        engine::core::Resources::SetRoot(folder);
        // The three names serve three ways of loading: by path, by type name, and by the pool
        // prefix, whose backslash is part of the registered name.
        engine::core::Templates::Register("Theme/Forest", [](engine::core::GameObject& root) { root.AddComponent<Marker>(); });
        engine::core::Templates::Register("Marker", [](engine::core::GameObject& root) { root.AddComponent<Marker>(); });
        engine::core::Templates::Register("GameObjectPool\\Marker",
                                          [](engine::core::GameObject& root) { root.AddComponent<Marker>(); });
        // Entries cached by an earlier test would hide whether this one really reads from its
        // folder.
        ResourceManager::ht.Clear();
    }
    ~ResourceManagerTest() override {
        ResourceManager::ht.Clear();
        // The default parent may point to a transform of this test's application. This body runs
        // before the members are destroyed, so the pointer is dropped while that transform still
        // exists.
        ResourceManager::DefaultFather(nullptr);
        engine::core::Resources::SetRoot(previousRoot);
        std::filesystem::remove_all(folder);
    }

    support::HeadlessApp app;
    std::filesystem::path folder;
    std::filesystem::path previousRoot;
};

}  // namespace

// The second argument stores the asset in the cache and the third asks for a copy. Without the
// second, each load gives a different asset and the table stays empty.
TEST_F(ResourceManagerTest, UncachedLoadsStayOutOfTheCache) {
    for (const char* path : {"Level/00001", "BuildInfo"}) {
        auto first = ResourceManager::LoadResource<TextAsset>(path);
        ASSERT_TRUE(first) << path;
        EXPECT_FALSE(ResourceManager::ht.Contains(path)) << path;
        EXPECT_NE(ResourceManager::LoadResource<TextAsset>(path), first) << "read again: " << path;
    }
    // Backslashes in a path work like slashes: this reads the same file as Level/00001.
    EXPECT_EQ(ResourceManager::LoadResource<TextAsset>("Level\\00001")->text(), "level one");
    auto cached = ResourceManager::LoadResource<TextAsset>("BuildInfo", true);
    EXPECT_EQ(ResourceManager::LoadResource<TextAsset>("BuildInfo", false, true), cached)
        << "a cached asset is not copied";
    // At this point BuildInfo is cached as a text. Asking for it as a sprite gives an empty result
    // instead of a wrongly typed one.
    EXPECT_FALSE(ResourceManager::LoadResource<engine::render::Sprite>("BuildInfo")) << "another type";
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0) << "a type mismatch is silent";
}

// With both flags set on a first load, the cache keeps the original and the caller receives a
// separate sprite.
TEST_F(ResourceManagerTest, InstantiateCopiesAnUncachedAsset) {
    auto copy = ResourceManager::LoadResource<engine::render::Sprite>("Sprites/Theme/背景1", true, true);
    auto stored = ResourceManager::ht.Get<engine::render::Sprite>("Sprites/Theme/背景1");
    ASSERT_TRUE(copy);
    ASSERT_TRUE(stored);
    EXPECT_NE(copy, stored);
    EXPECT_EQ(copy->GetTexture(), stored->GetTexture()) << "the copy shares the picture";
}

// Caching is requested, yet a failure must not be stored: the second call searches again and logs
// again, hence at least two errors per path. The message repeats the path as it was passed in,
// backslash included.
TEST_F(ResourceManagerTest, MissesAndBadNamesAreLoggedEachTime) {
    for (const char* path : {"Level/99999", "..\\x"}) {
        app.Logs().Clear();
        EXPECT_FALSE(ResourceManager::LoadResource<TextAsset>(path, true));
        EXPECT_FALSE(ResourceManager::LoadResource<TextAsset>(path, true));
        EXPECT_EQ(app.Logs().Count(LogLevel::Error) >= 2, true) << path;
        EXPECT_TRUE(app.Logs().Contains(std::string("Resource not found ") + path)) << path;
        EXPECT_FALSE(ResourceManager::ht.Contains(path)) << path;
    }
}

// The atlas is cached under its folder path, and asking twice for one tile gives the same sprite
// object. Comparing the atlas before and after the later calls shows that it was not loaded again.
TEST_F(ResourceManagerTest, GetSpriteLoadsTheAtlasOnce) {
    auto tile = AtlasManager::GetSprite("Atlas/Square", "方块图标3");
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->Size().x, 136);
    auto atlas = ResourceManager::ht.Get<engine::render::SpriteAtlas>("Atlas/Square");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(AtlasManager::GetSprite("Atlas/Square", "方块图标3"), tile);
    EXPECT_TRUE(AtlasManager::GetSprite("Atlas/Square", "方块图标4"));
    EXPECT_EQ(ResourceManager::ht.Get<engine::render::SpriteAtlas>("Atlas/Square"), atlas) << "loaded once";

    // Only the failure to load the atlas itself is an error. An unknown tile in an atlas that did
    // load gives an empty result and leaves the log untouched.
    app.Logs().Clear();
    EXPECT_FALSE(AtlasManager::GetSprite("Atlas/Square", "方块图标99"));
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0) << "a missing sprite of a loaded atlas";
    EXPECT_FALSE(AtlasManager::GetSprite("Atlas/Nowhere", "方块图标3"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "Resource not found Atlas/Nowhere"));
}

// Covers where a copy ends up and which name leads to its template. The result is the requested
// component on the copy, or null when no copy could be made.
TEST_F(ResourceManagerTest, LoadAssetPlacesCopies) {
    Marker* atRoot = ResourceManager::LoadAsset<Marker>("Theme/Forest", false);
    ASSERT_NE(atRoot, nullptr);
    EXPECT_EQ(atRoot->gameObject().transform().parent(), nullptr) << "no parent, no DefaultFather: the scene root";

    auto& container = engine::core::GameObject::Create("Container");
    // From here on, copies loaded without an explicit parent go under this container.
    ResourceManager::DefaultFather(&container.transform());
    Marker* underDefault = ResourceManager::LoadAsset<Marker>("Theme/Forest", true);
    ASSERT_NE(underDefault, nullptr);
    EXPECT_EQ(underDefault->gameObject().transform().parent(), &container.transform());
    EXPECT_NE(ResourceManager::LoadAsset<Marker>("Theme/Forest", true), underDefault) << "a new copy each call";

    ResourceManager::DefaultFather(nullptr);
    // From here the calls pass no path, so the name comes from the type: Marker alone, or Marker
    // behind the pool prefix.
    EXPECT_NE(ResourceManager::LoadAsset<Marker>(false), nullptr) << "the template named after the type";
    EXPECT_NE(ResourceManager::LoadGameObjectPool<Marker>(false), nullptr);
    EXPECT_TRUE(ResourceManager::ht.Contains("GameObjectPool\\Marker")) << "always cached";

    // The table maps a short name to the real path. It is static and the fixture doesn't touch it,
    // so it is emptied right after use.
    ResourceManager::paths["Alias"] = "Theme/Forest";
    EXPECT_NE(ResourceManager::LoadAsset<Marker>("Alias", false), nullptr);
    ResourceManager::paths.clear();

    app.Logs().Clear();
    EXPECT_EQ(ResourceManager::LoadAsset<Marker>("Theme/Missing", false), nullptr);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "clone Object failed Theme/Missing"));
}
