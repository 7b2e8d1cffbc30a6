/*
 * Tests how framework components enter and leave the registry that the game looks them up in, and
 * how the base component sets the target frame rate. A component registers itself when it wakes,
 * holds the slot for its type until it is destroyed, and a second one of that type is refused.
 * Each test gets its own headless app and creates its objects there. The frame-rate tests also
 * build a scene, because components made by a scene builder wake only after the builder has
 * returned.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/framework/BaseComponent.h"
#include "engine/framework/ComponentRegistry.h"
#include "engine/framework/ConfigComponent.h"
#include "engine/framework/DataNodeComponent.h"
#include "engine/framework/DebuggerComponent.h"
#include "engine/framework/EntityComponent.h"
#include "engine/framework/EventComponent.h"
#include "engine/framework/FsmComponent.h"
#include "engine/framework/ObjectPoolComponent.h"
#include "engine/framework/ProcedureComponent.h"
#include "engine/framework/ResourceComponent.h"
#include "tests/support/HeadlessApp.h"

namespace engine::framework::test {
namespace {

using core::GameObject;
using core::LogLevel;

// Stands for the game's resource manager, which fills the framework's resource slot.
class GameResources : public ResourceComponent {};

class ComponentRegistryTest : public ::testing::Test {
public:
    // A new app for every test, so no component from an earlier test is expected in the registry.
    support::HeadlessApp app;
};

// Hides the component type behind two functions, so one parameterised test can run over unrelated
// types.
struct LookupCase {
    const char* name;
    std::function<void(GameObject&)> add;
    std::function<bool()> found;
};

// Both lambdas fix T when the row is made: one adds that component, the other looks it up by the
// same type.
template <class T>
LookupCase Case(const char* name) {
    return {name, [](GameObject& object) { object.AddComponent<T>(); },
            [] { return ComponentRegistry::GetComponent<T>() != nullptr; }};
}

class BuiltinLookupTest : public ComponentRegistryTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(BuiltinLookupTest, RegistersWhenItWakesAndIsFoundByType) {
    GameObject& object = GameObject::Create("Framework");
    // Adding a component to an active object would wake it at once. Switching the object off first
    // separates adding from waking, so the test can show that only waking registers.
    object.SetActive(false);
    GetParam().add(object);
    EXPECT_FALSE(GetParam().found()) << "registered before waking";
    object.SetActive(true);
    EXPECT_TRUE(GetParam().found());
}

INSTANTIATE_TEST_SUITE_P(Framework, BuiltinLookupTest,
                         ::testing::Values(Case<BaseComponent>("Base"), Case<ConfigComponent>("Config"),
                                           Case<DataNodeComponent>("DataNode"), Case<DebuggerComponent>("Debugger"),
                                           Case<EntityComponent>("Entity"), Case<EventComponent>("Event"),
                                           Case<FsmComponent>("Fsm"), Case<ObjectPoolComponent>("ObjectPool"),
                                           Case<ProcedureComponent>("Procedure"), Case<ResourceComponent>("Resource")),
                         [](const ::testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

// The newcomer is refused with an error that names its type and object, and the lookup keeps
// giving the first.
TEST_F(ComponentRegistryTest, ASecondOfARegisteredTypeIsRefusedAndTheFirstStays) {
    auto& first = GameObject::Create("First").AddComponent<EventComponent>();
    auto& second = GameObject::Create("Second").AddComponent<EventComponent>();
    EXPECT_EQ(ComponentRegistry::GetComponent<EventComponent>(), &first);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "a second engine::framework::EventComponent (on 'Second')"));
    // The refused component goes through its own destruction without ever having held the slot, so
    // its cleanup must check who does.
    core::Object::DestroyImmediate(second);
    EXPECT_EQ(ComponentRegistry::GetComponent<EventComponent>(), &first)
        << "the refused one must not unregister the first";
}

TEST_F(ComponentRegistryTest, ADestroyedComponentIsGoneAndANewOneTakesItsPlace) {
    GameObject& old = GameObject::Create("Old");
    old.AddComponent<ConfigComponent>();
    core::Object::DestroyImmediate(old);
    EXPECT_EQ(ComponentRegistry::GetComponent<ConfigComponent>(), nullptr);
    auto& fresh = GameObject::Create("Fresh").AddComponent<ConfigComponent>();
    EXPECT_EQ(ComponentRegistry::GetComponent<ConfigComponent>(), &fresh);
    // Taking over a slot after its owner has gone is normal use, so unlike the case above it logs
    // no error.
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
}

// A subclass fills the slot of its base, and both lookups give the same object, so framework code
// can ask for the base type without knowing the game's class.
TEST_F(ComponentRegistryTest, ASlotIsFilledByTheGamesSubclass) {
    auto& resources = GameObject::Create("Resources").AddComponent<GameResources>();
    EXPECT_EQ(ComponentRegistry::GetComponent<ResourceComponent>(), &resources);
    EXPECT_EQ(ComponentRegistry::GetComponent<GameResources>(), &resources);
}

TEST_F(ComponentRegistryTest, AComponentOfAnotherApplicationDoesNotLinger) {
    // A registry entry must not outlive its object when the program (here: the test app) ends.
    {
        // The inner app ends with the block while the fixture's app lives on. The lookup after it
        // must give null, not a pointer to a destroyed component.
        support::HeadlessApp other;
        GameObject::Create("Other").AddComponent<EntityComponent>();
    }
    EXPECT_EQ(ComponentRegistry::GetComponent<EntityComponent>(), nullptr);
}

struct FrameRateCase {
    const char* name;
    // 0: the scene leaves the base component's rate alone.
    int sceneRate;
    // The rate after waking: 30 when the scene sets nothing, otherwise the scene's own value.
    int expected;
};

class BaseFrameRateTest : public ComponentRegistryTest, public ::testing::WithParamInterface<FrameRateCase> {};

TEST_P(BaseFrameRateTest, TheBaseSetsTheTargetFrameRateWhenItWakes) {
    // A value that neither case expects. Reading 45 means the base has not acted yet, so the check
    // inside the builder cannot pass by coincidence.
    core::Time::SetTargetFrameRate(45);
    const int sceneRate = GetParam().sceneRate;
    // The case name keeps the two registered scenes apart.
    const std::string sceneName = std::string("BaseFrameRate.") + GetParam().name;
    // The rate is captured by value because the builder does not run here but later, inside
    // LoadStartup.
    core::Scenes::Register(sceneName, [sceneRate](core::Scene&) {
        auto& base = GameObject::Create("Framework").AddComponent<BaseComponent>();
        // Called before the component wakes, so the rate is only kept for now and takes effect on
        // waking.
        if (sceneRate > 0) base.SetFrameRate(sceneRate);
        // Nothing wakes while the builder runs.
        EXPECT_EQ(core::Time::targetFrameRate(), 45);
    });
    ASSERT_NE(core::Scenes::LoadStartup(sceneName), nullptr);
    EXPECT_EQ(core::Time::targetFrameRate(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Framework, BaseFrameRateTest,
                         ::testing::Values(FrameRateCase{"Default", 0, 30}, FrameRateCase{"SetByScene", 60, 60}),
                         [](const ::testing::TestParamInfo<FrameRateCase>& info) { return info.param.name; });

// Here the object is active, so the component is awake as soon as it is added. A rate set from
// then on must reach Time directly, with no frame in between.
TEST_F(ComponentRegistryTest, AFrameRateSetAfterWakingAppliesAtOnce) {
    auto& base = GameObject::Create("Framework").AddComponent<BaseComponent>();
    base.SetFrameRate(20);
    EXPECT_EQ(core::Time::targetFrameRate(), 20);
}

}  // namespace
}  // namespace engine::framework::test
