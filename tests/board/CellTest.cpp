/*
 * Checks one tile at a time: where it lies, how it flies between layer, tray and place row, and
 * how its icon, masks, shade and lift respond. The timed tests start a movement with a callback
 * that writes to a shared list, step the app to just before the expected end, and then step over
 * it. Their frame counts assume 30 frames a second, so a duration that ends inside a frame shows
 * at the next one. Positions are checked from a table, the rest in separate scenarios.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/AtlasManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/host/HostValue.h"
#include "engine/tween/Tweens.h"
#include "play/Block.h"
#include "play/Cell.h"
#include "play/CellExplode.h"
#include "tests/board/BoardFixture.h"

namespace {

using board_testing::BoardTest;
using board_testing::ExpectNear;
using board_testing::Stacked;
using board_testing::Tile;
using engine::core::Vector3;

// One row of the placement table. The name becomes part of the test name, so it has to be unique
// and made of letters, digits or underscores.
struct PlacementCase {
    const char* name;
    CellInfo info;
    float boardScale;
    // Set for a place-row tile: its key and layer.
    std::optional<std::pair<Vector2Int, int>> place;
    // Size after scaling, with the fraction cut off: 136 x 1.02 = 138.72 gives 138.
    Vector2Int cellSize;
    // A key counts in half cells: with a 138 cell, key (-3, 5) lies at -3 x 69 = -207 and 5 x 69 =
    // 345.
    Vector3 position;
};

class CellPlacement : public BoardTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(CellPlacement, LiesAtItsTargetPosition) {
    const PlacementCase& c = GetParam();
    Cell& cell = MakeCell(c.info, c.boardScale);
    // The place key and layer take over from the ones in info, so the row's Tile(0, 0) has no part
    // in the expected position.
    if (c.place) cell.SetAsReplace(c.place->first, c.place->second);
    EXPECT_EQ(cell.CellSize, c.cellSize);
    ExpectNear(cell.TargetPosition(), c.position);
    // A place tile is checked by its target alone; it gets there by MoveToPlace, which has its own
    // test below.
    if (!c.place) ExpectNear(cell.rtf->localPosition(), c.position);
}

// In the stacked rows layer 2 shifts the tile by 27.6, which is 13.8 a layer or a tenth of the 138
// cell. Directions 3, 0, 1 and 2 shift right, down, left and up, and direction 4 shifts nothing. A
// stacked tile on layer 0 has no shift to apply. The place row takes its height from the anchor,
// here -600 + 13.6 for layer 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, CellPlacement,
    ::testing::Values(
        PlacementCase{"Plain", Tile(-3, 5), 1, std::nullopt, {138, 138}, {-207, 345, 0}},
        PlacementCase{"StackedRight", Stacked(-3, 5, 2, 3), 1, std::nullopt, {138, 138}, {-207 + 27.6f, 345, 0}},
        PlacementCase{"StackedDown", Stacked(-3, 5, 2, 0), 1, std::nullopt, {138, 138}, {-207, 345 - 27.6f, 0}},
        PlacementCase{"StackedLeft", Stacked(-3, 5, 2, 1), 1, std::nullopt, {138, 138}, {-207 - 27.6f, 345, 0}},
        PlacementCase{"StackedUp", Stacked(-3, 5, 2, 2), 1, std::nullopt, {138, 138}, {-207, 345 + 27.6f, 0}},
        PlacementCase{"StackedOtherDirection", Stacked(-3, 5, 2, 4), 1, std::nullopt, {138, 138}, {-207, 345, 0}},
        PlacementCase{"StackBottomStaysPut", Stacked(4, -2, 0, 3), 1, std::nullopt, {138, 138}, {276, -138, 0}},
        // 136 x 0.988 x 1.02 = 137.05: -137 / 2 truncates toward zero to -68.
        PlacementCase{"HalvesTruncateTowardZero", Tile(-1, 1), 0.988f, std::nullopt, {137, 137}, {-68, 68, 0}},
        PlacementCase{"PlaceRow", Tile(0, 0), 1, std::make_pair(Vector2Int{4, 0}, 1), {138, 138},
                      {276, BoardTest::PlaceAnchorY + 13.6f, 0}}),
    [](const auto& info) { return info.param.name; });

class CellTile : public BoardTest {
protected:
    // The tile moved into the tray at local position `at`.
    Cell& InTray(Vector3 at) {
        // Starts as an ordinary tile of layer 0 and is then detached, so flights begin without a
        // block, as they do for a tile that has left the board.
        Cell& cell = MakeCell(Tile(0, 0));
        cell.RemoveFromBlock();
        cell.rtf->SetParent(&Rect(tray), false);
        // Set after the new parent, because a local position is measured from the parent.
        cell.rtf->SetLocalPosition(at);
        return cell;
    }

    // Returns null for a name the atlas lacks, so such an expectation does not match a real
    // texture.
    std::shared_ptr<engine::render::Texture> Texture(const char* atlas, const std::string& name) {
        auto sprite = AtlasManager::GetSprite(atlas, name);
        return sprite ? sprite->GetTexture() : nullptr;
    }

    std::vector<std::string> landed;
    // The entry is captured by value, because the callback runs frames after the caller's string
    // has gone.
    Cell::CellAction Note(std::string entry) {
        return [this, entry](Cell&) { landed.push_back(entry); };
    }
};

TEST_F(CellTile, InitBindsScalesAndNamesTheTile) {
    Cell& cell = MakeCell(Tile(-3, 5));
    EXPECT_FLOAT_EQ(cell.cellScale, 1.02f);
    EXPECT_EQ(cell.UnscaleCellSize, (Vector2Int{136, 136}));
    EXPECT_EQ(cell.gameObject().name(), "Cell_(-3, 5)");
    // MakeCell has already made layer 0, so this call returns the existing block and adds none.
    EXPECT_EQ(cell.GetBlock(), &Layer(0));
    EXPECT_EQ(cell.rtf->parent(), Layer(0).rtf.Get());
    ExpectNear(cell.tfContent->localScale(), {1.02f, 1.02f, 1});
    EXPECT_FALSE(cell.shade->gameObject().activeSelf());
    EXPECT_FALSE(cell.Interactable()) << "tiles come from the pool unpickable";
}

TEST_F(CellTile, AFlightToWhereTheTileIsStartsNothing) {
    Cell& cell = InTray({100, 0, 0});
    // With no distance to cover there is no tween and no callback either, so a caller cannot wait
    // for the callback when the tile may already be in place.
    cell.MoveToResultContent({100, 0, 0}, Note("landed"));
    EXPECT_FALSE(cell.IsMoving());
    EXPECT_FALSE(engine::tween::Tweens::IsTweening(*cell.rtf));
    // Gives a late callback time to show up before the list is checked.
    app.StepFrames(10);
    EXPECT_TRUE(landed.empty());
}

TEST_F(CellTile, AFlightToTheTrayTakesItsDistanceOverTheTraySpeed) {
    Cell& cell = InTray({0, 0, 0});
    // The size of a lifted tile; the flight has to bring it back to 1 as well as move it.
    cell.rtf->SetLocalScale({1.25f, 1.25f, 1.25f});
    // 220 units at 2,200 a second: three frames at 30 a second.
    cell.MoveToResultContent({220, 0, 0}, Note("landed"));
    EXPECT_TRUE(cell.IsMoving());
    app.StepFrames(2);
    EXPECT_TRUE(landed.empty());
    EXPECT_LT(cell.rtf->localPosition().x, 220);
    app.StepFrames(1);
    EXPECT_EQ(landed, (std::vector<std::string>{"landed"}));
    EXPECT_FALSE(cell.IsMoving());
    ExpectNear(cell.rtf->localPosition(), {220, 0, 0});
    ExpectNear(cell.rtf->localScale(), {1, 1, 1});
}

TEST_F(CellTile, AResentFlightRestartsWhereTheTileIsAndOnlyItsCallbackRuns) {
    Cell& cell = InTray({0, 0, 0});
    // 440 units at 2,200 a second take 0.2 s, or six frames. Three frames later the tile is
    // halfway, at 220, so the speed is even.
    cell.MoveToResultContent({440, 0, 0}, Note("first"));
    app.StepFrames(3);
    ExpectNear(cell.rtf->localPosition(), {220, 0, 0});
    // 440 units left to 660: six frames.
    cell.AdjustResultPosition({660, 0, 0}, Note("second"));
    app.StepFrames(5);
    EXPECT_TRUE(landed.empty());
    app.StepFrames(1);
    EXPECT_EQ(landed, (std::vector<std::string>{"second"}));
    // By now nine frames have passed and the first flight would have ended at six. The extra
    // frames show that its callback was dropped and that the second does not repeat.
    app.StepFrames(10);
    EXPECT_EQ(landed, (std::vector<std::string>{"second"}));
}

TEST_F(CellTile, ATileGivenBackMidFlightNeverLandsOrCallsBack) {
    Cell& cell = InTray({0, 0, 0});
    // This counter hides the fixture's member of the same name inside the test.
    int lifted = 0;
    cell.OnScaleToMaxAction = [&lifted] { ++lifted; };
    cell.OnMoveToResultEndAction = [&lifted] { ++lifted; };
    // 660 units take 0.3 s, or nine frames, so the tile is cleared two frames into the flight.
    cell.MoveToResultContent({660, 0, 0}, Note("landed"));
    app.StepFrames(2);
    const Vector3 stopped = cell.rtf->localPosition();
    // Clear stops the tween where it stands, empties both handlers, unbinds the block and sets
    // cellScale back to 1. The 30 frames after it run well past the flight's planned end.
    cell.Clear();
    app.StepFrames(30);
    EXPECT_TRUE(landed.empty());
    ExpectNear(cell.rtf->localPosition(), stopped);
    EXPECT_FALSE(cell.IsMoving());
    EXPECT_FALSE(cell.OnScaleToMaxAction);
    EXPECT_FALSE(cell.OnMoveToResultEndAction);
    EXPECT_EQ(cell.GetBlock(), nullptr);
    EXPECT_FLOAT_EQ(cell.cellScale, 1);
    EXPECT_EQ(lifted, 0);
}

TEST_F(CellTile, UndoFliesBackToItsKeyAtTheUndoSpeed) {
    // The neighbours are made before and after the tile under test, which gives it sibling index 1
    // to return to.
    MakeCell(Tile(-2, 0));
    Cell& cell = MakeCell(Tile(2, 0));
    MakeCell(Tile(6, 0));
    cell.RemoveFromBlock();
    cell.rtf->SetParent(&Rect(tray), true);
    // 200 units below its key: 0.1 s at 2,000 a second.
    cell.rtf->SetLocalPosition({138, -200, 0});
    // Parent, block and sibling index are restored at once, while the position takes the whole
    // flight. The tile is therefore part of its layer again before the callback runs.
    cell.MoveToBlock(Layer(0), Note("back"));
    EXPECT_EQ(cell.rtf->parent(), Layer(0).rtf.Get());
    EXPECT_EQ(cell.rtf->GetSiblingIndex(), 1) << "drawn between its neighbours again";
    EXPECT_EQ(cell.GetBlock(), &Layer(0));
    app.StepFrames(2);
    EXPECT_TRUE(landed.empty());
    app.StepFrames(1);
    EXPECT_EQ(landed, (std::vector<std::string>{"back"}));
    ExpectNear(cell.rtf->localPosition(), {138, 0, 0});
}

TEST_F(CellTile, APlaceFlightWaitsThenLandsInThePlaceRowOfItsLayer) {
    Cell& cell = InTray({300, -800, 0});
    // Has to come before MoveToPlace, since it supplies the key and layer the flight aims at: key
    // 2 gives x = 2 x 69 = 138, and layer 0 adds nothing to the anchor height.
    cell.SetAsReplace({2, 0}, 0);
    cell.MoveToPlace(0.1f, Layer(0), Note("placed"));
    // 0.1 s delay, 0.2 s out, 0.05 s wait, 0.1 s back to size: 0.45 s, frame 14.
    app.StepFrames(13);
    EXPECT_TRUE(landed.empty());
    app.StepFrames(1);
    EXPECT_EQ(landed, (std::vector<std::string>{"placed"}));
    EXPECT_EQ(cell.rtf->parent(), Layer(0).rtf.Get());
    ExpectNear(cell.rtf->localPosition(), {138, BoardTest::PlaceAnchorY, 0});
    ExpectNear(cell.rtf->localScale(), {1, 1, 1});
    // InTray took the tile out of this layer, so a count of one shows that landing added it back
    // exactly once.
    EXPECT_EQ(Layer(0).Cells().size(), 1u);
}

TEST_F(CellTile, VanishShrinksThenCallsBack) {
    Cell& cell = MakeCell(Tile(0, 0));
    // Despite the method's name the shrink ends at 0.3 of full size, and the callback runs there.
    cell.ScaleToZero(Note("gone"));
    // 0.15 s up, 0.125 s down: 0.275 s, frame 9.
    app.StepFrames(8);
    EXPECT_TRUE(landed.empty());
    app.StepFrames(1);
    EXPECT_EQ(landed, (std::vector<std::string>{"gone"}));
    ExpectNear(cell.rtf->localScale(), {0.3f, 0.3f, 0.3f});
}

TEST_F(CellTile, ACoveredStackedTileShowsTheQuestionMarkUntilItLeavesItsLayer) {
    Cell& lower = MakeCell(Stacked(0, 0, 0, 3, 5));
    MakeCell(Stacked(0, 0, 1, 3, 6));
    // The icon is chosen from the covering state at the time of the call, so the upper tile has to
    // exist first.
    lower.RefreshSquare();
    EXPECT_EQ(lower.icon->sprite().GetTexture(), Texture("Atlas/Square", "方块-问号2"));
    // Leaving the layer restores the icon by itself; no second RefreshSquare is needed.
    lower.RemoveFromBlock();
    EXPECT_EQ(lower.icon->sprite().GetTexture(), Texture("Atlas/Square", "方块图标5"));
}

TEST_F(CellTile, ACoveredPlainTileKeepsItsKind) {
    // Same arrangement as above but without isMulti: being covered is not enough to hide a tile's
    // kind.
    Cell& lower = MakeCell(Tile(0, 0, 0, 5));
    MakeCell(Tile(0, 0, 1, 6));
    lower.RefreshSquare();
    EXPECT_EQ(lower.icon->sprite().GetTexture(), Texture("Atlas/Square", "方块图标5"));
}

TEST_F(CellTile, FourMaskLayersBreakOneByOneUntilTheFrameIsGone) {
    Cell& cell = MakeCell(Tile(0, 0, 0, 3));
    // Kind 3 under four masks that show kind 8. The frame sprite follows the number of masks left,
    // and the content sprite follows the mask's kind.
    cell.ResetId(3, 4, 8);
    ASSERT_TRUE(cell.imgMaskBoard->gameObject().activeSelf());
    EXPECT_EQ(cell.imgMaskBoard->sprite().GetTexture(), Texture("Atlas/SquareGold", "Mask4"));
    EXPECT_EQ(cell.imgMaskContent->sprite().GetTexture(), Texture("Atlas/SquareGold", "方块图标8"));

    cell.SubMask();
    EXPECT_EQ(cell.MaskCount(), 3);
    // The chip's index is the count that remains: going from 4 to 3 shows chip 3, and the last
    // step to 0 shows chip 0.
    EXPECT_TRUE(cell.gaChips[3]->activeSelf());
    EXPECT_EQ(cell.imgMaskBoard->sprite().GetTexture(), Texture("Atlas/SquareGold", "Mask3"));
    app.StepSeconds(0.35);
    EXPECT_FALSE(cell.gaChips[3]->activeSelf()) << "a chip shows for its clip's 0.3 s";

    for (int i = 0; i < 3; ++i) cell.SubMask();
    EXPECT_EQ(cell.MaskCount(), 0);
    EXPECT_FALSE(cell.imgMaskBoard->gameObject().activeSelf());
    EXPECT_TRUE(cell.gaChips[0]->activeSelf());

    // One call more than there are masks is reported in the log.
    cell.SubMask();
    EXPECT_TRUE(app.Logs().Contains("SubMask on a tile without a gold mask"));
}

TEST_F(CellTile, TheShadeFadesInAndOut) {
    Cell& cell = MakeCell(Tile(0, 0));
    cell.SetShadeVisible(true);
    EXPECT_TRUE(cell.shade->gameObject().activeSelf());
    app.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(cell.shade->color().a, 1);
    cell.SetShadeVisible(false);
    // The object stays active while it fades and is switched off at the end: still on after 0.1 s,
    // off by 0.25 s.
    app.StepSeconds(0.1);
    EXPECT_TRUE(cell.shade->gameObject().activeSelf());
    app.StepSeconds(0.15);
    EXPECT_FALSE(cell.shade->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(cell.shade->color().a, 0);
}

TEST_F(CellTile, AShadeShownAgainMidFadeOutStaysOn) {
    Cell& cell = MakeCell(Tile(0, 0));
    cell.SetShadeVisible(true);
    app.StepSeconds(0.25);
    cell.SetShadeVisible(false);
    // Two frames are about 0.07 s, which is inside the fade-out, since the test above finds the
    // shade still active at 0.1 s.
    app.StepFrames(2);
    cell.SetShadeVisible(true);
    // Long enough for the interrupted fade-out to have switched the object off, had it not been
    // cancelled.
    app.StepSeconds(0.5);
    EXPECT_TRUE(cell.shade->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(cell.shade->color().a, 1);
}

TEST_F(CellTile, ALiftRaisesPlaysVibratesAndGoesBackOnExit) {
    MakeCell(Tile(-2, 0));
    Cell& cell = MakeCell(Tile(0, 0));
    MakeCell(Tile(2, 0));
    // Tiles start unpickable, and without this call OnPointerEnter does nothing.
    cell.SetInteractable(true);
    int atMax = 0;
    cell.OnScaleToMaxAction = [&atMax] { ++atMax; };

    cell.OnPointerEnter(Rect(lifted));
    EXPECT_EQ(sounds, (std::vector<int>{11}));
    EXPECT_EQ(cell.rtf->parent(), &Rect(lifted));
    EXPECT_TRUE(cell.IsJustLeaveFinger());
    // The index is remembered on the way out of the layer, so that OnPointerExit can put the tile
    // back between its neighbours.
    EXPECT_EQ(cell.siblingIndex, 1);
    ASSERT_EQ(app.Host().CountOf("startVibrator"), 1u);
    EXPECT_EQ(app.Host().CallsTo("startVibrator")[0].arguments,
              (std::vector<engine::host::HostValue>{std::vector<std::int64_t>{0, 1}, -1}));

    // 0.05 s to full size.
    app.StepFrames(2);
    EXPECT_TRUE(cell.IsScaleToMax());
    EXPECT_EQ(atMax, 1);
    ExpectNear(cell.rtf->localScale(), {1.25f, 1.25f, 1.25f});
    // The flag clears itself while the tile is still lifted; no exit is needed.
    app.StepSeconds(0.3);
    EXPECT_FALSE(cell.IsJustLeaveFinger());

    // The exit returns the tile to its layer at once, drops the handler and vibrates a second
    // time. Only the size takes time to go back.
    cell.OnPointerExit();
    EXPECT_EQ(cell.rtf->parent(), Layer(0).rtf.Get());
    EXPECT_EQ(cell.rtf->GetSiblingIndex(), 1);
    EXPECT_FALSE(cell.IsScaleToMax());
    EXPECT_FALSE(cell.OnScaleToMaxAction);
    EXPECT_EQ(app.Host().CountOf("startVibrator"), 2u);
    app.StepSeconds(0.25);
    ExpectNear(cell.rtf->localScale(), {1, 1, 1});
}

TEST_F(CellTile, AnUnpickableTileIgnoresTheFinger) {
    Cell& cell = MakeCell(Tile(0, 0));
    cell.OnPointerEnter(Rect(lifted));
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(cell.rtf->parent(), Layer(0).rtf.Get());
    EXPECT_EQ(app.Host().CountOf("startVibrator"), 0u);
}

TEST_F(CellTile, ABurstReleasesItselfByNameOneSecondAfterItPlays) {
    auto made = engine::core::Templates::Instantiate(PlayTemplates::CellExplodePath, &container->transform());
    CellExplode* burst = made->GetComponent<CellExplode>();
    int released = 0;
    burst->Play([&released] { ++released; });
    EXPECT_TRUE(burst->effect->isPlaying());
    // The release is scheduled under the method's name, so renaming Release has to be matched
    // here.
    EXPECT_TRUE(burst->IsInvoking("Release"));
    // 0.95 s and then 0.1 s more lie on either side of the one-second mark.
    app.StepSeconds(0.95);
    EXPECT_EQ(released, 0);
    app.StepSeconds(0.1);
    EXPECT_EQ(released, 1);
}

}  // namespace
