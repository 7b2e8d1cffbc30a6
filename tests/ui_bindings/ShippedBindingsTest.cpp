/*
 * Checks generated UI bindings against the packages that ship with the build. The test loads one
 * package by path and the others from asset bundles, runs each package's binder, then creates
 * every class listed in a JSON table through the registry. Each created component is compared with
 * its table entry: controllers, transitions and children are looked up by index and must have the
 * listed name, and children the listed type. Packages have to be added and bound before any class
 * is created.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/BundlePackageSource.h"
#include "engine/core/AssetBundle.h"
#include "engine/core/Resources.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Graph.h"
#include "engine/toolkit/Group.h"
#include "engine/toolkit/Image.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/List.h"
#include "engine/toolkit/Loader.h"
#include "engine/toolkit/MovieClip.h"
#include "engine/toolkit/ProgressBar.h"
#include "engine/toolkit/TextField.h"
#include "engine/toolkit/Transition.h"
#include "tests/support/BuildFolders.h"
#include "tests/ui_bindings/BindingsTest.h"
#include "ui_bindings/BindingRegistry.h"

namespace {

namespace fs = std::filesystem;
using bindings_test::BindingsTest;
using bindings_test::Fixtures;
using bindings_test::ReadJson;
using engine::toolkit::Component;
using engine::toolkit::Element;

// Each name is used twice: it must appear among the registry's packages, and it forms the binder's
// name.
const std::vector<std::string> boundPackages{"LoadingPackage", "GamePackage", "PlaceGroup1Package",
                                             "PlaceGroup2Package", "PlaceGroup3Package"};

// The pointer form of dynamic_cast gives null on a mismatch instead of throwing. Types derived
// from T pass too, so this asks for a kind and not for an exact class.
template <class T>
bool Is(const Element& element) {
    return dynamic_cast<const T*>(&element) != nullptr;
}

// The keys are the "kind" strings of the JSON table. The test looks them up with at(), so a kind
// missing here throws and fails the test instead of passing unchecked.
const std::map<std::string, std::function<bool(const Element&)>>& KindTests() {
    namespace tk = engine::toolkit;
    static const std::map<std::string, std::function<bool(const Element&)>> tests{
        {"image", Is<tk::Image>},         {"text field", Is<tk::TextField>}, {"loader", Is<tk::Loader>},
        {"graph", Is<tk::Graph>},         {"list", Is<tk::List>},            {"group", Is<tk::Group>},
        {"movie clip", Is<tk::MovieClip>}, {"button", Is<tk::Button>},       {"progress bar", Is<tk::ProgressBar>},
        {"label", Is<tk::Label>},
    };
    return tests;
}

class ShippedBindings : public BindingsTest {
protected:

    // A packed bundle of the build, as the asset-bundle manager would hold it.
    bool AddBundle(const std::string& name) {
        const std::string bytes = bindings_test::ReadText(support::StreamingAssetsFolder() / name);
        std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
        // Changes the bytes in place, so it has to run before Parse takes them over.
        engine::core::AssetBundle::InvertPrefix(data);
        std::shared_ptr<const engine::core::AssetBundle> bundle = engine::core::AssetBundle::Parse(std::move(data), name);
        // A bundle that does not parse ends here with false, which the caller's ASSERT_TRUE turns
        // into a failed test.
        if (!bundle) return false;
        bundles.push_back(bundle);
        return engine::toolkit::Package::AddPackage(std::make_shared<GameMain::BundlePackageSource>(bundle)) != nullptr;
    }

    // Holds a reference to each parsed bundle until the test object is destroyed.
    std::vector<std::shared_ptr<const engine::core::AssetBundle>> bundles;
};

// Every class of the tables, built from its shipped package once all five are added and bound: the hook
// ran to its end, and each bound element stands at its index with its name and kind.
TEST_F(ShippedBindings, EveryClassBuildsWithEveryFieldOfItsKind) {
    // Checked before anything is loaded, so a package without generated bindings stops the test
    // with its own message and not with a later failed lookup.
    const auto generated = UIBindings::BindingRegistry::Packages();
    for (const std::string& package : boundPackages)
        ASSERT_NE(std::find(generated.begin(), generated.end(), package), generated.end())
            << package << " was not generated: its description does not ship yet";

    engine::core::Resources::SetRoot(fs::path(VELLOMAR_SOURCE_ASSETS) / "Resources");
    ASSERT_NE(engine::toolkit::Package::AddPackage("UIPackage/LoadingPackage"), nullptr);
    ASSERT_TRUE(AddBundle("gameui"));
    // Adds placegroup1, placegroup2 and placegroup3.
    for (int room = 1; room <= 3; ++room) ASSERT_TRUE(AddBundle("placegroup" + std::to_string(room)));
    for (const std::string& package : boundPackages) {
        // For LoadingPackage the lookup is "LoadingPackage.LoadingPackageBinder". The result
        // points to a callable, or is null when nothing is registered under that name.
        const auto* binder = UIBindings::BindingRegistry::FindBinder(package + "." + package + "Binder");
        ASSERT_NE(binder, nullptr) << package;
        (*binder)();
    }

    const auto tables = ReadJson(Fixtures() / "ComponentTables.json");
    for (const auto& entry : tables.at("classes")) {
        const std::string package = entry.at("package");
        const std::string name = package + "." + entry.at("class").get<std::string>();
        SCOPED_TRACE(name);
        // Binder and class names share one form, package then dot then class, and the class is
        // found by that full name.
        const auto* bound = UIBindings::BindingRegistry::FindClass(name);
        ASSERT_NE(bound, nullptr);
        std::unique_ptr<Element> made;
        ASSERT_NO_THROW(made = bound->create());
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(bound->isInstance(*made));
        // The reference form throws if the created object is not a Component, which also fails the
        // test.
        const auto& component = dynamic_cast<const Component&>(*made);

        // Counts separately for each group, starting from zero. Fields listed as controller,
        // child, child get indices 0, 0 and 1, so within a group the table must list fields in the
        // order the component holds them.
        std::map<std::string, int> next;
        for (const auto& field : entry.at("fields")) {
            const std::string group = field.at("group");
            const std::string element = field.at("element");
            const int index = next[group]++;
            SCOPED_TRACE(group + " " + std::to_string(index) + " " + element);
            if (group == "controller") {
                // An ASSERT and not an EXPECT, because it has to stop the test before the next
                // line reads past the end.
                ASSERT_LT(index, component.numControllers());
                EXPECT_EQ(component.GetControllerAt(index).name(), element);
            } else if (group == "transition") {
                ASSERT_LT(index, component.numTransitions());
                EXPECT_EQ(component.GetTransitionAt(index).name(), element);
            } else {
                // Any group other than controller or transition is looked up among the children.
                ASSERT_LT(index, component.numChildren());
                const Element& child = component.GetChildAt(index);
                EXPECT_EQ(child.name(), element);
                // A field with a class is a bound component of the same package and is checked by
                // the registry; the rest are checked by built-in kind.
                if (field.contains("class")) {
                    const auto* part = UIBindings::BindingRegistry::FindClass(package + "." +
                                                                              field.at("class").get<std::string>());
                    ASSERT_NE(part, nullptr);
                    EXPECT_TRUE(part->isInstance(child)) << child.TypeName();
                } else {
                    EXPECT_TRUE(KindTests().at(field.at("kind"))(child)) << child.TypeName();
                }
            }
        }
    }
}

}  // namespace
