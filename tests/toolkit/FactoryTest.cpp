/*
 * Builds components from a small JSON package and checks which C++ class an item becomes and in
 * what order the construction hooks run. The fixture adds the package first, because item
 * addresses are looked up in it; tests then register classes under those addresses and call
 * Package::CreateObject, which leads to ConstructFromDescription. The hooks bind by index, so the
 * order in the JSON and in the classes must agree. Most of them append to the shared list built;
 * two throw on purpose to show what a failed build leaves behind.
 */
#include "engine/toolkit/ObjectFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Image.h"
#include "engine/toolkit/ItemDescription.h"
#include "engine/toolkit/List.h"
#include "engine/toolkit/Loader.h"
#include "engine/toolkit/TextField.h"
#include "engine/toolkit/Transition.h"
#include "tests/toolkit/ToolkitTest.h"

namespace {

using engine::core::LogLevel;
using engine::core::Ref;
using engine::toolkit::Button;
using engine::toolkit::CastError;
using engine::toolkit::Component;
using engine::toolkit::Controller;
using engine::toolkit::Element;
using engine::toolkit::Image;
using engine::toolkit::IndexError;
using engine::toolkit::ItemDescription;
using engine::toolkit::List;
using engine::toolkit::Loader;
using engine::toolkit::ObjectFactory;
using engine::toolkit::Package;
using engine::toolkit::TextField;
using engine::toolkit::Transition;

// The order of children, controllers and transitions is a contract with the classes below: moving
// an entry of Card changes what its hook binds. Badge starts on page 1, "on", where its gear turns
// the label from "badge" into "lit". The src "Nowhere" matches no item and exercises the fallback.
const char* const Cards = R"({"name": "Cards", "id": "card0001", "items": [
  {"id": "b1", "name": "Badge", "type": "component", "width": 50, "height": 50,
   "controllers": [{"name": "state", "pages": ["off", "on"], "selected": 1}],
   "children": [{"name": "label", "kind": "text", "text": "badge",
     "gears": [{"type": "text", "controller": "state", "values": [{"page": "on", "value": "lit"}]}]}]},
  {"id": "k1", "name": "Knob", "type": "component", "extension": "button", "width": 40, "height": 40,
   "controllers": [{"name": "button", "pages": ["up", "down"]}],
   "children": [{"name": "title", "kind": "text", "text": "knob"}]},
  {"id": "c1", "name": "Card", "type": "component", "width": 300, "height": 300,
   "controllers": [{"name": "mode", "pages": ["a", "b"]}],
   "children": [
     {"name": "badge", "kind": "component", "src": "Badge"},
     {"name": "knob", "kind": "component", "src": "Knob", "title": "press"},
     {"name": "shelf", "kind": "list", "defaultItem": "Badge", "items": [{}, {}]},
     {"name": "frame", "kind": "loader", "url": "Badge", "width": 50, "height": 50},
     {"name": "lost", "kind": "component", "src": "Nowhere"}],
   "transitions": [{"name": "t0", "items": []}]}
]})";

// Hooks append in the order they run, so the contents show the construction order across nested
// objects.
std::vector<std::string> built;

// Bound like a generated class: fields by index, in the hook.
class UI_Badge : public Component {
public:
    Controller* m_state = nullptr;
    TextField* m_label = nullptr;

protected:
    void ConstructFromDescription(const ItemDescription& description) override {
        // The base hook runs before the binding, as in the other hooks here that build
        // successfully.
        Component::ConstructFromDescription(description);
        m_state = &GetControllerAt(0);
        m_label = &GetChildAt(0).As<TextField>();
        // Records the text as it is at this moment, which tells whether the controller's page was
        // already applied when the hook ran.
        built.push_back("Badge:" + m_label->text());
    }
};

// Binds nothing and leaves a different mark, so it can be told from UI_Badge when both are
// registered for the same item.
class UI_OtherBadge : public Component {
protected:
    void ConstructFromDescription(const ItemDescription& description) override {
        Component::ConstructFromDescription(description);
        built.push_back("OtherBadge");
    }
};

class UI_Knob : public Button {
public:
    Controller* m_button = nullptr;
    TextField* m_title = nullptr;

protected:
    void ConstructFromDescription(const ItemDescription& description) override {
        // Needed before the check below: it is the button's own part that finds the state
        // controller.
        Button::ConstructFromDescription(description);
        m_button = &GetControllerAt(0);
        m_title = &GetChildAt(0).As<TextField>();
        // The button's own set-up ran first.
        built.push_back(std::string("Knob:") + (stateController() == m_button ? "set up" : "not set up"));
    }
};

