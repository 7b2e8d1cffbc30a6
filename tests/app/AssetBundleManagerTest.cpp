/*
 * Tests the asset bundle manager against 25 real bundle files written to a temporary folder. The
 * fixture points the resource and streaming roots there, creates a manager and steps the app until
 * its load chain succeeds or fails. The tests then look at progress, damaged files, cached
 * lookups, and the room packages that syncing a list of ids adds to or removes from the toolkit.
 * Roots and packages are global state, so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/AssetBundleManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/AssetBundleWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/TextAsset.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/net/StreamingAssets.h"
#include "engine/render/Texture.h"
#include "engine/toolkit/Package.h"
#include "tests/support/HeadlessApp.h"

using engine::core::LogLevel;
using engine::toolkit::Package;
using GameMain::AssetBundleManager;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

const std::string Square =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64" fill="#3080ff"/></svg>)";

// 25 packed bundles in a temporary streaming-assets folder: gameui with a text and a picture, each
// placegroup<i> with the room package PlaceGroup<i>Package.
class AssetBundleManagerTest : public ::testing::Test {
public:
    AssetBundleManagerTest() {
        // The test's name is part of the path, so different tests do not share a folder.
        folder = std::filesystem::temp_directory_path() /
                 (std::string("vellomar-bundles-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by an interrupted run would otherwise mix with the new ones.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "resources");
        // Read before SetRoot replaces it, because the destructor has to restore it.
        previousRoot = engine::core::Resources::Root();
        engine::core::Resources::SetRoot(folder / "resources");
        // The bundles are written and the streaming root is set before a manager exists that could
        // look for them.
        WriteAll();
        engine::net::StreamingAssets::SetRoot(folder);
        NewManager();
    }
    ~AssetBundleManagerTest() override {
        // Packages are held by the toolkit and not by this fixture, so they would carry over into
        // the next test.
        Package::RemoveAllPackages();
        engine::net::StreamingAssets::SetRoot({});
        engine::core::Resources::SetRoot(previousRoot);
        std::filesystem::remove_all(folder);
    }

    void WriteAll() {
        engine::core::AssetBundleWriter gameui;
        // Add returns something that tests as true on failure, so false means that the entry was
        // accepted.
        EXPECT_FALSE(gameui.Add("greeting.txt", Bytes("hello")));
        EXPECT_FALSE(gameui.Add("icons/square.svg", Bytes(Square)));
        Write("gameui", gameui.Write());
        for (int i = 1; i <= 24; ++i) {
            engine::core::AssetBundleWriter room;
            const std::string name = "PlaceGroup" + std::to_string(i) + "Package";
            // The manager derives a package from its bundle, so bundle, package and description
            // names must agree. For i = 7, bundle placegroup7 holds PlaceGroup7Package_desc.json
            // with the id pgrp1007.
            EXPECT_FALSE(room.Add(name + "_desc.json",
                                  Bytes(R"({"name": ")" + name + R"(", "id": "pgrp)" + std::to_string(1000 + i) +
                                        R"(", "items": [{"id": "r", "name": "Room", "type": "image", "file": "room.svg", "width": 64, "height": 64}]})")));
            EXPECT_FALSE(room.Add("room.svg", Bytes(Square)));
            Write("placegroup" + std::to_string(i), room.Write());
        }
    }

    // A fresh manager in place of the last one.
    void NewManager() {
        // The old manager is destroyed at once and not at the end of a frame, so two never exist
        // side by side.
        if (manager != nullptr) engine::core::Object::DestroyImmediate(manager->gameObject());
        manager = &engine::core::GameObject::Create("Resource").AddComponent<AssetBundleManager>();
        app.StepFrames(1);
    }

    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // Truncation replaces an older, longer file completely, and binary mode keeps the bytes
        // unchanged. The stream closes on return, before the manager reads the file.
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Frames until the chain has ended, with the progress seen after each.
    std::vector<float> LoadAll() {
        std::vector<float> seen;
        manager->Load();
        // Stops on success or failure. The limit of 200 frames keeps a stalled chain from hanging
        // the test; the caller's checks then fail instead.
        for (int frame = 0; frame < 200 && !manager->IsInited() && !manager->HasLoadFailed(); ++frame) {
            app.StepFrames(1);
            // A frame in which no bundle finished repeats the last value, so callers must expect
            // duplicates.
            seen.push_back(manager->LoadedProgress());
        }
        return seen;
    }

    std::vector<std::string> RoomPackages() const {
        std::vector<std::string> names;
        for (Package* package : Package::Packages()) names.push_back(package->name());
        return names;
    }

    // Declared first and so destroyed last, after the other members.
    support::HeadlessApp app;
    std::filesystem::path folder;
    std::filesystem::path previousRoot;
    // Not owned here: the component belongs to its game object, and NewManager replaces the
    // pointer.
    AssetBundleManager* manager = nullptr;
};

}  // namespace

TEST_F(AssetBundleManagerTest, FillsTheResourceSlotAndLoadsTheChainInOrder) {
    // Creating the component is enough to register it; Load has not been called yet.
    EXPECT_EQ(engine::framework::ComponentRegistry::GetComponent<engine::framework::ResourceComponent>(), manager);
    EXPECT_EQ(manager->LoadedProgress(), 0.0f);
    const std::vector<float> seen = LoadAll();
    ASSERT_TRUE(manager->IsInited());
    EXPECT_FALSE(manager->HasLoadFailed());
    EXPECT_EQ(manager->LoadedProgress(), 1.0f);
    // Progress climbs from 0 by one bundle at a time, k / 25, never skipping one.
    std::vector<float> distinct{0.0f};
    // Drops repeats. If two bundles finished within one frame, a step would be missing and the
    // size check below would fail.
    for (float value : seen)
        if (distinct.empty() || distinct.back() != value) distinct.push_back(value);
    // 25 bundles give 26 values, from 0 / 25 to 25 / 25.
    ASSERT_EQ(distinct.size(), 26u);
    for (int k = 0; k <= 25; ++k) EXPECT_FLOAT_EQ(distinct[k], k / 25.0f);
    EXPECT_EQ(manager->allBundleDic().begin()->first, "gameui");
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
}

// A missing file and an unreadable one end differently: the first leaves no entry and fails the
// load, the second leaves an empty entry and the load still completes. In both cases the chain
// goes on to the later bundles.
TEST_F(AssetBundleManagerTest, BrokenBundlesAreReportedAndTheRestLoads) {
    struct Case {
        const char* label;
        // Takes the fixture by reference to change files in its folder, which works because the
        // fixture's members are public.
        std::function<void(AssetBundleManagerTest&)> damage;
        std::size_t loaded;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"missing", [](auto& t) { std::filesystem::remove(t.folder / "placegroup7"); }, 24,
         "StreamingAssetRequest load error[placegroup7],error is :no such file"},
        {"truncated", [](auto& t) { std::filesystem::resize_file(t.folder / "placegroup7", 40); }, 25,
         "Asset bundle placegroup7 cannot be read"},
        {"not inverted",
         [](auto& t) {
             engine::core::AssetBundleWriter room;
             EXPECT_FALSE(room.Add("x.txt", Bytes("x")));
             // The plain form lacks the inversion that the manager expects, so a well-formed
             // archive is still refused as "not a bundle".
             t.Write("placegroup7", room.WritePlain());
         },
         25, "Asset bundle placegroup7 cannot be read: not a bundle"},
        {"shorter than the prefix", [](auto& t) { t.Write("placegroup7", {0xff, 0x00, 0x12}); }, 25,
         "Asset bundle placegroup7 cannot be read"},
    };
    for (const Case& c : cases) {
        // Repairs the damage of the previous case, so exactly one bundle is broken each time.
        WriteAll();
        c.damage(*this);
        // A new manager starts without the entries and the failure state of the last case.
        NewManager();
        LoadAll();
        EXPECT_EQ(manager->allBundleDic().size(), c.loaded) << c.label;
        EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, c.message)) << c.label;
        // These bundles come after the broken one, so finding them filled shows that the chain did
        // not stop there.
        for (int i = 8; i <= 24; ++i) {
            auto found = manager->allBundleDic().find("placegroup" + std::to_string(i));
            ASSERT_NE(found, manager->allBundleDic().end()) << c.label << " " << i;
            EXPECT_TRUE(found->second) << c.label << " " << i;
        }
        if (c.loaded < 25) {
            EXPECT_TRUE(manager->HasLoadFailed()) << c.label;
            EXPECT_FALSE(manager->IsInited()) << c.label;
        } else {
            // An unreadable bundle is an empty entry: it counts, serves nothing, and its package is skipped.
            EXPECT_TRUE(manager->IsInited()) << c.label;
            EXPECT_FALSE(manager->allBundleDic().at("placegroup7")) << c.label;
            EXPECT_FALSE(manager->LoadGameRes<engine::core::TextAsset>("placegroup7", "x")) << c.label;
            manager->SyncHomeAssets({7, 8});
            EXPECT_EQ(manager->addedIds, std::vector<int>{8}) << c.label;
            EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "could not be read; no package PlaceGroup7Package"))
                << c.label;
        }
        // Replacing the manager does not reset the toolkit, so packages added in this case are
        // removed here.
        Package::RemoveAllPackages();
    }
}

TEST_F(AssetBundleManagerTest, LoadResourceCachesFoundAssetsOnly) {
    LoadAll();
    ASSERT_TRUE(manager->IsInited());
    // The asset is asked for without its extension: "greeting" finds greeting.txt. The cache key
    // joins bundle and name as gameui/greeting.
    auto text = manager->LoadResource<engine::core::TextAsset>("gameui", "greeting");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "hello");
    EXPECT_EQ(manager->LoadResource<engine::core::TextAsset>("gameui", "greeting"), text) << "served from the cache";
    EXPECT_TRUE(manager->ht.Contains("gameui/greeting"));
    // The cached text must not be handed out as a sprite, even though the key is the same.
    EXPECT_FALSE(manager->LoadResource<engine::render::Sprite>("gameui", "greeting")) << "another type";

    app.Logs().Clear();
    // Two identical misses must log two errors; a cached miss would log one.
    EXPECT_FALSE(manager->LoadResource<engine::audio::AudioClip>("sounds", "x"));
    EXPECT_FALSE(manager->LoadResource<engine::audio::AudioClip>("sounds", "x"));
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 2) << "a miss is not cached: it logs again";
    EXPECT_TRUE(app.Logs().Contains("Resource not found sounds/x"));
    EXPECT_FALSE(manager->ht.Contains("sounds/x"));

    // The last argument asks for a copy, so the result differs from the object held in the cache.
    auto sprite = manager->LoadResource<engine::render::Sprite>("gameui", "icons/square", true);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Size().x, 64);
    EXPECT_NE(sprite, manager->ht.Get<engine::render::Sprite>("gameui/icons/square")) << "a copy";
    EXPECT_FALSE(manager->LoadGameRes<engine::core::TextAsset>("nobundle", "greeting"));
}

TEST_F(AssetBundleManagerTest, SyncHomeAssetsKeepsAddedOrderAndRemovesTheRest) {
    LoadAll();
    ASSERT_TRUE(manager->IsInited());
    // Ids are added in the order given and not sorted, and the toolkit lists the packages in the
    // same order.
    manager->SyncHomeAssets({3, 1});
    EXPECT_EQ(manager->addedIds, (std::vector<int>{3, 1}));
    EXPECT_EQ(RoomPackages(), (std::vector<std::string>{"PlaceGroup3Package", "PlaceGroup1Package"}));
    manager->SyncHomeAssets({3, 1});
    EXPECT_EQ(manager->addedIds, (std::vector<int>{3, 1})) << "the same ids change nothing";
    // The list is the full wanted set: 1 stays, and 3 is removed because it is not named.
    manager->SyncHomeAssets({1});
    EXPECT_EQ(manager->addedIds, std::vector<int>{1});
    EXPECT_EQ(RoomPackages(), std::vector<std::string>{"PlaceGroup1Package"});
    manager->SyncHomeAssets({});
    EXPECT_TRUE(manager->addedIds.empty());
    EXPECT_TRUE(RoomPackages().empty());

    app.Logs().Clear();
    // Bundles exist for 1 to 24, so 30 logs an error and is left out of addedIds, while 2 is still
    // added.
    manager->SyncHomeAssets({30, 2});
    EXPECT_EQ(manager->addedIds, std::vector<int>{2}) << "an id without a bundle is skipped, the rest runs";
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "No asset bundle placegroup30"));
    // Taken out of the toolkit without the manager knowing. Its next sync still tries to remove
    // the package and reports that it is gone.
    Package::RemovePackage("PlaceGroup2Package");
    manager->SyncHomeAssets({});
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "PlaceGroup2Package is no longer in the toolkit"));
}

TEST_F(AssetBundleManagerTest, RemovedRoomsFreeTheirPictures) {
    LoadAll();
    ASSERT_TRUE(manager->IsInited());
    std::vector<int> all;
    for (int i = 1; i <= 24; ++i) all.push_back(i);
    manager->SyncHomeAssets(all);
    // Weak pointers watch the pictures without keeping them alive, so they expire as soon as the
    // packages let go.
    std::vector<std::weak_ptr<engine::render::Texture>> pictures;
    // Asking for each item's texture makes sure that there is a picture to free; every package has
    // one item, giving 24.
    for (Package* package : Package::Packages())
        for (const auto& item : package->Description().items) pictures.push_back(package->TextureOf(item));
    ASSERT_EQ(pictures.size(), 24u);
    // The pictures are still held here, so a later expiry comes from removing the packages.
    for (const auto& picture : pictures) EXPECT_FALSE(picture.expired());
    // Keeps room 5 and removes the other 23, whose pictures must go with them.
    manager->SyncHomeAssets({5});
    int held = 0;
    for (const auto& picture : pictures) held += picture.expired() ? 0 : 1;
    EXPECT_EQ(held, 1) << "only the shown room's picture stays decoded";
}
