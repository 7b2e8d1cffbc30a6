/*
 * Checks the shipped decoration rooms against the tables that describe them. The tables are read
 * once and shared; for each room the tests load its package from a folder, build the room and
 * compare its children with the names derived from position number, piece and look. Those names
 * are the link between data and artwork, so PieceNames, LookNames and TappedPosition repeat the
 * naming rules in one place. SetUp has to add the game package first, because the rooms take their
 * place buttons and labels from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/GameConfig.h"
#include "data/XlsxInfo/DecorationGroupConfig.h"
#include "data/XlsxInfo/DecorationPosConfig.h"
#include "data/XlsxJsonStructureLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/ColorFilter.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Graph.h"
#include "engine/toolkit/HtmlColor.h"
#include "engine/toolkit/Image.h"
#include "engine/toolkit/Transition.h"
#include "tests/toolkit/ToolkitTest.h"

namespace {

namespace fs = std::filesystem;
using engine::core::Color;
using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::toolkit::Button;
using engine::toolkit::ColorFilter;
using engine::toolkit::Component;
using engine::toolkit::Element;
using engine::toolkit::ItemType;
using engine::toolkit::ObjectFactory;
using engine::toolkit::Package;
using XlsxInfo::DecorationGroupConfig;
using XlsxInfo::DecorationPosConfig;

// The addresses identify the two shared items in both directions: as the expected origin of a
// child, and as the key under which a class is registered for it.
constexpr const char* PlaceBtnAddress = "ui://xq784z4thox070";
constexpr const char* ReplaceLabelAddress = "ui://xq784z4thox073";
// The design size of a room; the screen test computes its scale and margins from it.
constexpr float FrameWidth = 1480, FrameHeight = 2340;

// The environment variable wins over the path built into the test, so the same program can be run
// on another set of assets.
fs::path Assets() {
    const char* assets = std::getenv("VELLOMAR_ASSETS");
    return fs::path(assets ? assets : VELLOMAR_SOURCE_ASSETS);
}

// A folder's files as named blobs, the way a bundle serves a package.
class FolderSource final : public engine::toolkit::PackageSource {
public:
    explicit FolderSource(fs::path folder) : folder(std::move(folder)) {}

    // Only the names directly in the folder are listed, without their path, and in no particular
    // order.
    std::vector<std::string> Names() const override {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        return names;
    }
    // A file that cannot be opened gives no value, while an empty file gives an empty vector, so
    // the two can be told apart. Binary mode keeps image bytes unchanged on systems that translate
    // line ends.
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const override {
        std::ifstream in(folder / std::string(name), std::ios::binary);
        if (!in) return std::nullopt;
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string Describe() const override { return "folder " + folder.string(); }

private:
    fs::path folder;
};

// Groups keep the order of their table, while positions are looked up by id, as a group lists only
// the ids of its positions.
struct Tables {
    std::vector<DecorationGroupConfig> groups;
    std::map<int, DecorationPosConfig> positions;
};

// The two tables read the way the game reads them.
const Tables& ShippedTables() {
    // Runs at the first call and keeps the result for the whole program, so the many loops over
    // all rooms do not parse the tables again.
    static const Tables tables = [] {
        // The resource root is global, so it is put back after reading; otherwise later code would
        // look for its files in the assets folder.
        const fs::path previous = engine::core::Resources::Root();
        engine::core::Resources::SetRoot(Assets() / "Resources");
        std::string error;
        Tables read;
        // A table that cannot be read becomes an empty one here. SetUp notices that for the groups
        // by their number, and a missing position makes the lookups in the tests fail.
        read.groups = XlsxJsonStructureLoader::Load<DecorationGroupConfig>(error).value_or(read.groups);
        for (const auto& row : XlsxJsonStructureLoader::Load<DecorationPosConfig>(error).value_or(
                 std::vector<DecorationPosConfig>{}))
            read.positions[row.id] = row;
        engine::core::Resources::SetRoot(previous);
        return read;
    }();
    return tables;
}

// Names the buttons of a position: 101 with one piece is just 101, while 109 with two pieces is
// 109_1 and 109_2, counted from 1.
std::vector<std::string> PieceNames(int position, int pieces) {
    if (pieces == 1) return {std::to_string(position)};
    std::vector<std::string> names;
    for (int i = 1; i <= pieces; ++i) names.push_back(std::to_string(position) + "_" + std::to_string(i));
    return names;
}

// The look k of a position, one name per piece.
std::vector<std::string> LookNames(int position, int pieces, int k) {
    // Looks use hyphens where pieces use an underscore: look 3 of position 101 is 101-3, and for
    // position 109 with two pieces it is 109-3-1 and 109-3-2.
    const std::string stem = std::to_string(position) + "-" + std::to_string(k);
    if (pieces == 1) return {stem};
    std::vector<std::string> names;
    for (int i = 1; i <= pieces; ++i) names.push_back(stem + "-" + std::to_string(i));
    return names;
}

// The position a tap on a child edits, read from its name as the decoration code reads it; none for a
// name that reads as no number.
std::optional<int> TappedPosition(std::string name) {
    // The marker prefix goes first and the piece suffix second, so L109, 109_2 and 109 all give
    // position 109.
    if (const auto l = name.find('L'); l != std::string::npos) name = name.substr(l + 1);
    if (const auto cut = name.find('_'); cut != std::string::npos) name = name.substr(0, cut);
    // A name such as n28 or DAGUANG still contains letters here and is no position. The empty case
    // matters too, since a lone L leaves nothing and stoi would throw on it.
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoi(name);
}

// The two classes add nothing to Button. They exist so that a dynamic_cast can show which
// registered class an element was built with.
struct PlaceBtnClass : Button {};
struct ReplaceLabelClass : Button {};

class RoomsTest : public toolkit_test::ToolkitTest {
protected:
    void SetUp() override {
        // Also guards the loops over all groups, which would pass without checking anything if the
        // table were empty.
        ASSERT_EQ(ShippedTables().groups.size(), 24u);
        // The shipped game package once it is there; until then a fixture with the two items rooms use.
        const fs::path shipped = Assets() / "Bundles" / "gameui";
        // The description file decides, not the folder, so a folder without it still leads to the
        // fixture.
        const fs::path folder = fs::exists(shipped / "GamePackage_desc.json")
                                    ? shipped
                                    : fs::path(__FILE__).parent_path() / "fixtures" / "GamePackage";
        ASSERT_NE(Package::AddPackage(std::make_shared<FolderSource>(folder)), nullptr);
    }

    static std::string PackageName(int g) { return "PlaceGroup" + std::to_string(g) + "Package"; }

    // Returns null if the package cannot be added. Tests that need the package itself call this
    // directly, and BuildRoom calls it again for its own use.
    Package* AddRoom(int g) {
        return Package::AddPackage(
            std::make_shared<FolderSource>(Assets() / "Bundles" / ("placegroup" + std::to_string(g))));
    }

    // Adds the room's package before creating the object, as an item can only be created from a
    // loaded package. The caller owns the room; ownership passes from the element pointer to the
    // component pointer in the cast.
    std::unique_ptr<Component> BuildRoom(int g) {
        if (!AddRoom(g)) return nullptr;
        auto built = Package::CreateObject(PackageName(g), "PlaceGroup" + std::to_string(g));
        return std::unique_ptr<Component>(dynamic_cast<Component*>(built.release()));
    }
};

TEST_F(RoomsTest, EveryRoomHoldsAButtonPerPieceAndAMarkerPerPosition) {
    for (const DecorationGroupConfig& group : ShippedTables().groups) {
        SCOPED_TRACE("room " + std::to_string(group.id));
        // Listens from before the package is loaded, so that warnings from loading and from
        // building both count in the last check.
        LogCapture logs;
        Package* package = AddRoom(group.id);
        ASSERT_NE(package, nullptr);
        EXPECT_EQ(package->name(), PackageName(group.id));
        const auto room = BuildRoom(group.id);
        ASSERT_NE(room, nullptr);
        EXPECT_FLOAT_EQ(room->width(), FrameWidth);
        EXPECT_FLOAT_EQ(room->height(), FrameHeight);
        EXPECT_NE(room->GetController("operate"), nullptr);
        EXPECT_NE(room->GetTransition("t0"), nullptr);
        EXPECT_NE(room->GetTransition("t1"), nullptr);
        ASSERT_GT(room->numChildren(), 0);
        // The child at the very back is a plain graph, below all the buttons and markers.
        EXPECT_NE(dynamic_cast<engine::toolkit::Graph*>(&room->GetChildAt(0)), nullptr);

        for (int position : group.pos) {
            SCOPED_TRACE("position " + std::to_string(position));
            const auto row = ShippedTables().positions.find(position);
            ASSERT_NE(row, ShippedTables().positions.end());
            const int pieces = row->second.child;
            // The buttons and the first looks are listed in the same order of pieces, so index i
            // pairs 109_2 with 109-1-2.
            const auto looks = LookNames(position, pieces, 1);
            const auto names = PieceNames(position, pieces);
            for (std::size_t i = 0; i < names.size(); ++i) {
                auto* button = dynamic_cast<Button*>(room->GetChild(names[i]));
                ASSERT_NE(button, nullptr) << names[i];
                EXPECT_EQ(button->resourceUrl(), PlaceBtnAddress);
                // Undecorated until the decoration code draws the stored variant.
                EXPECT_EQ(button->icon(), Package::ItemAddress(package->name(), looks[i]));
            }
            if (pieces > 1) {
                // A position in several pieces has no button under its bare number; one would be
                // read as an extra piece of the same position.
                EXPECT_EQ(room->GetChild(std::to_string(position)), nullptr);
            }
            const Element* marker = room->GetChild("L" + std::to_string(position));
            ASSERT_NE(marker, nullptr);
            EXPECT_EQ(marker->resourceUrl(), ReplaceLabelAddress);
        }

        // Every child takes the position click handler; what is not a position must not take taps.
        const std::set<int> positions(group.pos.begin(), group.pos.end());
        // Goes through all children and not just the expected ones, to catch a stray element whose
        // name happens to read as a position.
        for (int i = 0; i < room->numChildren(); ++i) {
            const Element& child = room->GetChildAt(i);
            const auto tapped = TappedPosition(child.name());
            if (tapped) {
                EXPECT_TRUE(positions.contains(*tapped)) << child.name();
            } else {
                EXPECT_FALSE(child.touchable()) << child.name();
            }
        }
        EXPECT_EQ(logs.Count(LogLevel::Warning) + logs.Count(LogLevel::Error), 0);
    }
}

// The first room is found by its sort value, not by its id or its place in the table.
TEST_F(RoomsTest, TheGuidedPositionIsInTheFirstRoom) {
    const auto& groups = ShippedTables().groups;
    const auto first = std::find_if(groups.begin(), groups.end(), [](const auto& g) { return g.sort == 1; });
    ASSERT_NE(first, groups.end());
    const auto room = BuildRoom(first->id);
    ASSERT_NE(room, nullptr);
    const std::string guided = std::to_string(GameConfig::GuideBtn);
    EXPECT_NE(room->GetChild("L" + guided), nullptr);
    EXPECT_NE(dynamic_cast<Button*>(room->GetChild(guided)), nullptr);
}

// Counts the pixels drawn in about this colour.
int PixelsNear(const engine::render::Texture& texture, Color colour) {
    // Nearly opaque pixels alone count, which leaves out soft edges. The tolerance of 0.03 is
    // between 7 and 8 steps of 255 for each channel.
    int count = 0;
    for (const Color& pixel : texture.GetPixels())
        if (pixel.a > 0.9f && std::abs(pixel.r - colour.r) < 0.03f && std::abs(pixel.g - colour.g) < 0.03f &&
            std::abs(pixel.b - colour.b) < 0.03f)
            ++count;
    return count;
}

TEST_F(RoomsTest, EveryPositionHasItsUndecoratedLookAndOneLookPerColour) {
    constexpr int Side = 48;  // small renderings: the colours are what is checked
    const Color undecorated = *engine::toolkit::HtmlColor::Parse("#E4E4E4");
    for (const DecorationGroupConfig& group : ShippedTables().groups) {
        Package* package = AddRoom(group.id);
        ASSERT_NE(package, nullptr);
        const fs::path folder = Assets() / "Bundles" / ("placegroup" + std::to_string(group.id));
        for (int position : group.pos) {
            const DecorationPosConfig& row = ShippedTables().positions.at(position);
            // Look 1 is the undecorated one, and each colour of the row adds another.
            const int looks = static_cast<int>(row.color.size()) + 1;
            // Runs one step too far on purpose: with three colours there are looks 1 to 4, and
            // look 5 must not exist. This catches artwork that has no colour in the table.
            for (int k = 1; k <= looks + 1; ++k) {
                for (const std::string& name : LookNames(position, row.child, k)) {
                    SCOPED_TRACE(PackageName(group.id) + " " + name);
                    // The description is searched without creating an object, so a missing look
                    // gives null and only the artwork file has to be read.
                    const auto* item = package->Description().FindByName(name);
                    if (k > looks) {
                        EXPECT_EQ(item, nullptr) << "a look beyond the colours";
                        continue;
                    }
                    ASSERT_NE(item, nullptr);
                    ASSERT_EQ(item->type, ItemType::Image);
                    std::ifstream in(folder / item->file, std::ios::binary);
                    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                                          std::istreambuf_iterator<char>()};
                    const auto texture = engine::render::Texture::Decode(bytes, item->file, Side, Side);
                    ASSERT_NE(texture, nullptr);
                    // Look 1 comes before the colours and they count from 0, so look 2 takes
                    // colour 0 and look 3 takes colour 1.
                    const Color wanted =
                        k == 1 ? undecorated : *engine::toolkit::HtmlColor::Parse(row.color[static_cast<std::size_t>(k - 2)]);
                    // The colour must cover more than 230 of the 2304 pixels, enough to rule out a
                    // small accent in an otherwise wrong picture.
                    EXPECT_GT(PixelsNear(*texture, wanted), Side * Side / 10);
                }
            }
        }
    }
}

// The names are listed in the exact order the room must have, from back to front for the children.
struct FixedRoom {
    int group;
    const char* address;
    std::vector<std::string> children;
    std::vector<std::string> transitions;
};

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // The added space closes the last word, and repeated spaces produce no empty words.
    for (char c : text + " ") {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// The three rooms with binding classes keep the element order their classes bind by.
TEST_F(RoomsTest, TheBoundRoomsKeepTheirElementOrder) {
    const std::vector<FixedRoom> rooms = {
        {1, "ui://33yc4zsnwgdm5c",
         Split("n28 108 110 101 109_2 109_1 106 107 104 102 103 105 DAGUANG L102 L105 L103 L109 L104 L106 L107 "
               "L108 L101 L110"),
         {"t0", "t1"}},
        {2, "ui://3n1fbwtvjnb5dv",
         Split("n51 201 202 203 204 209 207 208 205 206 210 211 L201 L202 L203 L204 L205 L206 L207 L208 L209 L210 "
               "L211"),
         {"t0", "t1", "Loop"}},
        {3, "ui://ghc0jqn7dmy61z",
         Split("n56 311 302 312 301 303 304 305 306 307 309 308_1 308_2 310 L312 L302 L311 L310 L306 L305 L304 "
               "L301 L303 L307 L309 L308"),
         {"t0", "t1"}},
    };
    for (const FixedRoom& fixed : rooms) {
        SCOPED_TRACE("room " + std::to_string(fixed.group));
        const auto room = BuildRoom(fixed.group);
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->resourceUrl(), fixed.address);
        // Exactly one controller is allowed, since a further one would shift what an index refers
        // to.
        ASSERT_EQ(room->numControllers(), 1);
        EXPECT_EQ(room->GetControllerAt(0).name(), "operate");
        std::vector<std::string> children, transitions;
        for (int i = 0; i < room->numChildren(); ++i) children.push_back(room->GetChildAt(i).name());
        for (int i = 0; i < room->numTransitions(); ++i) transitions.push_back(room->GetTransitionAt(i).name());
        // Whole lists are compared, so an added, missing or swapped element fails even when all
        // the names are still present.
        EXPECT_EQ(children, fixed.children);
        EXPECT_EQ(transitions, fixed.transitions);
    }
    const auto first = BuildRoom(1);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<engine::toolkit::Image*>(first->GetChild("DAGUANG")), nullptr);
}

// The decoration code reaches a position's icon through the place button's class and a marker through
// the label's; both come from the classes registered for the game package's items.
TEST_F(RoomsTest, OnlyPositionButtonsAreBuiltAsThePlaceButtonClass) {
    // The classes are registered before a room is built, because the class of an element is
    // settled when it is created.
    ObjectFactory::Register<PlaceBtnClass>(PlaceBtnAddress);
    ObjectFactory::Register<ReplaceLabelClass>(ReplaceLabelAddress);
    for (const DecorationGroupConfig& group : ShippedTables().groups) {
        SCOPED_TRACE("room " + std::to_string(group.id));
        const auto room = BuildRoom(group.id);
        ASSERT_NE(room, nullptr);
        std::set<std::string> pieces, markers;
        for (int position : group.pos) {
            for (const std::string& name : PieceNames(position, ShippedTables().positions.at(position).child))
                pieces.insert(name);
            markers.insert("L" + std::to_string(position));
        }
        for (int i = 0; i < room->numChildren(); ++i) {
            Element& child = room->GetChildAt(i);
            // The comparison works both ways: a piece without the class fails, and so does any
            // other child that has it.
            EXPECT_EQ(dynamic_cast<PlaceBtnClass*>(&child) != nullptr, pieces.contains(child.name())) << child.name();
            EXPECT_EQ(dynamic_cast<ReplaceLabelClass*>(&child) != nullptr, markers.contains(child.name()))
                << child.name();
        }
    }
}

// The highlight pulse adjusts the colour filters of the edited position's "icon" children alone.
TEST_F(RoomsTest, EveryPositionIconCarriesAColourFilterOfItsOwn) {
    for (const DecorationGroupConfig& group : ShippedTables().groups) {
        SCOPED_TRACE("room " + std::to_string(group.id));
        const auto room = BuildRoom(group.id);
        ASSERT_NE(room, nullptr);
        // Starts empty for each room. The addresses stay comparable because the room, and with it
        // the filters, lives until the end of the pass.
        std::set<const ColorFilter*> seen;
        for (int position : group.pos) {
            for (const std::string& name : PieceNames(position, ShippedTables().positions.at(position).child)) {
                auto* button = dynamic_cast<Button*>(room->GetChild(name));
                ASSERT_NE(button, nullptr) << name;
                const Element* icon = button->GetChild("icon");
                ASSERT_NE(icon, nullptr) << name;
                const auto* filter = dynamic_cast<const ColorFilter*>(icon->filter().get());
                ASSERT_NE(filter, nullptr) << name;
                // Inserting the same filter twice means that two icons share it, and a pulse on
                // one would then show on the other as well.
                EXPECT_TRUE(seen.insert(filter).second) << name << " shares a filter";
            }
        }
    }
}

struct ScreenCase {
    float width, height;
};

// The room fills the screen's height when the screen is taller than the frame, its width otherwise,
// centred; every position must stay inside what shows.
TEST_F(RoomsTest, PositionsStayInsideTheShownPartOfTheRoom) {
    for (const ScreenCase screen : {ScreenCase{1080, 1920}, ScreenCase{1080, 2400}, ScreenCase{1536, 2048}}) {
        // The larger of the two ratios wins, so the room covers the screen and the excess is cut
        // off. For 1080 x 1920 the height gives about 0.82 and the width 0.73, so the height
        // decides; for 1536 x 2048 it is the width, with 1.04 against 0.88.
        const bool matchHeight = screen.height / FrameHeight > screen.width / FrameWidth;
        const float scale = matchHeight ? screen.height / FrameHeight : screen.width / FrameWidth;
        // The visible part in room units: 1080 x 1920 shows 1316.25 of the 1480 units of width,
        // leaving 81.875 hidden on each side and nothing above or below.
        const float shownWidth = screen.width / scale, shownHeight = screen.height / scale;
        const float left = (FrameWidth - shownWidth) / 2, top = (FrameHeight - shownHeight) / 2;
        for (const DecorationGroupConfig& group : ShippedTables().groups) {
            const auto room = BuildRoom(group.id);
            ASSERT_NE(room, nullptr);
            for (int i = 0; i < room->numChildren(); ++i) {
                const Element& child = room->GetChildAt(i);
                // Decoration without a position number may reach past the visible part; only
                // buttons and markers have to stay inside.
                if (!TappedPosition(child.name())) continue;
                // The corners go through the element's own matrix, so that its scale and pivot are
                // taken into account, which position and size alone would miss.
                const auto toRoom = child.LocalToContainerMatrix();
                const auto topLeft = toRoom.MultiplyPoint({0, 0});
                const auto bottomRight = toRoom.MultiplyPoint({child.width(), child.height()});
                SCOPED_TRACE(PackageName(group.id) + " " + child.name() + " on " + std::to_string(screen.width) +
                             "x" + std::to_string(screen.height));
                EXPECT_GE(topLeft.x, left);
                EXPECT_GE(topLeft.y, top);
                EXPECT_LE(bottomRight.x, left + shownWidth);
                EXPECT_LE(bottomRight.y, top + shownHeight);
            }
        }
    }
}

}  // namespace
