/*
 * Loads both UI packages in the form the game uses and checks that they hold what the screens'
 * code asks of them: layout, names, controller pages and transition lengths. The fixture registers
 * the packages and a root at the design size for each test and clears that shared state
 * afterwards. Tests that only look names up create an item and leave it unattached, while those
 * that measure, tap or play attach it to the root through Show and step the app. EachRoot goes
 * furthest and also draws each full screen or popup, then samples the picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/BundlePackageSource.h"
#include "engine/core/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SdlRenderer.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/List.h"
#include "engine/toolkit/Loader.h"
#include "engine/toolkit/ObjectFactory.h"
#include "engine/toolkit/Package.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/Settings.h"
#include "engine/toolkit/TextField.h"
#include "engine/toolkit/Transition.h"
#include "tests/render/TestImages.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/HeadlessApp.h"

namespace {

namespace fs = std::filesystem;
using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::core::Vector2;
using engine::toolkit::Button;
using engine::toolkit::Component;
using engine::toolkit::Element;
using engine::toolkit::Package;

// Used both as content scale and as screen size, so layouts are checked at the size they were made
// for, without stretching. Its middle is 540, 960.
constexpr Vector2 Design{1080, 1920};

// The environment variable wins over the folder set at build time, so a built test can be run
// against other assets.
fs::path Assets() {
    const char* folder = std::getenv("VELLOMAR_ASSETS");
    return folder ? fs::path(folder) : fs::path(VELLOMAR_SOURCE_ASSETS);
}

// Throws when the table is absent, is not JSON or has no "data", which fails the calling test
// instead of giving it an empty table to agree with. The rows are copied out, as the parsed
// document ends with the return.
nlohmann::json Rows(const std::string& table) {
    std::ifstream in(Assets() / "Resources" / "Jsons" / (table + ".json"));
    return nlohmann::json::parse(in).at("data");
}

// Both packages as the game adds them: the loading package from the resource folder, the game package
// from the packed bundle of the build.
class PackagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the first AddPackage, whose path is looked up below this folder.
        engine::core::Resources::SetRoot(Assets() / "Resources");
        root = std::make_unique<engine::toolkit::Root>();
        root->SetContentScaleFactor(Design);
        root->SetScreenSize(Design);
        ASSERT_NE(Package::AddPackage("UIPackage/LoadingPackage"), nullptr);
        // A file that cannot be opened gives no bytes and no error at this point; the check after
        // Parse is where a bundle that was not packed shows up.
        std::ifstream in(support::StreamingAssetsFolder() / "gameui", std::ios::binary);
        // The extra parentheses keep this from being read as a function declaration.
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The start of the file is stored inverted, so it has to be turned back before Parse can
        // read it.
        engine::core::AssetBundle::InvertPrefix(bytes);
        bundle = engine::core::AssetBundle::Parse(std::move(bytes), "gameui");
        ASSERT_NE(bundle, nullptr) << "the bundle gameui is not packed";
        ASSERT_NE(Package::AddPackage(std::make_shared<GameMain::BundlePackageSource>(bundle)), nullptr);
    }
    void TearDown() override {
        // The elements go first, while the packages they were made from are still there. Packages,
        // factory entries and toolkit settings are shared by the whole process and would otherwise
        // carry over into the next test.
        root.reset();
        Package::RemoveAllPackages();
        engine::toolkit::ObjectFactory::Clear();
        engine::toolkit::Settings::Reset();
    }

    // The root takes ownership, so the reference holds until the screen is disposed or TearDown
    // drops the root.
    Component& Show(const std::string& package, const std::string& item) {
        auto made = Package::CreateObject(package, item);
        EXPECT_NE(made, nullptr) << package << "." << item;
        return root->AddChild(std::move(made)).As<Component>();
    }

    support::HeadlessApp app;
    std::unique_ptr<engine::toolkit::Root> root;
    std::shared_ptr<const engine::core::AssetBundle> bundle;
};

// Where an element's box lies on the design screen.
struct Box {
    Vector2 min;
    Vector2 max;
    Vector2 Centre() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
};

// Both corners are sorted because a mirrored element swaps them: corners at 300,10 and 100,50 give
// the box 100,10 to 300,50.
Box BoxOf(const Element& element) {
    const Vector2 a = element.LocalToRoot({0, 0});
    const Vector2 b = element.LocalToRoot(element.size());
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// Every element that shows: visible up its chain, not fully transparent; list items and the content of
// loaders included.
void VisitShown(Element& element, const std::function<void(Element&)>& visit) {
    // Stops the whole branch, so children of a hidden or faded element are not visited even if
    // they are visible themselves.
    if (!element.IsShown() || element.alpha() <= 0.01f) return;
    visit(element);
    // Asked before the component branch: what a loader shows is its content, and the visit ends
    // there.
    if (auto* loader = dynamic_cast<engine::toolkit::Loader*>(&element)) {
        if (loader->content()) VisitShown(*loader->content(), visit);
        return;
    }
    if (auto* component = dynamic_cast<Component*>(&element))
        for (int i = 0; i < component->numChildren(); ++i) VisitShown(component->GetChildAt(i), visit);
}

// Whether a hit lands on the element or on anything it shows, a loader's content included.
bool Inside(Element& element, const Element* hit) {
    // Elements are compared by address. A hit of null matches none of them, so a tap that lands on
    // nothing counts as outside.
    bool found = false;
    VisitShown(element, [&](Element& each) { found = found || &each == hit; });
    return found;
}

struct RootCase {
    const char* package;
    // Doubles as the test's name and as part of the screenshot's file name, so it has to be unique
    // among the rows and made of letters, digits or underscores.
    const char* item;
    const char* panel;  // the popup's panel, centred on the screen; empty for full screens
    // True where the item has a "CloseMask" child that must fill the screen and take taps beside
    // the panel.
    bool closeMask;
};
// Test names carry no pointer bytes, so they stay the same from build to build.
void PrintTo(const RootCase& root, std::ostream* out) { *out << root.package << "." << root.item; }

const RootCase roots[] = {
    {"LoadingPackage", "LoadingUI", "", false},
    {"GamePackage", "PlaceUI", "", false},
    {"GamePackage", "MainUI", "", false},
    {"GamePackage", "ChestProgressPopUI", "MainCom", true},
    {"GamePackage", "PlaceCollectedUI", "CollectCom", false},
    {"GamePackage", "PlaceCollecUI", "CollectCom", false},
    {"GamePackage", "TipsWin", "MainCom", true},
    {"GamePackage", "LivesBuyingWin", "Main", true},
    {"GamePackage", "DailyBoxUI", "", false},
    {"GamePackage", "SettingWin", "SettingCom", true},
    {"GamePackage", "PlaceSavedUI", "", false},
    {"GamePackage", "PigBankUI", "PigMainUI", true},
    {"GamePackage", "ShopUI", "", false},
    {"GamePackage", "GuideUI", "", false},
    {"GamePackage", "OpenBoxUI", "n4", false},
    {"GamePackage", "WaitUI", "", false},
    {"GamePackage", "TipUI", "", false},
    {"GamePackage", "ChangeDecUI", "", false},
    {"GamePackage", "ChangeSceneUI", "", false},
};

class EachRoot : public PackagesTest, public ::testing::WithParamInterface<RootCase> {};

// Built alone at the design size and drawn: every text and button that shows lies on the screen,
// every button that shows takes a tap at its centre, a popup's panel stands in the middle over a
// full-screen mask, and nothing is missing from the drawing.
TEST_P(EachRoot, ShowsReadableAndTappableAtTheDesignSize) {
    const RootCase& c = GetParam();
    engine::render::SdlRenderer::Options options;
    options.software = true;
    auto window = engine::render::SdlRenderer::Create(options);
    ASSERT_NE(window, nullptr);
    // Opened after the window, so that messages from creating the renderer do not count against
    // the screen, while those from building, running and drawing it do.
    LogCapture log;
    Component& screen = Show(c.package, c.item);
    // The toast screen starts without lines, so one is added to give the text checks something to
    // look at.
    if (std::string(c.item) == "TipUI") {
        auto* toast = screen.GetChild("List")->As<engine::toolkit::List>().AddItemFromPool();
        ASSERT_NE(toast, nullptr);
        toast->As<Component>().GetChild("TipContent1")->As<engine::toolkit::TextField>().SetText("Well done!");
    }
    // Opening transitions move and fade elements, so time passes before anything is measured.
    app.StepFrames(30);
    EXPECT_EQ(screen.size().x, Design.x);
    EXPECT_EQ(screen.size().y, Design.y);

    int texts = 0;
    VisitShown(screen, [&](Element& element) {
        const bool text = dynamic_cast<engine::toolkit::TextField*>(&element) != nullptr;
        auto* button = dynamic_cast<Button*>(&element);
        if (!text && !button) return;
        // Adds one for a text and nothing for a button.
        texts += text;
        const Box box = BoxOf(element);
        // Half a unit is allowed on each side for rounding, so a right edge at 1080.4 passes and
        // one at 1081 does not.
        EXPECT_TRUE(box.min.x >= -0.5f && box.min.y >= -0.5f && box.max.x <= Design.x + 0.5f &&
                    box.max.y <= Design.y + 0.5f)
            << element.name() << " lies at " << box.min.x << "," << box.min.y << " to " << box.max.x << ","
            << box.max.y;
        if (button && button->touchable()) {
            // The box is in the root's coordinates and the hit test takes global ones. The hit is
            // often the button's label or icon, so anything the button shows will do, but an
            // element lying over the button fails the check.
            const Element* hit = root->HitTestAt(root->LocalToGlobal(box.Centre()));
            EXPECT_TRUE(Inside(*button, hit)) << "the tap on " << button->name() << " goes to "
                                              << (hit ? hit->name() : std::string("nothing"));
        }
    });
    // The room, the guide's text and the decoration change come from code; the wait screen has no text.
    if (!std::set<std::string>{"PlaceUI", "GuideUI", "ChangeDecUI", "WaitUI"}.contains(c.item)) {
        EXPECT_GT(texts, 0);
    }

    // Looks at the first character, which is the terminating zero when the row names no panel.
    if (*c.panel) {
        Element* panel = screen.GetChild(c.panel);
        ASSERT_NE(panel, nullptr);
        const Vector2 centre = BoxOf(*panel).Centre();
        EXPECT_NEAR(centre.x, Design.x / 2, 1);
        EXPECT_NEAR(centre.y, Design.y / 2, 1);
    }
    if (c.closeMask) {
        Element* mask = screen.GetChild("CloseMask");
        ASSERT_NE(mask, nullptr);
        const Box box = BoxOf(*mask);
        EXPECT_EQ(box.min.x, 0);
        EXPECT_EQ(box.min.y, 0);
        EXPECT_EQ(box.max.x, Design.x);
        EXPECT_EQ(box.max.y, Design.y);
        // A point close to the corner, clear of a centred panel, so the mask itself has to take
        // the tap.
        EXPECT_TRUE(Inside(*mask, root->HitTestAt(root->LocalToGlobal({20, 20}))));
    }

    // Each screen gets its own file, so tests running side by side do not overwrite each other's
    // picture.
    const std::string path = render_test::TempPath(std::string("packages-") + c.item + ".png");
    window->BeginFrame({0, 0, 0, 1});
    root->DrawFrame(*window);
    // Taken between drawing and EndFrame, while the finished picture is still the current frame.
    ASSERT_TRUE(window->Screenshot(path));
    window->EndFrame();
    const render_test::Image image(path);
    // Removed before the check on the loaded image, so that a failure leaves no file behind.
    std::remove(path.c_str());
    ASSERT_TRUE(image.Loaded());
    // The window need not have the design's size, so sample points are converted from design to
    // window coordinates.
    const auto mapping = window->WindowMapping();
    std::set<std::uint32_t> colours;
    // Samples the middle of 80-unit squares: 13 across, from 40 to 1000, and 24 down, from 40 to
    // 1880, which makes 312 points.
    for (int y = 40; y < 1920; y += 80)
        for (int x = 40; x < 1080; x += 80) {
            const auto pixel = image.At(mapping.DesignToWindow({static_cast<float>(x), static_cast<float>(y)}));
            // Packs the three channels into one number so that the set counts distinct colours;
            // 255, 128, 0 becomes 0xFF8000.
            colours.insert(static_cast<std::uint32_t>((pixel.r << 16) | (pixel.g << 8) | pixel.b));
        }
    // One colour at all the points means that nothing visible was drawn over the cleared
    // background.
    EXPECT_GT(colours.size(), 1u) << c.item << " draws nothing";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << (log.Lines().empty() ? "" : log.Lines().front().text);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front().text);
}

INSTANTIATE_TEST_SUITE_P(Roots, EachRoot, ::testing::ValuesIn(roots),
                         [](const auto& info) { return std::string(info.param.item); });

// The elements screens reach by name rather than through a bound field.
struct ByName {
    const char* item;
    std::vector<std::string> children;
    std::vector<std::string> controllers;
    std::vector<std::string> transitions;
};

TEST_F(PackagesTest, ElementsReachedByNameAreThere) {
    // The two transitions that the five popups in the table share.
    const std::vector<std::string> popup{"Open", "CloseTr"};
    const ByName cases[] = {
        {"SettingWin", {"CloseMask"}, {}, popup},
        {"TipsWin", {"CloseMask"}, {}, popup},
        {"ChestProgressPopUI", {"CloseMask"}, {}, popup},
        {"LivesBuyingWin", {"CloseMask"}, {}, popup},
        {"PigBankUI", {"CloseMask"}, {}, popup},
        {"ShopUI", {}, {}, {"Open"}},
        {"PlaceCollectedUI", {}, {}, {"Open"}},
        {"ChangeSceneUI", {"n0", "Tip"}, {}, {"SceneChange"}},
        {"FlowerCom1", {}, {}, {"Open"}},
        {"FlowerCom2", {}, {}, {"Open"}},
        {"FlowerCom3", {}, {}, {"Open"}},
        {"FlowerCom4", {}, {}, {"Open"}},
        {"MonthPageCom", {"ProgressCom1", "ProgressCom2", "ProgressCom3", "ProgressCom4"}, {}, {}},
        {"ProgressBtn0", {"Title", "n2"}, {"state"}, {}},
        {"ProgressBtn1", {"Title", "n2"}, {"state"}, {}},
        {"ProgressBtn2", {"Title", "n2"}, {"state"}, {}},
        {"ProgressBtn3", {"Title", "n2"}, {"state"}, {}},
        {"Coins", {"EffectCom"}, {}, {}},
        {"FurnitureCoins", {"EffectCom"}, {}, {}},
        {"GoldProgressCom", {"n13"}, {"Empty"}, {}},
    };
    for (const ByName& c : cases) {
        SCOPED_TRACE(c.item);
        // Left unattached, as looking up names needs neither layout nor time; it is destroyed at
        // the end of each pass.
        auto made = Package::CreateObject("GamePackage", c.item);
        ASSERT_NE(made, nullptr);
        const auto& component = made->As<Component>();
        // A renamed element would still build and draw, and only the code asking for the old name
        // would find null, so each name is checked on its own.
        for (const auto& name : c.children) EXPECT_NE(component.GetChild(name), nullptr) << name;
        for (const auto& name : c.controllers) EXPECT_NE(component.GetController(name), nullptr) << name;
        for (const auto& name : c.transitions) EXPECT_NE(component.GetTransition(name), nullptr) << name;
    }
}

// "Open" plays on its own when the root shows and ends within a second; the base view's "ignored while
// Open plays" depends on it.
TEST_F(PackagesTest, OpenPlaysOnItsOwnOnTheRootsThatHaveIt) {
    for (const char* item :
         {"SettingWin", "TipsWin", "ChestProgressPopUI", "LivesBuyingWin", "PigBankUI", "ShopUI", "PlaceCollectedUI"}) {
        SCOPED_TRACE(item);
        Component& screen = Show("GamePackage", item);
        // Nothing here calls Play, so the transition has to be running after this one frame by
        // itself.
        app.StepFrames(1);
        EXPECT_TRUE(screen.GetTransition("Open")->playing());
        app.StepSeconds(1);
        EXPECT_FALSE(screen.GetTransition("Open")->playing());
        // Takes the screen away, so the next one is tested alone on the root.
        screen.Dispose();
    }
}

// The overlay zeroes its flower and tip and fades only the covers; "SceneChange" brings both back.
TEST_F(PackagesTest, SceneChangeBringsTheFlowerAndTheTipToFullAlpha) {
    Component& screen = Show("GamePackage", "ChangeSceneUI");
    // Puts both at the state the overlay leaves them in; without this they could be at 1 from the
    // start and the test would prove nothing.
    screen.GetChild("n0")->SetAlpha(0);
    screen.GetChild("Tip")->SetAlpha(0);
    screen.GetTransition("SceneChange")->Play();
    app.StepSeconds(1);
    EXPECT_FLOAT_EQ(screen.GetChild("n0")->alpha(), 1);
    EXPECT_FLOAT_EQ(screen.GetChild("Tip")->alpha(), 1);
}

TEST_F(PackagesTest, TheDecorationChangeHasItsChangeLabel) {
    Component& screen = Show("GamePackage", "ChangeDecUI");
    bool reached = false;
    auto& open = *screen.GetTransition("OpenAni");
    // The hook has to be set before Play, as the label is passed while the transition runs. If the
    // label were not reached within the second, the flag would stay false.
    open.SetHook("Change", [&] { reached = true; });
    open.Play();
    app.StepSeconds(1);
    EXPECT_TRUE(reached);
}

// A toast line: short texts size to one line on the first field; its entry keeps the line busy about 2 s.
TEST_F(PackagesTest, AToastLineSizesToItsTextAndStaysBusyAboutTwoSeconds) {
    Component& screen = Show("GamePackage", "TipUI");
    auto& list = screen.GetChild("List")->As<engine::toolkit::List>();
    EXPECT_EQ(list.defaultItem(), Package::ItemAddress("GamePackage", "TipItemCom"));
    auto& line = list.AddItemFromPool()->As<Component>();
    auto& first = line.GetChild("TipContent1")->As<engine::toolkit::TextField>();
    first.SetText("Saved");
    const float shortWidth = first.width();
    // Sixty wide letters are more than one line holds, so the field must reach 750, the width that
    // tells a long text from a short one.
    first.SetText(std::string(60, 'W'));
    EXPECT_LT(shortWidth, 750);
    EXPECT_GE(first.width(), 750);

    // Page 1 is for long texts: it swaps the first field for the second, which must fit within the
    // line.
    line.GetController("mode")->SetSelectedIndex(1);
    EXPECT_TRUE(line.GetChild("TipContent2")->IsShown());
    EXPECT_FALSE(first.IsShown());
    EXPECT_LE(line.GetChild("TipContent2")->width(), line.width());

    auto& enter = *line.GetTransition("Enter");
    EXPECT_NEAR(enter.totalDuration(), 2, 0.3);
    enter.Play();
    // The two steps bracket the duration. It may lie between 1.7 and 2.3 seconds, so the line is
    // still busy at 1.5 and free at 2.5.
    app.StepSeconds(1.5);
    EXPECT_TRUE(enter.playing());
    app.StepSeconds(1);
    EXPECT_FALSE(enter.playing());
}

// The bar's three buttons show the lives, furniture-coin and coin icons, whose "EffectCom" the
// landing effects are played in.
TEST_F(PackagesTest, TheCurrencyBarShowsItsThreeIcons) {
    Component& bar = Show("GamePackage", "CoinLiveFurniture");
    struct Icon {
        const char* button;
        const char* child;
    };
    for (const Icon& icon : {Icon{"Lives", "num"}, Icon{"FurnitureCoins", "EffectCom"}, Icon{"Coins", "EffectCom"}}) {
        SCOPED_TRACE(icon.button);
        auto* loader = bar.GetChild(icon.button)->As<Component>().GetChild("icon");
        ASSERT_NE(loader, nullptr);
        // The loader itself exists even if its icon does not resolve; the content shows that the
        // icon was really made.
        auto* content = loader->As<engine::toolkit::Loader>().content();
        ASSERT_NE(content, nullptr);
        EXPECT_NE(content->As<Component>().GetChild(icon.child), nullptr);
    }
}

TEST_F(PackagesTest, TheTabsOfTheCollectionPageEachShowOneList) {
    Component& page = Show("GamePackage", "CollectionPageCom");
    auto& tabs = page.GetChild("BtnList")->As<engine::toolkit::List>();
    ASSERT_EQ(tabs.numItems(), 3);
    const char* lists[] = {"JourneyList", "TileList", "DailyList"};
    for (int tab = 0; tab < 3; ++tab) {
        // The tab is selected on the list alone, and the controller and the three lists have to
        // follow. Tab, page and list share one index, so a changed order in the package fails
        // here.
        tabs.SetSelectedIndex(tab);
        EXPECT_EQ(page.GetController("collectCtrl")->selectedIndex(), tab);
        for (int shown = 0; shown < 3; ++shown) EXPECT_EQ(page.GetChild(lists[shown])->IsShown(), shown == tab);
        EXPECT_NE(tabs.GetChildAt(tab).As<Component>().GetChild("title"), nullptr);
    }
}

TEST_F(PackagesTest, TheDecorationBarOffersAButtonPerColourOfTheRichestPosition) {
    std::size_t colours = 0;
    // The highest number of colours in any row, so with rows of two and four colours this gives 4.
    for (const auto& row : Rows("DecorationPosConfig")) colours = std::max(colours, row.at("color").size());
    auto made = Package::CreateObject("GamePackage", "PlaceBottomCom");
    ASSERT_NE(made, nullptr);
    auto& list = made->As<Component>().GetChild("DecorationList")->As<engine::toolkit::List>();
    // Must match exactly: with fewer buttons a colour could not be chosen, with more one would
    // have no colour even at the richest position.
    EXPECT_EQ(list.numItems(), static_cast<int>(colours));
    for (int i = 0; i < list.numItems(); ++i) EXPECT_NE(dynamic_cast<Button*>(&list.GetChildAt(i)), nullptr);
}

// Ten marks over the 0-480 bar, the first at 0: the seventh stands at 320 and the last at 480.
TEST_F(PackagesTest, ThePiggyBankMarksStandEvenlyOverItsBar) {
    Component& screen = Show("GamePackage", "PigBankUI");
    // Lets "Open" finish, so that the panel is at rest when positions are read.
    app.StepSeconds(1);
    auto& panel = screen.GetChild("PigMainUI")->As<Component>();
    auto& marks = panel.GetChild("ProgressList")->As<engine::toolkit::List>();
    ASSERT_EQ(marks.numItems(), 10);
    const Box bar = BoxOf(*panel.GetChild("Progress"));
    // Turns a bar value into a horizontal position. For a bar from 300 to 780, the value 320 gives
    // 300 + 480 * 320 / 480 = 620.
    const auto at = [&](float value) { return bar.min.x + (bar.max.x - bar.min.x) * value / 480; };
    // Ten marks leave nine gaps, so mark i stands for 480 * i / 9: mark 6 for 320 and mark 9 for
    // 480. Centres are compared, so the outer marks reach half their width past the bar.
    for (int i = 0; i < 10; ++i) {
        auto& mark = marks.GetChildAt(i).As<Component>();
        EXPECT_NEAR(BoxOf(mark).Centre().x, at(480.0f * static_cast<float>(i) / 9), 1) << i;
        EXPECT_NE(mark.GetController("Empty"), nullptr);
        EXPECT_NE(mark.GetChild("n13"), nullptr);
    }
    EXPECT_NEAR(BoxOf(marks.GetChildAt(6)).Centre().x, at(320), 1);
}

// The pages code selects, at least.
TEST_F(PackagesTest, ControllersHaveThePagesCodeSelects) {
    // Gives the number of lines the largest group needs. Rows are counted per group and divided by
    // perRow, rounding up: groups of 7 and 4 rows at 3 per line need 3 and 2 lines, so the result
    // is 3. With a field name in counted, only rows where that field is above 0 count, and a row
    // without the field counts as 0.
    const auto rows = [](int perRow, const nlohmann::json& table, const char* counted) {
        std::map<int, int> byGroup;
        for (const auto& row : table)
            if (std::string(counted).empty() || row.value(counted, 0) > 0) ++byGroup[row.at("group").get<int>()];
        int most = 0;
        for (const auto& [group, count] : byGroup) most = std::max(most, (count + perRow - 1) / perRow);
        return most;
    };
    struct Pages {
        const char* item;
        const char* controller;
        // A lower bound: selecting a page beyond the last one is what must not happen, while extra
        // pages do no harm.
        int pages;
    };
    // The two "line" entries are worked out from the tables, so a longer group added there fails
    // here until the package gets the pages for it.
    const Pages cases[] = {
        {"MainUI", "pageController", 4},
        {"MainPageCom", "LevelLock", 4},
        {"DailyItemBtn", "state", 4},
        {"DailyBoxUI", "box", 4},
        {"BoxAniCom", "box", 4},
        {"CollectionPageCom", "collectCtrl", 3},
        {"DailyBoxUI", "state", 3},
        {"ProgressBtn0", "state", 3},
        {"ProgressBtn3", "state", 3},
        {"JourneyItemCom", "line", rows(3, Rows("JourneyConfig"), "rewardThemeId")},
        {"JourneyTileCom", "line", rows(5, Rows("TileGroupConfig"), "")},
        {"MonthPageCom", "dayCtrl", 2},
        {"TipItemCom", "mode", 2},
        {"PlaceUI", "finish", 2},
        {"PlaceUI", "Operate", 2},
        {"PigBankMainCom", "open", 2},
        {"SettingCom", "platform", 2},
        {"ThemeBtn", "lock", 2},
        {"Lives", "free", 2},
        {"ShopUI", "activity", 2},
    };
    for (const Pages& c : cases) {
        SCOPED_TRACE(std::string(c.item) + "." + c.controller);
        auto made = Package::CreateObject("GamePackage", c.item);
        ASSERT_NE(made, nullptr);
        const auto* controller = made->As<Component>().GetController(c.controller);
        ASSERT_NE(controller, nullptr);
        EXPECT_GE(controller->pageCount(), c.pages);
    }
}

// Every transition of both packages takes time, and all but the toast and the endless loops are short.
TEST_F(PackagesTest, TransitionsRunForRealDurations) {
    for (const char* name : {"GamePackage", "LoadingPackage"}) {
        // Reads the package descriptions instead of building objects, so transitions of items that
        // no other test creates are covered too.
        for (const auto& item : Package::GetByName(name)->Description().items)
            for (const auto& transition : item.component.transitions) {
                SCOPED_TRACE(item.name + "." + transition.name);
                float end = 0;
                // The length is the latest end of any step and not the sum: steps at 0 for 0.3 and
                // at 0.2 for 0.4 give 0.6.
                for (const auto& step : transition.items) end = std::max(end, step.time + step.duration);
                // Steps that lost their times would end at 0, and the transition would be over as
                // soon as it was played.
                EXPECT_GT(end, 0.1f);
                // Repeating transitions have no single end to limit, and the toast stays up on
                // purpose. The others must end within the one second that the tests above step
                // before they look at the result.
                if (transition.times == 1 && !(item.name == "TipItemCom" && transition.name == "Enter")) {
                    EXPECT_LE(end, 1.0f);
                }
            }
    }
}

}  // namespace
