/*
 * Checks handles that refer to engine objects without keeping them alive and read as null once the
 * object is destroyed. The tests follow them through deferred and immediate destruction, the death
 * of a parent, conversion between component types and empty handles.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "CoreTest.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::core::test {
namespace {

// Two unrelated behaviours, so that a cast from one to the other has to fail.
class Marker : public Behaviour {};
class Other : public Behaviour {};

class RefTest : public CoreTest {};

TEST_F(RefTest, ReadsNullAfterTheEndOfFrameDestruction) {
    GameObject& object = Make("Doomed");
    Ref<GameObject> ref = object;
    Ref<Marker> component = object.AddComponent<Marker>();
    Object::Destroy(ref);
    // Destroy has only made a request; object and component live until the frame ends.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(component);
    app.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(component);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
    // Access through a dead handle throws instead of reaching freed memory.
    EXPECT_THROW(ref->name(), std::runtime_error);
}

TEST_F(RefTest, ChildrenDieWithTheirParent) {
    GameObject& parent = Make("Parent");
    Ref<GameObject> child = Make("Child", &parent);
    Object::DestroyImmediate(parent);
    EXPECT_FALSE(child);
}

TEST_F(RefTest, ConvertsComparesAndCasts) {
    GameObject& object = Make("Object");
    Marker& marker = object.AddComponent<Marker>();
    Ref<Marker> typed = marker;
    Ref<Behaviour> general = typed;
    Ref<Component> other = object.AddComponent<Other>();

    EXPECT_TRUE(general == typed);
    EXPECT_FALSE(general == other);
    EXPECT_TRUE(typed == &marker);
    EXPECT_EQ(general.As<Marker>().Get(), &marker);
    EXPECT_FALSE(general.As<Other>());
    EXPECT_FALSE(Ref<Marker>());
    EXPECT_TRUE(Ref<Marker>() == nullptr);
    // Empties this handle alone; the other one to the same component stays valid.
    typed.Reset();
    EXPECT_FALSE(typed);
    EXPECT_TRUE(general);
}

TEST_F(RefTest, DestroyOfNullOrOfSomethingElseIsHarmless) {
    Object::Destroy(nullptr);
    Object::Destroy(Ref<GameObject>());
    // Gives a wrongly queued request the chance to log an error before the count.
    app.Step();
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine::core::test
