/*
 * Checks a registry that maps dotted names to values, here factories and plain functions.
 * Registration objects at namespace scope fill the global registries before the tests run, and the
 * tests look the names up with Find, which gives a pointer to the stored value or null. The
 * duplicate test works on a local registry, so its names never enter a global one.
 */
#include "engine/core/NamedRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace {

using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::core::NamedRegistry;

struct Shape {
    // Needed because the factories hand out unique_ptr<Shape>, which deletes a Square through its
    // base.
    virtual ~Shape() = default;
    virtual std::string Name() const = 0;
};

struct Square : Shape {
    std::string Name() const override { return "square"; }
};

using ShapeFactories = NamedRegistry<std::function<std::unique_ptr<Shape>()>, struct ShapeFactoriesTag>;
using Operations = NamedRegistry<std::function<int(int)>, struct OperationsTag>;

// Registered at namespace scope, before main, as classes of the game register themselves.
const ShapeFactories::Registration registerSquare{"Shapes.Square", [] { return std::make_unique<Square>(); }};

int Twice(int value) { return value * 2; }
const Operations::Registration registerTwice{"Maths.Ops.Twice", Twice};

TEST(NamedRegistry, FindsWhatStaticRegistrationAdded) {
    const auto* factory = ShapeFactories::Global().Find("Shapes.Square");
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ((*factory)()->Name(), "square");

    const auto* twice = Operations::Global().Find("Maths.Ops.Twice");
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ((*twice)(21), 42);
}

TEST(NamedRegistry, MissingIsNone) {
    EXPECT_EQ(ShapeFactories::Global().Find("Shapes.Circle"), nullptr);
    EXPECT_EQ(ShapeFactories::Global().Find(""), nullptr);
    // Names are case-sensitive: only the capitalised spelling was registered.
    EXPECT_EQ(ShapeFactories::Global().Find("shapes.square"), nullptr);
    // Same value type, another tag: another registry.
    EXPECT_EQ(NamedRegistry<std::function<int(int)>>::Global().Find("Maths.Ops.Twice"), nullptr);
}

TEST(NamedRegistry, SecondRegistrationOfANameKeepsTheFirstAndLogs) {
    NamedRegistry<int> registry;
    EXPECT_TRUE(registry.Register("A.B", 1));
    // Starts after the first registration, so the error it holds comes from the second.
    LogCapture log;
    EXPECT_FALSE(registry.Register("A.B", 2));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"A.B\""));
    ASSERT_NE(registry.Find("A.B"), nullptr);
    EXPECT_EQ(*registry.Find("A.B"), 1);
}

}  // namespace
