/*
 * Builds objects from fixture packages through their binding classes and checks which fields get
 * bound, how a failed binding is reported, and what the registries find. The failure cases damage
 * a copy of the package description, build an item from it and compare the error raised; observing
 * subclasses record which fields were set when the half-built objects were disposed. The remaining
 * tests cover the order of adding packages and running binders, typed parts, and lookup by
 * qualified name. Typed results need both the package added and its binder run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/toolkit/CastError.h"
#include "engine/toolkit/Loader.h"
#include "tests/ui_bindings/BindingsTest.h"
#include "ui_bindings/BindError.h"
#include "ui_bindings/BindFixture.h"
#include "ui_bindings/BindRoom.h"
#include "ui_bindings/BindingRegistry.h"

namespace {

using bindings_test::BindingsTest;
using bindings_test::Fixtures;
using bindings_test::ReadJson;
using engine::toolkit::ObjectFactory;
using engine::toolkit::Package;
using nlohmann::ordered_json;
using UIBindings::BindError;
using UIBindings::FieldGroup;

// Which fields held a value when the toolkit disposed the object: the hook stopped after them.
std::map<std::string, std::vector<std::string>>& SetAtDisposal() {
    static std::map<std::string, std::vector<std::string>> seen;
    return seen;
}

template <class T>
void Note(const std::string& name, const std::vector<std::pair<std::string, bool>>& fields) {
    // Indexing creates the entry even if no field is bound, so an empty list means disposed with
    // nothing bound, while no entry means not disposed. A later disposal under the same name
    // replaces the record.
    auto& set = SetAtDisposal()[name];
    set.clear();
    for (const auto& [field, bound] : fields)
        if (bound) set.push_back(field);
}

// Takes the place of the registered toggle class to report its fields on disposal. They are listed
// in binding order, controllers, then children, then the transition, so a failure at one field
// leaves the leading part of this list.
class ObservedToggle : public BindFixture::UI_Toggle {
protected:
    void OnDispose() override {
        Note<ObservedToggle>("Toggle", {{"m_button", bool(m_button)},
                                        {"m_lock", bool(m_lock)},
                                        {"m_lock_2", bool(m_lock_2)},
                                        {"m_title", bool(m_title)},
                                        {"m_Title", bool(m_Title)},
                                        {"m_icon", bool(m_icon)},
                                        {"m_109_1", bool(m_109_1)},
                                        {"m_Shine", bool(m_Shine)}});
        // The base call comes last, so the fields are read as the binding hook left them.
        UI_Toggle::OnDispose();
    }
};

// Does the same for the outer item, but lists only some of its fields: m_meter and m_caption, for
// example, are left out and would not show up in a recorded list.
class ObservedPanel : public BindFixture::UI_Panel {
protected:
    void OnDispose() override {
        Note<ObservedPanel>("Panel", {{"m_page", bool(m_page)},
                                      {"m_n1", bool(m_n1)},
                                      {"m_badge", bool(m_badge)},
                                      {"m_toggle", bool(m_toggle)},
                                      {"m_list", bool(m_list)},
                                      {"m_Open", bool(m_Open)}});
        UI_Panel::OnDispose();
    }
};

// Returns a reference into the package, so an edit through it changes the description itself. An
// unknown name throws, which keeps a misspelt case from running on an unchanged package.
ordered_json& Item(ordered_json& package, const std::string& name) {
    for (auto& item : package["items"])
        if (item["name"] == name) return item;
    throw std::runtime_error("no item " + name);
}

// One way to damage the fixture package, with the error that must come out of building an item
// from it.
struct BindFailure {
    const char* what;
    std::function<void(ordered_json&)> change;
    const char* built;  // the item asked for
    // Address of the class whose hook fails. It can differ from the item asked for: the nested
    // case builds Panel and gets Toggle's address.
    std::string address;
    FieldGroup group;
    // Zero-based position within the group, not among all fields: m_109_1 is child 4, although it
    // is the seventh field in binding order.
    int index;
    // The kind the field needs, such as "image", or a class name such as "UI_Badge".
    std::string expected;
    // True when the element is absent, false when it is there but of another type.
    bool missing;
    std::map<std::string, std::vector<std::string>> setBefore;  // per observed item, the fields bound
};

class BindFailures : public BindingsTest, public ::testing::WithParamInterface<BindFailure> {};

TEST_P(BindFailures, StopTheHookAndDisposeTheObject) {
    const BindFailure& failure = GetParam();
    ordered_json package = ReadJson(Fixtures() / "BindFixture_desc.json");
    failure.change(package);
    ASSERT_NE(AddDescription(package), nullptr);
    BindFixture::BindFixtureBinder::BindAll();
    // Registered after BindAll so that the observing classes replace the binder's own for these
    // two addresses; in the other order nothing would be recorded.
    ObjectFactory::Register(std::string(BindFixture::UI_Toggle::URL), [] { return std::make_unique<ObservedToggle>(); });
    ObjectFactory::Register(std::string(BindFixture::UI_Panel::URL), [] { return std::make_unique<ObservedPanel>(); });
    SetAtDisposal().clear();

    try {
        Package::CreateObject("BindFixture", failure.built);
        ADD_FAILURE() << "built without an error";
    } catch (const BindError& error) {
        EXPECT_EQ(error.address(), failure.address);
        EXPECT_EQ(error.group(), failure.group);
        EXPECT_EQ(error.index(), failure.index);
        EXPECT_EQ(error.expected(), failure.expected);
        EXPECT_EQ(error.missing(), failure.missing);
        EXPECT_NE(std::string(error.what()).find(failure.address), std::string::npos) << error.what();
    }
    // The throw has disposed of the half-built objects by now. Comparing the whole map also fails
    // the case if an observed item was disposed that it does not list.
    EXPECT_EQ(SetAtDisposal(), failure.setBefore);
}

const std::string toggleUrl(BindFixture::UI_Toggle::URL);
const std::string panelUrl(BindFixture::UI_Panel::URL);
// Children are built before their parent binds: a part bound in full is disposed with its failing parent.
const std::vector<std::string> allToggleFields{"m_button", "m_lock",  "m_lock_2", "m_title",
                                               "m_Title",  "m_icon",  "m_109_1",  "m_Shine"};

// Each failing item's list stops just before the failing field. With child 4 gone, both
// controllers and children 0 to 3 are bound, so the list ends at m_icon; with controller 1 gone,
// only m_button is set. In the nested case the panel's list is empty, because its toggle throws
// before the panel binds anything.
INSTANTIATE_TEST_SUITE_P(
    Fixture, BindFailures,
    ::testing::Values(
        BindFailure{"a child short",
                    [](ordered_json& p) { Item(p, "Toggle")["children"].erase(4); },
                    "Toggle", toggleUrl, FieldGroup::Child, 4, "image", true,
                    {{"Toggle", {"m_button", "m_lock", "m_lock_2", "m_title", "m_Title", "m_icon"}}}},
        BindFailure{"a child of the wrong kind",
                    [](ordered_json& p) { Item(p, "Toggle")["children"][2]["kind"] = "loader"; },
                    "Toggle", toggleUrl, FieldGroup::Child, 2, "text field", false,
                    {{"Toggle", {"m_button", "m_lock", "m_lock_2", "m_title"}}}},
        BindFailure{"a controller short",
                    [](ordered_json& p) { Item(p, "Toggle")["controllers"].erase(1); },
                    "Toggle", toggleUrl, FieldGroup::Controller, 1, "controller", true,
                    {{"Toggle", {"m_button"}}}},
        BindFailure{"a transition short",
                    [](ordered_json& p) { Item(p, "Toggle")["transitions"] = ordered_json::array(); },
                    "Toggle", toggleUrl, FieldGroup::Transition, 0, "transition", true,
                    {{"Toggle", {"m_button", "m_lock", "m_lock_2", "m_title", "m_Title", "m_icon", "m_109_1"}}}},
        BindFailure{"an instance of another class",
                    [](ordered_json& p) { Item(p, "Panel")["children"][1]["src"] = "Caption"; },
                    "Panel", panelUrl, FieldGroup::Child, 1, "UI_Badge", false,
                    {{"Panel", {"m_page", "m_n1"}}, {"Toggle", allToggleFields}}},
        BindFailure{"a nested class failing inside its parent",
                    [](ordered_json& p) { Item(p, "Toggle")["children"].erase(4); },
                    "Panel", toggleUrl, FieldGroup::Child, 4, "image", true,
                    {{"Panel", {}}, {"Toggle", {"m_button", "m_lock", "m_lock_2", "m_title", "m_Title", "m_icon"}}}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "a child short" becomes
        // "a_child_short".
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

using BindingClasses = BindingsTest;

TEST_F(BindingClasses, CreateInstanceFollowsThePackageAndItsBinder) {
    EXPECT_EQ(BindFixture::UI_Panel::CreateInstance(), nullptr) << "package not added";

    ordered_json lacking = ReadJson(Fixtures() / "BindFixture_desc.json");
    auto& items = lacking["items"];
    for (auto it = items.begin(); it != items.end(); ++it)
        if ((*it)["name"] == "Empty") {
            // Erasing invalidates the iterator, so the loop must end right here.
            items.erase(it);
            break;
        }
    Item(lacking, "Panel")["children"].erase(10);
    ASSERT_NE(AddDescription(lacking), nullptr);
    EXPECT_EQ(BindFixture::UI_Empty::CreateInstance(), nullptr) << "item missing";
    // Without the binder the item is built as a plain object, which cannot be cast to UI_Badge.
    EXPECT_THROW(BindFixture::UI_Badge::CreateInstance(), engine::toolkit::CastError) << "binder not run";

    // Running the binder late is enough: the package added above serves without being added again.
    BindFixture::BindFixtureBinder::BindAll();
    auto badge = BindFixture::UI_Badge::CreateInstance();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->m_n0 && badge->m_title && badge->m_Pop);
}

TEST_F(BindingClasses, BindingTwiceRegistersAsOnce) {
    ASSERT_NE(AddFixture("BindFixture"), nullptr);
    BindFixture::BindFixtureBinder::BindAll();
    BindFixture::BindFixtureBinder::BindAll();
    for (const std::string_view url : {BindFixture::UI_Badge::URL, BindFixture::UI_Toggle::URL,
                                       BindFixture::UI_Empty::URL, BindFixture::UI_Meter::URL,
                                       BindFixture::UI_Caption::URL, BindFixture::UI_Panel::URL})
        EXPECT_TRUE(ObjectFactory::IsRegistered(url)) << url;
    EXPECT_NE(BindFixture::UI_Panel::CreateInstance(), nullptr);
}

TEST_F(BindingClasses, PartsListItemsAndLoaderContentComeTyped) {
    BindFixture::BindFixtureBinder::BindAll();  // before the package: registration holds for it too
    ASSERT_NE(AddFixture("BindFixture"), nullptr);
    const auto panel = BindFixture::UI_Panel::CreateInstance();
    ASSERT_NE(panel, nullptr);

    EXPECT_TRUE(panel->m_badge->m_n0);
    EXPECT_NE(panel->m_toggle->m_lock.Get(), nullptr);
    // A controller and a child are both named lock; the controller keeps m_lock and the child gets
    // the suffix. The names title and Title differ only in case and stay two fields.
    EXPECT_EQ(panel->m_toggle->m_lock_2->name(), "lock");
    EXPECT_EQ(panel->m_toggle->m_title->name(), "title");
    EXPECT_EQ(panel->m_toggle->m_Title->name(), "Title");
    EXPECT_EQ(panel->m_toggle->m_109_1->name(), "109_1");
    // The bound field and the toggle's state controller must be one and the same object.
    EXPECT_EQ(panel->m_toggle->m_button.Get(), panel->m_toggle->stateController());
    EXPECT_TRUE(panel->m_meter->m_bar);
    EXPECT_TRUE(panel->m_caption->m_title);
    EXPECT_TRUE(panel->m_empty);
    EXPECT_TRUE(panel->m_Open && panel->m_CloseTr);

    ASSERT_EQ(panel->m_list->numItems(), 2);
    EXPECT_NE(dynamic_cast<BindFixture::UI_Badge*>(&panel->m_list->GetChildAt(0)), nullptr) << "default item";
    EXPECT_NE(dynamic_cast<BindFixture::UI_Caption*>(&panel->m_list->GetChildAt(1)), nullptr) << "item by address";
    EXPECT_NE(dynamic_cast<BindFixture::UI_Badge*>(panel->m_holder->content()), nullptr) << "loader content";
}

TEST_F(BindingClasses, AnUnboundRoomIsPlainWithTypedChildrenByName) {
    ASSERT_NE(AddFixture("BindFixture"), nullptr);
    ASSERT_NE(AddFixture("BindRoom"), nullptr);
    // The room's own binder is held back, so the room comes out plain, while its children from
    // BindFixture are typed because that package's binder has run.
    BindFixture::BindFixtureBinder::BindAll();

    const auto room = Package::CreateObject("BindRoom", "Room");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(dynamic_cast<BindRoom::UI_Room*>(room.get()), nullptr);
    const auto& plain = dynamic_cast<engine::toolkit::Component&>(*room);
    EXPECT_NE(dynamic_cast<BindFixture::UI_Toggle*>(plain.GetChild("101")), nullptr);
    EXPECT_NE(dynamic_cast<BindFixture::UI_Caption*>(plain.GetChild("L101")), nullptr);

    BindRoom::BindRoomBinder::BindAll();
    const auto bound = BindRoom::UI_Room::CreateInstance();
    ASSERT_NE(bound, nullptr);
    // The toggle class belongs to the other package, and the caller casts the field to it.
    EXPECT_NE(bound->m_101.As<BindFixture::UI_Toggle>().Get(), nullptr);
    EXPECT_TRUE(bound->m_L101 && bound->m_operate && bound->m_n5 && bound->m_t0);
}

TEST_F(BindingClasses, RegistryFindsClassesAndBindersByQualifiedName) {
    ASSERT_NE(AddFixture("BindFixture"), nullptr);
    // The binder is found by name and run through the returned pointer; creating a typed panel
    // below depends on that call.
    const auto* binder = UIBindings::BindingRegistry::FindBinder("BindFixture.BindFixtureBinder");
    ASSERT_NE(binder, nullptr);
    (*binder)();
    const auto* panel = UIBindings::BindingRegistry::FindClass("BindFixture.UI_Panel");
    const auto* badge = UIBindings::BindingRegistry::FindClass("BindFixture.UI_Badge");
    ASSERT_TRUE(panel && badge);
    const auto made = panel->create();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(panel->isInstance(*made));
    EXPECT_FALSE(badge->isInstance(*made));
    EXPECT_EQ(UIBindings::BindingRegistry::FindClass("BindFixture.UI_Nothing"), nullptr);
    // A bare class name finds nothing, since the package is part of the key.
    EXPECT_EQ(UIBindings::BindingRegistry::FindClass("UI_Panel"), nullptr);
    EXPECT_EQ(UIBindings::BindingRegistry::FindBinder("BindRoom.Binder"), nullptr);
}

}  // namespace
