/*
 * Checks how packages get registered, how objects are built from their descriptions, and what
 * survives when a package is removed or its assets are unloaded. Packages come from the fixture
 * folder through the resource root, or from named blobs held in memory. The cases then look at the
 * built objects, at Package's static lookups and at the log lines kept by the app. Package's list
 * of added packages is shared state: the count of two in the first case holds only if the list
 * starts empty, and Basics has to go in before Screens, which depends on it.
 */
#include "engine/toolkit/Package.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Group.h"
#include "engine/toolkit/Image.h"
#include "engine/toolkit/List.h"
#include "engine/toolkit/Loader.h"
#include "engine/toolkit/ProgressBar.h"
#include "engine/toolkit/Transition.h"
#include "tests/toolkit/ToolkitTest.h"

namespace {

using engine::core::LogLevel;
using engine::core::Vector2;
using engine::toolkit::Component;
using engine::toolkit::Element;
using engine::toolkit::Image;
using engine::toolkit::Package;

// Filled edge to edge with one pure colour, so reading a single pixel is enough to show that the
// blob was found and decoded.
const std::string RedSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#ff0000"/></svg>)";

class PackageTest : public toolkit_test::ToolkitTest {
protected:
    // Counts matching lines instead of asking whether one exists, because several cases need
    // exactly one warning, or none. Lines of other levels are ignored even when their text
    // matches.
    int Warnings(const std::string& fragment) {
        int count = 0;
        for (const auto& line : app.Logs().Lines())
            if (line.level == LogLevel::Warning && line.text.find(fragment) != std::string::npos) ++count;
        return count;
    }
};

TEST_F(PackageTest, ResourcePackagesAreListedAndAdded) {
    engine::core::Resources::SetRoot(toolkit_test::Fixtures());
    EXPECT_EQ(Package::DescriptionNames(""), (std::vector<std::string>{"Basics", "Screens"}));
    Package* basics = Package::AddPackage("Basics");
    ASSERT_NE(basics, nullptr);
    EXPECT_EQ(basics->id(), "bas1c0pk");
    // Adding a name a second time hands back the package already registered, the same pointer, so
    // three successful calls leave two packages in the list below.
    EXPECT_EQ(Package::AddPackage("Basics"), basics);
    ASSERT_NE(Package::AddPackage("Screens"), nullptr);
    EXPECT_EQ(Package::Packages().size(), 2u);
    EXPECT_EQ(Warnings("not added yet"), 0);
    EXPECT_EQ(Package::GetById("scr33npk"), Package::GetByName("Screens"));
}

TEST_F(PackageTest, AMissingDependencyIsReported) {
    engine::core::Resources::SetRoot(toolkit_test::Fixtures());
    ASSERT_NE(Package::AddPackage("Screens"), nullptr);
    // A missing dependency only warns: the assertion above shows that Screens is added all the
    // same.
    EXPECT_EQ(Warnings("uses \"Basics\", which is not added yet"), 1);
}

// Three ways to fail, each giving a null package and its own error: a name with no description
// behind it, a source that holds other files only, and a description that does not parse.
TEST_F(PackageTest, AMissingDescriptionIsAnError) {
    engine::core::Resources::SetRoot(toolkit_test::Fixtures());
    EXPECT_EQ(Package::AddPackage("Nowhere"), nullptr);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "no package description \"Nowhere_desc\""));
    EXPECT_EQ(Package::AddPackage(std::make_shared<toolkit_test::MemorySource>(
                  std::map<std::string, std::string>{{"picture.png", "x"}})),
              nullptr);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "holds no package description"));
    EXPECT_EQ(AddJson("not json"), nullptr);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "memory Test_desc.json: not JSON"));
}

TEST_F(PackageTest, TheFixtureScreenIsBuiltWithEveryKind) {
    AddFixtures();
    auto object = Package::CreateObject("Screens", "Home");
    ASSERT_NE(object, nullptr);
    // A reference into the object that the local pointer owns, so it is good only as long as that
    // pointer keeps the screen.
    auto& home = object->As<Component>();
    EXPECT_EQ(home.numChildren(), 14);
    EXPECT_EQ(home.numControllers(), 2);
    EXPECT_EQ(home.numTransitions(), 2);
    EXPECT_NE(home.GetChild("backdrop")->As<Image>().texture(), nullptr);
    // The any_cast throws if anything but a std::string is stored, so this line pins the type of
    // the data as well as its value.
    EXPECT_EQ(std::any_cast<std::string>(home.GetChild("heading")->data), "home_title");
    // text() returns the markup as it was written, tags included.
    EXPECT_EQ(home.GetChild("notes")->text(), "[b]Hello[/b] [color=#ff0000]world[/color]");
    EXPECT_NE(home.GetChild("picture")->As<engine::toolkit::Loader>().content(), nullptr);
    EXPECT_EQ(home.GetChild("items")->As<engine::toolkit::List>().numItems(), 4);
    EXPECT_EQ(home.GetChild("items")->As<engine::toolkit::List>().GetChildAt(3).text(), "Four");
    auto& ok = home.GetChild("okButton")->As<engine::toolkit::Button>();
    EXPECT_EQ(ok.title(), "OK");
    EXPECT_EQ(ok.group(), home.GetChild("panel"));
    auto& meter = home.GetChild("meter")->As<engine::toolkit::ProgressBar>();
    EXPECT_EQ(meter.value(), 25);
    EXPECT_FLOAT_EQ(meter.GetChild("bar")->width(), 50);
    EXPECT_EQ(home.GetChild("caption")->text(), "Hi");
    EXPECT_EQ(home.GetChild("broken")->As<Image>().texture(), nullptr);
    // An image without a texture still keeps the size from its description, so the layout does not
    // collapse around it.
    EXPECT_EQ(home.GetChild("broken")->size(), (Vector2{60, 40}));

    // Gears across pages; a hidden group hides its members.
    home.GetController("page")->SetSelectedPage("shop");
    EXPECT_EQ(ok.position(), (Vector2{700, 800}));
    EXPECT_EQ(home.GetChild("heading")->text(), "Shop");
    // The button's display gear lists pages 0 and 1, which are home and shop. Page daily is index
    // 2, so the button disappears there.
    home.GetController("page")->SetSelectedPage("daily");
    EXPECT_FALSE(ok.IsShown());
    // Back on home the gear shows the button again, which leaves the hidden panel as the only
    // thing that can hide it in the next check.
    home.GetController("page")->SetSelectedPage("home");
    EXPECT_TRUE(ok.IsShown());
    home.GetChild("panel")->SetVisible(false);
    EXPECT_FALSE(ok.IsShown());

    // A taller root stretches the footer, which keeps to the bottom.
    home.SetSize(1080, 2400);
    // 2280 is 120 above the new bottom edge at 2400.
    EXPECT_EQ(home.GetChild("footer")->position(), (Vector2{0, 2280}));
}