// Can only be built when Badge and Knob are registered as well, because the casts in its hook
// throw CastError on plain components.
class UI_Card : public Component {
public:
    Controller* m_mode = nullptr;
    UI_Badge* m_badge = nullptr;
    UI_Knob* m_knob = nullptr;
    List* m_shelf = nullptr;
    Loader* m_frame = nullptr;
    Component* m_lost = nullptr;
    Transition* m_t0 = nullptr;

protected:
    void ConstructFromDescription(const ItemDescription& description) override {
        Component::ConstructFromDescription(description);
        m_mode = &GetControllerAt(0);
        m_badge = &GetChildAt(0).As<UI_Badge>();
        m_knob = &GetChildAt(1).As<UI_Knob>();
        m_shelf = &GetChildAt(2).As<List>();
        m_frame = &GetChildAt(3).As<Loader>();
        // Slot 4 is the unresolved child. It binds as a plain Component, since the slot is filled
        // even when the src names nothing.
        m_lost = &GetChildAt(4).As<Component>();
        m_t0 = &GetTransitionAt(0);
        built.push_back("Card");
    }
};

// A handle that turns empty once its object is disposed, so it can be asked about an object whose
// construction failed and that nobody else can reach.
Ref<Element> lastBroken;

class UI_WrongCast : public Component {
protected:
    void ConstructFromDescription(const ItemDescription&) override {
        // Stored before the throwing line, otherwise the test would have no hold on the half-built
        // object.
        lastBroken = this;
        // Child 0 of Badge is a text field, so this throws CastError.
        GetChildAt(0).As<Image>();
    }
};

class UI_WrongIndex : public Component {
protected:
    void ConstructFromDescription(const ItemDescription&) override {
        lastBroken = this;
        // Badge has a single child, so this throws IndexError.
        GetChildAt(3);
    }
};

class FactoryTest : public toolkit_test::ToolkitTest {
protected:
    FactoryTest() {
        // Cleared before the package is added, so the log holds nothing but what the current test
        // builds.
        built.clear();
        package = AddJson(Cards);
    }

    // Turns an item name into its address. The package must have been added, as an unknown package
    // gives an empty string.
    std::string Address(const char* item) const { return Package::ItemAddress("Cards", item); }

    // Runs after the package was added, so a registration has to reach items that are already
    // loaded.
    void RegisterAll() {
        ObjectFactory::Register<UI_Badge>(Address("Badge"));
        ObjectFactory::Register<UI_Knob>(Address("Knob"));
        ObjectFactory::Register<UI_Card>(Address("Card"));
    }

    Package* package = nullptr;
};

// The address is built from ids, not names: "card0001" and "b1" follow one another without a
// separator. Unknown names give an empty address, and creating from an unknown name or id gives
// null instead of throwing.
TEST_F(FactoryTest, AddressesJoinPackageIdAndItemId) {
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(Address("Badge"), "ui://card0001b1");
    EXPECT_EQ(Package::ItemAddress("Cards", "Nothing"), "");
    EXPECT_EQ(Package::ItemAddress("Nothing", "Badge"), "");
    EXPECT_EQ(Package::CreateObject("Cards", "Nothing"), nullptr);
    EXPECT_EQ(Package::CreateObject("ui://card0001zz"), nullptr);
}

// Covers the ways a Badge comes into being: as a direct child, as a list item, as loader content,
// through the list's pool and by address.
TEST_F(FactoryTest, TheRegisteredClassIsBuiltWhereverTheItemIs) {
    RegisterAll();
    auto object = Package::CreateObject("Cards", "Card");
    ASSERT_NE(object, nullptr);
    auto& card = object->As<UI_Card>();
    EXPECT_NE(card.m_badge, nullptr);
    for (int i = 0; i < card.m_shelf->numItems(); ++i) EXPECT_NO_THROW(card.m_shelf->GetChildAt(i).As<UI_Badge>());
    ASSERT_NE(card.m_frame->component(), nullptr);
    EXPECT_NO_THROW(card.m_frame->component()->As<UI_Badge>());
    // No address is given, so the list uses its default item, which is Badge.
    EXPECT_NO_THROW(card.m_shelf->AddItemFromPool()->As<UI_Badge>());
    EXPECT_NO_THROW(Package::CreateObject(Address("Badge"))->As<UI_Badge>());
    EXPECT_EQ(card.resourceUrl(), Address("Card"));
}

