/*
 * Plays a stage of free tiles through the input layer and checks the tray's order, its slot
 * positions, when a loss is judged, and how the timing of press, lift and release decides a pick.
 * Tiles are grouped by kind under letters, so "AAB" means two tiles of one kind and one of
 * another. Send taps without waiting for landings and Land waits until none is flying, so the
 * order of these calls decides which state a check sees. The later tests step short fixed frames
 * to place a press and release within the lift.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ugui/PointerEventData.h"
#include "tests/play_window/PlayWindowFixture.h"

namespace {

using play_window_testing::PlayWindowTest;

// Level 10's first stage replaced by 21 free tiles of seven kinds, three of each.
class TrayTest : public PlayWindowTest {
protected:
    // The stage has to be written before Start loads the level, and byKind is filled after it,
    // once the tiles exist. Seven kinds in 21 tiles give each kind a single group of three.
    TrayTest() {
        resources.WriteStage(1001, play_window_testing::FreeStage(7, 3, 7));
        Start(10);
        for (const auto& cell : Window()->m_Cells) byKind[cell->Id()].push_back(cell.Get());
    }

    // Letter 'A' is the first kind met on the board, 'B' the second, ...
    int Kind(char letter) {
        // The map is ordered by kind id, so letters follow ascending ids. Only as many letters are
        // valid as the board has kinds, here 'A' to 'G'; one beyond would step past the end.
        auto it = byKind.begin();
        std::advance(it, letter - 'A');
        return it->first;
    }
    // A board tile of the kind not sent yet.
    Cell* Next(char letter) {
        // A tile that was sent has left m_Cells but its pointer stays in byKind, so the pointers
        // are only compared by address until a match in m_Cells shows that the tile is still on
        // the board.
        std::vector<Cell*>& tiles = byKind[Kind(letter)];
        for (Cell* cell : tiles)
            if (std::find_if(Window()->m_Cells.begin(), Window()->m_Cells.end(),
                             [cell](const auto& held) { return held.Get() == cell; }) != Window()->m_Cells.end())
                return cell;
        return nullptr;
    }
    std::string Tray() {
        std::string letters;
        // An empty tray entry comes back as -1, matches no letter and adds nothing to the string.
        for (int kind : TrayKinds())
            for (char letter = 'A'; letter <= 'G'; ++letter)
                if (Kind(letter) == kind) letters += letter;
        return letters;
    }
    void Send(const std::string& letters) {
        for (char letter : letters) {
            Cell* cell = Next(letter);
            // A failed assertion leaves Send only, and the calling test goes on.
            ASSERT_NE(cell, nullptr) << letter;
            TapCell(*cell);
        }
    }
    // The stage again from the start, with the windows of the last one closed.
    void Reload() {
        Manager().HideAllPopupWindows();
        GameWindow* window = Window();
        window->ProLoadLevel(10, 0, [window] { window->LoadLevel(); }, 0.3f);
        ASSERT_TRUE(app.RunUntil([this] { return !Window()->m_Cells.empty() && AllSettled(); }, 5));
        // The old pointers belong to the tiles of the previous load, so the groups are built anew.
        byKind.clear();
        for (const auto& cell : Window()->m_Cells) byKind[cell->Id()].push_back(cell.Get());
        // Asked also searches the log, so a loss logged for an earlier row would otherwise count
        // for the next one.
        app.Logs().Clear();
    }
    void Land() { ASSERT_TRUE(app.RunUntil([this] { return Window()->moveToResultCells.empty(); }, 3)); }

    // Tiles by kind id as they stood when the stage was loaded; sending a tile doesn't remove it
    // from here.
    std::map<int, std::vector<Cell*>> byKind;
};

// A tile is inserted behind the last of its kind: "AAB" and another A give "AAAB", which becomes
// "B" once the triple goes. Seven tiles lose only without a triple, so "AAABCDE" plays on with
// four and "AABBCCD" is lost.
TEST_F(TrayTest, TilesJoinBehindTheirKindAndThreeAlikeVanishAfterTheLastLanding) {
    struct Row {
        std::string first;   // sent and landed
        std::string then;    // sent at once after
        std::string inOrder; // the tray right after the last send
        std::string after;   // once everything has landed and vanished
        bool lost;
    };
    const std::vector<Row> rows{
        {"AB", "A", "AAB", "AAB", false},
        {"AAB", "A", "AAAB", "B", false},
        {"", "ABCDEFG", "ABCDEFG", "ABCDEFG", true},
        {"", "AAABCDE", "AAABCDE", "BCDE", false},
        {"", "AABBCCD", "AABBCCD", "AABBCCD", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.first + "+" + row.then);
        Reload();
        Send(row.first);
        Land();
        Send(row.then);
        EXPECT_EQ(Tray(), row.inOrder);
        Land();
        // Land returns when the last flight ends, but the triple takes a little longer to vanish.
        app.StepSeconds(0.6);
        EXPECT_EQ(Tray(), row.after);
        EXPECT_EQ(Asked(GameWindow::FailedWindowName), row.lost);
    }
}

TEST_F(TrayTest, NoLossIsJudgedWhileATileStillFlies) {
    Send("ABCDEF");
    Land();
    Send("G");
    ASSERT_EQ(Window()->resultCells.size(), 7u);
    Cell& last = *Window()->resultCells.back();
    // The check is made with the seventh tile in flight, since a full tray alone must not count as
    // a loss.
    ASSERT_TRUE(app.RunUntil([&] { return last.IsMoving(); }, 0.2));
    EXPECT_FALSE(Asked(GameWindow::FailedWindowName));
    Land();
    EXPECT_TRUE(Asked(GameWindow::FailedWindowName));
}

TEST_F(TrayTest, AnEighthTileFliesRightOfTheSeventhWhileATripleIsStillFlying) {
    Send("BCDE");
    Land();
    Send("AAA");
    // Seven tiles lie in the tray, but the three A's form a triple and aren't counted. That leaves
    // four, so F is still accepted as the eighth.
    EXPECT_EQ(Window()->UnRemoveResultCount(), 4);
    Send("F");
    ASSERT_EQ(Window()->resultCells.size(), 8u);
    Cell& last = *Window()->resultCells.back();
    ASSERT_TRUE(app.RunUntil([&] { return last.IsMoving(); }, 0.2));
    // Heading for the eighth slot, beyond the seventh.
    const engine::core::Vector3 from = last.RectTransform().localPosition();
    app.StepFrames(1);
    const engine::core::Vector3 step = last.RectTransform().localPosition() - from;
    const engine::core::Vector3 target{std::trunc(Window()->CalculateResultX(7)), 0, 0};
    const engine::core::Vector3 way = target - from;
    // The cross product is near zero when the step lies along the way to the slot; scaled by both
    // lengths, the tolerance allows a sine of 0.01. The dot product below rules out the opposite
    // direction.
    EXPECT_NEAR(step.x * way.y - step.y * way.x, 0, 1e-2f * way.Length() * step.Length());
    EXPECT_GT(step.x * way.x + step.y * way.y, 0);
    app.StepSeconds(0.6);
    EXPECT_EQ(Tray(), "BCDEF");
}

TEST_F(TrayTest, SlotsLieThreeSlotWidthsEitherSideOfTheMiddle) {
    struct Row {
        float scale;
        std::vector<float> xs;
    };
    // Slot 3 is the middle at 0 and neighbours are 136 times the scale apart. At 0.93167704 that
    // is about 126.708, so slot 0 lies at -380.12 and slot 7 at 506.83, both cut toward zero.
    const Row rows[] = {{1, {-408, -272, -136, 0, 136, 272, 408, 544}},
                        {0.93167704f, {-380, -253, -126, 0, 126, 253, 380, 506}}};
    for (const Row& row : rows) {
        Window()->cellScale = row.scale;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(std::trunc(Window()->CalculateResultX(i)), row.xs[static_cast<std::size_t>(i)])
                << row.scale << " slot " << i;
    }
}

// Frames of 0.02 s, shorter than the 0.05 s lift.
class PickTiming : public TrayTest {
protected:
    static constexpr double Frame = 0.02;

    void Press(engine::core::Vector2 at) {
        app.Input().InjectPointerDown(at);
        app.StepFrame(Frame);
    }
    void Release(engine::core::Vector2 at) {
        app.Input().InjectPointerUp(at);
        app.StepFrame(Frame);
    }
    void Hold(double seconds) {
        // The small margin keeps rounding in the summed frame times from adding a frame: 0.1 s is
        // five frames, and 0 is none.
        for (double t = 0; t < seconds - 1e-9; t += Frame) app.StepFrame(Frame);
    }
    // True from the moment the tile enters the tray, whether or not it has landed.
    bool Sent(const Cell& cell) {
        return std::any_of(Window()->resultCells.begin(), Window()->resultCells.end(),
                           [&cell](const auto& held) { return held.Get() == &cell; });
    }
};

TEST_F(PickTiming, AQuickTapSendsWhereverItEndsAndASlowReleaseOnlyOverTheTile) {
    struct Row {
        const char* name;
        double hold;
        bool slideOff;
        bool sent;
    };
    const Row rows[] = {{"quick, slid off", 0.1, true, true},
                        {"slow, slid off", 0.4, true, false},
                        {"slow, over the tile", 0.4, false, true}};
    char letter = 'A';
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new kind for each row keeps triples from forming and removing the tile under test.
        Cell* cell = Next(letter++);
        const engine::core::Vector2 at = PointOf(*cell);
        Press(at);
        EXPECT_EQ(Window()->curCell.Get(), cell);
        Hold(row.hold);
        Release(row.slideOff ? engine::core::Vector2{at.x, 60} : at);
        EXPECT_EQ(Sent(*cell), row.sent);
        Land();
        app.StepSeconds(0.3);
        if (!row.sent) {
            EXPECT_FLOAT_EQ(cell->RectTransform().localScale().x, 1) << "dropped back";
            EXPECT_FALSE(Window()->curCell);
        }
    }
}

// With no hold the release comes 0.02 s after the press, so the flight waits for the lift to end
// at 0.05 s. After a hold of 0.2 s the lift is long over and the release decides.
TEST_F(PickTiming, TheFlightStartsAtTheEndOfTheLiftOrAtTheReleaseIfLater) {
    struct Row {
        double hold;
        double startsAfterPress;
    };
    const Row rows[] = {{0.0, 0.05}, {0.2, 0.2}};
    char letter = 'A';
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hold);
        Cell* cell = Next(letter++);
        const engine::core::Vector2 at = PointOf(*cell);
        // Press injects the event and then steps, so the window sees it at the time of the coming
        // frame.
        const double pressed = engine::core::Time::timeAsDouble() + Frame;
        Press(at);
        Hold(row.hold);
        Release(at);
        double started = -1;
        for (int i = 0; i < 20 && started < 0; ++i) {
            if (cell->IsMoving()) started = engine::core::Time::timeAsDouble() - pressed;
            app.StepFrame(Frame);
        }
        // Accepts a start from the expected moment up to two frames later, 0.05 to 0.09 s in the
        // first row. If no flight was seen, started is still -1 and fails.
        EXPECT_NEAR(started, row.startsAfterPress + Frame, Frame + 1e-6);
        Land();
    }
}

TEST_F(PickTiming, PressingBWhileAIsLiftedDropsAAndLiftsB) {
    Cell* a = Next('A');
    Cell* b = Next('B');
    Press(PointOf(*a));
    Hold(0.1);
    ASSERT_GT(a->RectTransform().localScale().x, 1.2f);
    // The pointer is still held on A, so B's press goes straight to the window. It carries the
    // screen position, not the design-space point that PointOf gives for injected input.
    engine::ugui::PointerEventData press;
    press.position = engine::ugui::RectUtility::WorldToScreen(Manager().UICamera(), b->RectTransform().position());
    Window()->OnPointerDown(press);
    EXPECT_EQ(Window()->curCell.Get(), b);
    Hold(0.3);
    EXPECT_FLOAT_EQ(a->RectTransform().localScale().x, 1);
    EXPECT_GT(b->RectTransform().localScale().x, 1.2f);
    // A dropped tile must also hang under its own block again, not just be back at its size.
    EXPECT_EQ(a->RectTransform().parent(), &a->GetBlock()->RectTransform());
}

TEST_F(PickTiming, SixUnmatchedStillPickAndSevenUnmatchedPickNothing) {
    Send("ABCDEF");
    Land();
    Cell* seventh = Next('G');
    TapCell(*seventh);
    EXPECT_TRUE(Sent(*seventh));
    Land();
    ASSERT_EQ(Window()->UnRemoveResultCount(), 7);
    Cell* more = Next('A');
    Press(PointOf(*more));
    // Holds both when curCell is empty and when it refers to another tile; only a pick of this
    // tile fails.
    EXPECT_FALSE(Window()->curCell && Window()->curCell.Get() == more);
    Release(PointOf(*more));
    Hold(0.3);
    EXPECT_FALSE(Sent(*more));
    EXPECT_FLOAT_EQ(more->RectTransform().localScale().x, 1);
}

}  // namespace
