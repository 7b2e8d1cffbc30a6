/*
 * Checks the object pools, the singletons and the cached component lookups through their public
 * calls. The pool tests take items, give them back and compare counts, callbacks and pointers,
 * which shows that free items form a stack and that a refused release changes nothing but the log.
 * The tests with scene objects each build their own HeadlessApp first, because the objects they
 * create live in it. Objects passed to Destroy need one frame step before the tests treat them as
 * gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ComponentPool.h"
#include "app/ObjectPool.h"
#include "app/Singleton.h"
#include "app/SingletonBehaviour.h"
#include "app/SingletonManager.h"
#include "app/OptimizedBehaviour.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scenes.h"
#include "engine/framework/IReference.h"
#include "engine/ugui/Canvas.h"
#include "engine/ugui/Image.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::core::GameObject;
using engine::core::LogLevel;
using engine::core::Ref;

// Text that Release must log for both pool kinds when it refuses an item. The tests compare
// against this one copy, so a change of wording in the pools has to be made here as well.
constexpr const char* notInActiveList = "Internal error. Trying to destroy object that is not in m_ActiveList.";

struct Item {
    int value = 0;
};

// Notes, when cleared, how many free items its pool holds at that moment.
struct Reusable : engine::framework::IReference {
    void Clear() override {
        ++clears;
        // Without a pool the value is -1, which can't be mistaken for a real count of zero free
        // items.
        freeWhenCleared = pool ? pool->CountInactive() : -1;
        value = 0;
    }
    // Set by the test after Get, since the pool creates the item itself and knows nothing of this
    // field.
    const ObjectPool<Reusable>* pool = nullptr;
    int clears = 0;
    int freeWhenCleared = -1;
    int value = 0;
};

// After Release(a) and Release(b) the free items are a, b with b on top, so the next two calls
// give b and then a. CountAll counts the items ever made, so it stays at 2 while they go in and
// out.
TEST(ObjectPool, CreatesWhenEmptyAndHandsOutTheLastGivenBackFirst) {
    ObjectPool<Item> pool;
    Item* a = pool.Get();
    EXPECT_EQ(pool.CountAll(), 1);
    Item* b = pool.Get();
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.CountAll(), 2);
    pool.Release(a);
    pool.Release(b);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.CountAll(), 2);
}

// Five items are made and two come back, so the counts must satisfy 5 = 3 active + 2 inactive.
TEST(ObjectPool, Counts) {
    ObjectPool<Item> pool;
    std::vector<Item*> taken;
    for (int i = 0; i < 5; ++i) taken.push_back(pool.Get());
    pool.Release(taken[1]);
    pool.Release(taken[3]);
    EXPECT_EQ(pool.CountAll(), 5);
    EXPECT_EQ(pool.CountActive(), 3);
    EXPECT_EQ(pool.CountInactive(), 2);
}

// The release callback records the order in which items come back. As c is returned last, it lies
// on top of the free items and the next Get hands it out.
TEST(ObjectPool, ReleaseAllGivesBackInTakingOrder) {
    std::vector<Item*> released;
    // The empty first argument leaves out the callback for Get; the second one runs on release.
    ObjectPool<Item> pool({}, [&released](Item& item) { released.push_back(&item); });
    Item* a = pool.Get();
    Item* b = pool.Get();
    Item* c = pool.Get();
    pool.ReleaseAll();
    EXPECT_EQ(released, (std::vector<Item*>{a, b, c}));
    EXPECT_EQ(pool.CountActive(), 0);
    EXPECT_EQ(pool.Get(), c);
}

// The Get callback runs for a newly made item as well as for a reused one: the first Get writes 1
// into the value and the second writes 2 into the same item.
TEST(ObjectPool, CallbacksRunOnEveryGetAndRelease) {
    int gets = 0, releases = 0;
    ObjectPool<Item> pool([&gets](Item& item) { item.value = ++gets; }, [&releases](Item&) { ++releases; });
    Item* a = pool.Get();
    pool.Release(a);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(a->value, 2);
    EXPECT_EQ(releases, 1);
}

// A count of 1 inside Clear proves that the item is already among the free ones when it is
// cleared. With the opposite order it would have seen 0.
TEST(ObjectPool, AReferenceItemIsClearedAfterItIsPushed) {
    ObjectPool<Reusable> pool;
    Reusable* item = pool.Get();
    item->pool = &pool;
    item->value = 9;
    pool.Release(item);
    EXPECT_EQ(item->clears, 1);
    EXPECT_EQ(item->freeWhenCleared, 1);
    EXPECT_EQ(item->value, 0);
}

// The second Release must be refused before Clear runs, so the clear count stays at 1. If the item
// were pushed twice, the free items would hold the same pointer twice and the two later calls to
// Get would share it.
TEST(ObjectPool, AnItemGivenBackTwiceIsLoggedAndPooledOnce) {
    engine::core::LogCapture logs;
    ObjectPool<Reusable> pool;
    Reusable* item = pool.Get();
    pool.Release(item);
    pool.Release(item);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, notInActiveList));
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
    EXPECT_EQ(item->clears, 1);
    EXPECT_EQ(pool.CountInactive(), 1);
    // Two owners never get the same item.
    Reusable* first = pool.Get();
    Reusable* second = pool.Get();
    EXPECT_NE(first, second);
}

// An item from the stack and a null pointer each cost one logged error, and neither reaches the
// free items. The closing Get therefore has to make an item of its own.
TEST(ObjectPool, AForeignItemIsRefused) {
    engine::core::LogCapture logs;
    ObjectPool<Item> pool;
    Item stranger;
    pool.Release(&stranger);
    pool.Release(nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Error), 2);
    EXPECT_EQ(pool.CountInactive(), 0);
    EXPECT_NE(pool.Get(), &stranger);
}

// --- components ---------------------------------------------------------------------------

class Tile : public engine::core::Behaviour, public engine::framework::IReference {
public:
    void Clear() override { ++clears; }
    int clears = 0;
};

// The application is declared before the pool, so it exists when the constructor creates scene
// objects and is destroyed only after the pool.
class ComponentPoolTest : public ::testing::Test {
protected:
    ComponentPoolTest() {
        container = &GameObject::Create("Container");
        // The factory counts its calls, which lets a test tell a reused component from a new one.
        // Each tile gets its own object under the container, so switching one off leaves the
        // others as they are.
        pool.Init([this] {
            ++made;
            return &GameObject::Create("Tile", &container->transform()).AddComponent<Tile>();
        });
    }

    support::HeadlessApp app;
    GameObject* container = nullptr;
    ComponentPool<Tile> pool;
    int made = 0;
};

// The tile returned by the second Get is the same component, switched on again, and the factory
// count of 1 confirms that nothing new was made.
TEST_F(ComponentPoolTest, ObjectsAreSwitchedOnWhenTakenAndOffWhenGivenBack) {
    Ref<Tile> tile = pool.Get();
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->gameObject().activeSelf());
    pool.Release(tile);
    EXPECT_FALSE(tile->gameObject().activeSelf());
    EXPECT_EQ(tile->clears, 1);
    EXPECT_EQ(pool.Get(), tile);
    EXPECT_TRUE(tile->gameObject().activeSelf());
    EXPECT_EQ(made, 1);
}

// The flag affects only the active state: with true the object stays on, with false it is switched
// off, and both tiles still count as free.
TEST_F(ComponentPoolTest, IgnoreVisibleLeavesTheObjectOn) {
    Ref<Tile> a = pool.Get();
    Ref<Tile> b = pool.Get();
    pool.Release(a, true);
    pool.Release(b, false);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(pool.CountInactive(), 2);
}

// Items go back in the order they were taken, so the last one taken ends on top and is the next to
// be handed out.
TEST_F(ComponentPoolTest, ReleaseAllSwitchesEveryObjectOff) {
    std::vector<Ref<Tile>> taken;
    for (int i = 0; i < 4; ++i) taken.push_back(pool.Get());
    pool.ReleaseAll();
    for (const auto& tile : taken) EXPECT_FALSE(tile->gameObject().activeSelf());
    EXPECT_EQ(pool.CountActive(), 0);
    EXPECT_EQ(pool.Get(), taken.back());
}

// The object is switched on by hand between the two releases. If the refused second release still
// switched objects off, the active state would show it, and a second Clear would raise the count
// to 2.
TEST_F(ComponentPoolTest, ARefusedReleaseLeavesTheObjectAlone) {
    Ref<Tile> tile = pool.Get();
    pool.Release(tile);
    tile->gameObject().SetActive(true);
    pool.Release(tile);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, notInActiveList));
    EXPECT_TRUE(tile->gameObject().activeSelf());
    EXPECT_EQ(tile->clears, 1);
}

// The free tile dies with its object while the pool still lists it. Get has to pass over that dead
// entry and call the factory again, which brings the count from 1 to 2.
TEST_F(ComponentPoolTest, AFreeItemDestroyedWithItsObjectIsNotHandedOut) {
    Ref<Tile> tile = pool.Get();
    pool.Release(tile);
    engine::core::Object::Destroy(tile->gameObject());
    // The frame step lets the requested destruction take effect before the pool is asked again.
    app.StepFrames(1);
    Ref<Tile> fresh = pool.Get();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(made, 2);
}

// With no factory there is nothing to make an item with, so the result is an empty reference, and
// the failed call must not be counted as an item.
TEST(ComponentPool, GetBeforeInitLogsAndGivesNothing) {
    support::HeadlessApp app;
    ComponentPool<Tile> pool;
    EXPECT_FALSE(pool.Get());
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "Get before Init"));
    EXPECT_EQ(pool.CountAll(), 0);
}

// --- singletons ---------------------------------------------------------------------------

struct Settings {
    int uses = 0;
};

// The use count is raised through the first reference and read back through a later call, so a
// second instance would show 0 instead of 1.
TEST(Singleton, OneInstanceMadeOnFirstUse) {
    Settings& first = Singleton<Settings>::Instance();
    ++first.uses;
    EXPECT_EQ(&Singleton<Settings>::Instance(), &first);
    EXPECT_EQ(Singleton<Settings>::Instance().uses, 1);
}

namespace game {
// Both classes sit in a namespace on purpose for the naming checks: the created object is called
// AudioHub, without the namespace in front.
class AudioHub : public SingletonBehaviour<AudioHub> {};
class Registry : public SingletonManager<Registry> {};
}  // namespace game

// Two calls to Instance must lead to one component in the scene, which the search over all objects
// confirms.
TEST(SingletonBehaviour, InstanceMakesAnObjectNamedAfterTheClass) {
    support::HeadlessApp app;
    game::AudioHub& hub = game::AudioHub::Instance();
    EXPECT_EQ(hub.gameObject().name(), "AudioHub");
    EXPECT_EQ(&game::AudioHub::Instance(), &hub);
    EXPECT_EQ(GameObject::FindObjectsOfType<game::AudioHub>().size(), 1u);
}

// The first component added becomes the instance, even though Instance was not called before. The
// second one is neither recorded nor destroyed, and its object stays active.
TEST(SingletonBehaviour, ASecondComponentIsNotRecorded) {
    support::HeadlessApp app;
    game::AudioHub& placed = GameObject::Create("Placed").AddComponent<game::AudioHub>();
    game::AudioHub& second = GameObject::Create("Other").AddComponent<game::AudioHub>();
    EXPECT_EQ(&game::AudioHub::Instance(), &placed);
    EXPECT_NE(&second, &placed);
    EXPECT_TRUE(second.gameObject().activeSelf());
}

// The recorded instance must not outlive its object. Once the reference has turned empty, the next
// call builds a new object rather than returning the old address.
TEST(SingletonBehaviour, AFreshInstanceOnceTheObjectIsGone) {
    support::HeadlessApp app;
    Ref<game::AudioHub> first = &game::AudioHub::Instance();
    engine::core::Object::Destroy(first->gameObject());
    app.StepFrames(1);
    ASSERT_FALSE(first);
    game::AudioHub& fresh = game::AudioHub::Instance();
    EXPECT_EQ(fresh.gameObject().name(), "AudioHub");
}

// The inner scope ends the first application before the second begins. The search finds 0 hubs at
// first, so nothing is carried over, and 1 after Instance, so the stale record was not returned
// either.
TEST(SingletonBehaviour, ANewApplicationGetsItsOwnInstance) {
    {
        support::HeadlessApp app;
        game::AudioHub::Instance();
    }
    support::HeadlessApp app;
    EXPECT_EQ(GameObject::FindObjectsOfType<game::AudioHub>().size(), 0u);
    game::AudioHub::Instance();
    EXPECT_EQ(GameObject::FindObjectsOfType<game::AudioHub>().size(), 1u);
}

// Adding the component is enough to trigger the move; Instance is called only at the end. The odd
// position and the scale of 2 are there so that a skipped reset would be visible. The root lies in
// the persistent scene.
TEST(SingletonManager, MovesUnderTheKeptGameControllerWithItsPlacementReset) {
    support::HeadlessApp app;
    GameObject& placed = GameObject::Create("Placed");
    placed.transform().SetLocalPosition({5, 6, 0});
    placed.transform().SetLocalScale({2, 2, 2});
    game::Registry& registry = placed.AddComponent<game::Registry>();

    GameObject* root = GameObject::FindWithTag("GameController");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "GameController");
    EXPECT_EQ(&root->scene(), engine::core::Scenes::PersistentScene());
    EXPECT_EQ(registry.transform().parent(), &root->transform());
    EXPECT_EQ(registry.transform().localPosition(), (engine::core::Vector3{0, 0, 0}));
    EXPECT_EQ(registry.transform().localScale(), engine::core::Vector3::One());
    EXPECT_EQ(&game::Registry::Instance(), &registry);
}

// The tag decides, not the name: an object called Root is accepted as parent, and the count of 1
// shows that no second controller was made beside it.
TEST(SingletonManager, UsesAnExistingGameController) {
    support::HeadlessApp app;
    GameObject& existing = GameObject::Create("Root");
    existing.SetTag("GameController");
    game::Registry& registry = game::Registry::Instance();
    EXPECT_EQ(registry.gameObject().name(), "Registry");
    EXPECT_EQ(registry.transform().parent(), &existing.transform());
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("GameController").size(), 1u);
}

// --- cached parts -------------------------------------------------------------------------

class Window : public OptimizedBehaviour {};

// A null result must not be remembered. All four parts are read while absent, and the three added
// afterwards must then be found; the last read repeats one of them once it has been found.
TEST(OptimizedBehaviour, AMissingPartIsLookedUpAgainOnEveryRead) {
    support::HeadlessApp app;
    GameObject& object = GameObject::Create("Window");
    Window& window = object.AddComponent<Window>();
    EXPECT_EQ(window.Image(), nullptr);
    EXPECT_EQ(window.Canvas(), nullptr);
    EXPECT_EQ(window.Animator(), nullptr);
    EXPECT_EQ(window.RectTransform(), nullptr);

    auto& image = object.AddComponent<engine::ugui::Image>();
    auto& canvas = object.AddComponent<engine::ugui::Canvas>();
    auto& animator = object.AddComponent<engine::anim::Animator>();
    EXPECT_EQ(window.Image(), &image);
    EXPECT_EQ(window.Canvas(), &canvas);
    EXPECT_EQ(window.Animator(), &animator);
    EXPECT_EQ(window.Image(), &image);
}

TEST(OptimizedBehaviour, ACachedPartThatWentIsLookedUpAgain) {
    support::HeadlessApp app;
    GameObject& object = GameObject::Create("Window");
    Window& window = object.AddComponent<Window>();
    engine::core::Transform& plain = window.Transform();
    EXPECT_EQ(&plain, &object.transform());

    // Swapping the transform for a rect transform destroys the cached one.
    auto& rect = object.AddComponent<engine::core::RectTransform>();
    // A pointer kept from the first read would now refer to a destroyed transform, so both
    // accessors have to arrive at the new one.
    EXPECT_EQ(&window.Transform(), &rect);
    EXPECT_EQ(window.RectTransform(), &rect);

    // Same rule for an optional part: after the immediate destruction the read gives null, and a
    // later animator is picked up without any reset call.
    auto& first = object.AddComponent<engine::anim::Animator>();
    EXPECT_EQ(window.Animator(), &first);
    engine::core::Object::DestroyImmediate(first);
    EXPECT_EQ(window.Animator(), nullptr);
    auto& second = object.AddComponent<engine::anim::Animator>();
    EXPECT_EQ(window.Animator(), &second);
}

}  // namespace