TEST_F(FactoryTest, HooksRunLastWithChildrenFirst) {
    RegisterAll();
    auto object = Package::CreateObject("Cards", "Card");
    ASSERT_NE(object, nullptr);
    // Default pages are applied before the hooks (the badge reads "lit"), the knob's set-up before its
    // hook, and every child (list items and loader content included) before the card.
    EXPECT_EQ(built,
              (std::vector<std::string>{"Badge:lit", "Knob:set up", "Badge:lit", "Badge:lit", "Badge:lit", "Card"}));
    auto& card = object->As<UI_Card>();
    // The title given in Card's child entry replaces the "knob" written in the item itself, both
    // in the button and in the text field bound by the hook.
    EXPECT_EQ(card.m_knob->title(), "press");
    EXPECT_EQ(card.m_knob->m_title->text(), "press");
    EXPECT_EQ(card.m_badge->m_state->selectedIndex(), 1);
}

// A second registration replaces the first without an error, and removing it does not bring the
// first one back: the item falls back to a plain Component.
TEST_F(FactoryTest, TheLastRegistrationWinsAlsoForPackagesAddedBefore) {
    RegisterAll();
    ObjectFactory::Register<UI_OtherBadge>(Address("Badge"));
    auto badge = Package::CreateObject("Cards", "Badge");
    EXPECT_NO_THROW(badge->As<UI_OtherBadge>());
    EXPECT_THROW(badge->As<UI_Badge>(), CastError);
    ObjectFactory::Unregister(Address("Badge"));
    EXPECT_FALSE(ObjectFactory::IsRegistered(Address("Badge")));
    auto plain = Package::CreateObject("Cards", "Badge");
    // Compares the exact type, because a cast to Component would also succeed for a derived class.
    EXPECT_EQ(typeid(*plain), typeid(Component));
}

// Relies on no class being registered for these addresses. Knob is still a Button, since its
// "extension" decides when there is no registration.
TEST_F(FactoryTest, WithoutRegistrationTheKindFollowsTheExtension) {
    auto card = Package::CreateObject("Cards", "Card");
    ASSERT_NE(card, nullptr);
    auto& component = card->As<Component>();
    EXPECT_NO_THROW(component.GetChildAt(1).As<Button>());
    // A generated class's cast fails on a plain build, naming the class it wanted.
    try {
        card->As<UI_Card>();
        FAIL() << "no cast error";
    } catch (const CastError& error) {
        EXPECT_NE(std::string(error.what()).find("UI_Card"), std::string::npos) << error.what();
    }
}

TEST_F(FactoryTest, AnUnresolvedSrcBuildsAnEmptyComponent) {
    auto card = Package::CreateObject("Cards", "Card");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "\"Nowhere\" names no component"));
    // The child keeps its place and name, so an unresolved src does not shift the indexes of its
    // siblings.
    Element& lost = card->As<Component>().GetChildAt(4);
    EXPECT_EQ(typeid(lost), typeid(Component));
    EXPECT_EQ(lost.name(), "lost");
}

TEST_F(FactoryTest, IndexErrorsNameTheIndex) {
    auto card = Package::CreateObject("Cards", "Card");
    auto& component = card->As<Component>();
    try {
        component.GetChildAt(9);
        FAIL() << "no index error";
    } catch (const IndexError& error) {
        EXPECT_NE(std::string(error.what()).find("child at index 9"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("it has 5"), std::string::npos) << error.what();
    }
    // Card has one controller and one transition, so 1 is just past the end and -1 lies before the
    // start.
    EXPECT_THROW(component.GetControllerAt(1), IndexError);
    EXPECT_THROW(component.GetTransitionAt(-1), IndexError);
}

// One way for a hook to fail. A plain function pointer carries the class to register, as a
// template argument cannot be a runtime parameter; the lambdas below convert to it because they
// capture nothing.
struct HookError {
    // Also becomes the suffix of the test name, so it has to be made of letters, digits or
    // underscores.
    const char* what;
    void (*registration)(const std::string& address);
    const char* message;
};

class HookErrors : public FactoryTest, public ::testing::WithParamInterface<HookError> {};

TEST_P(HookErrors, LeaveCreateObjectAndDisposeThePartlyBuiltObject) {
    // Only Badge is broken. Card stays a plain component, so the error has to travel out of a
    // nested build.
    GetParam().registration(Address("Badge"));
    lastBroken.Reset();
    try {
        Package::CreateObject("Cards", "Card");
        FAIL() << "nothing thrown";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
    EXPECT_FALSE(lastBroken);
}

INSTANTIATE_TEST_SUITE_P(
    Factory, HookErrors,
    ::testing::Values(HookError{"cast", [](const std::string& a) { ObjectFactory::Register<UI_WrongCast>(a); },
                                "engine::toolkit::Image"},
                      HookError{"index", [](const std::string& a) { ObjectFactory::Register<UI_WrongIndex>(a); },
                                "index 3"}),
    [](const ::testing::TestParamInfo<HookError>& info) { return std::string(info.param.what); });

}  // namespace