// An autoplay transition starts when its component joins the stage, not when it is created: it is
// idle before AddChild and playing right after. The hook is therefore set before the screen is
// added.
TEST_F(PackageTest, TheFixturesAutoplayTransitionRunsItsHook) {
    AddFixtures();
    auto object = Package::CreateObject("Screens", "Home");
    auto& home = object->As<Component>();
    // Taken before the object is moved into the root. The move passes on ownership of the pointer
    // and leaves the component where it is, so this reference and home stay good.
    engine::toolkit::Transition& open = *home.GetTransition("Open");
    int hooks = 0;
    open.SetHook("Half", [&] { ++hooks; });
    EXPECT_FALSE(open.playing());
    root->AddChild(std::move(object));
    EXPECT_TRUE(open.playing());
    EXPECT_FALSE(home.GetChild("badge")->visible());
    app.StepFrames(20);
    // Twenty frames are enough to finish the transition, and the hook has to fire once in that
    // time, not once per frame after its label.
    EXPECT_EQ(hooks, 1);
    EXPECT_FALSE(open.playing());
    EXPECT_TRUE(home.GetChild("badge")->visible());
    EXPECT_FLOAT_EQ(home.GetChild("backdrop")->alpha(), 1);
}

// Two screens are built from the same description, yet the missing file is reported once, so a
// screen opened repeatedly does not flood the log.
TEST_F(PackageTest, AMissingImageFileIsAGreyBoxWithOneWarning) {
    AddFixtures();
    Package::CreateObject("Screens", "Home");
    Package::CreateObject("Screens", "Home");
    EXPECT_EQ(Warnings("cannot show \"Basics_missing.png\""), 1);
}

TEST_F(PackageTest, RemovingAPackageLeavesItsImagesDrawing) {
    AddFixtures();
    auto& home = root->AddChild(Package::CreateObject("Screens", "Home")).As<Component>();
    const auto texture = home.GetChild("backdrop")->As<Image>().texture();
    ASSERT_NE(texture, nullptr);
    // Asked for before the removal, because afterwards the lookup gives an empty string. The saved
    // address then shows that an old address creates nothing.
    const std::string red = Package::ItemAddress("Basics", "Red");
    EXPECT_TRUE(Package::RemovePackage("Basics"));
    // Removing a name that is no longer registered returns false.
    EXPECT_FALSE(Package::RemovePackage("Basics"));
    EXPECT_EQ(Package::ItemAddress("Basics", "Red"), "");
    EXPECT_EQ(Package::CreateObject(red), nullptr);
    EXPECT_EQ(home.GetChild("backdrop")->As<Image>().texture(), texture);
    // Frames are run after the removal so that the image is used without its package, not just
    // compared.
    app.StepFrames(2);
    EXPECT_EQ(texture->Width(), 100);
}

TEST_F(PackageTest, UnloadedAssetsAreReadAgainWhenNeeded) {
    AddFixtures();
    Package& basics = *Package::GetByName("Basics");
    auto first = Package::CreateObject("Basics", "Red");
    const auto texture = first->As<Image>().texture();
    EXPECT_EQ(Package::CreateObject("Basics", "Red")->As<Image>().texture(), texture);
    basics.UnloadAssets();
    // Unloading does not touch objects already built. Keeping this one alive also matters for the
    // last check: while the old texture exists, a new one cannot land at the same address and look
    // equal.
    EXPECT_EQ(first->As<Image>().texture(), texture);
    const auto reloaded = Package::CreateObject("Basics", "Red")->As<Image>().texture();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, texture);
}

TEST_F(PackageTest, AnySourceOfNamedBlobsServesAPackage) {
    // The item's file entry has to match the blob's key exactly, and the id needs its 8 characters
    // or the parser refuses the description.
    Package* package = AddJson(R"({"name": "Bundle", "id": "bndl0001", "items": [
        {"id": "r", "name": "Red", "type": "image", "file": "images/red.svg", "width": 8, "height": 8}]})",
                               {{"images/red.svg", RedSquare}});
    ASSERT_NE(package, nullptr);
    auto image = Package::CreateObject("Bundle", "Red");
    ASSERT_NE(image, nullptr);
    const auto texture = image->As<Image>().texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetPixel(4, 4), (engine::core::Color{1, 0, 0, 1}));
}

}  // namespace
