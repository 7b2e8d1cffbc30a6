/*
 * Checks the input layer with events made by hand, without a window or a device. Inject and Post
 * calls only queue raw input; BeginFrame takes the queue and turns it into the frame's events and
 * edges, while held presses, keys, position, acceleration and pause last from frame to frame. A
 * test therefore injects, begins a frame and then reads, since a read before BeginFrame still
 * shows the frame before. On the way, the ids of fingers are mapped to small pointer ids, and
 * input that does not fit the current state is dropped or becomes a hover.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::core::Vector2;
using engine::core::Vector3;
using engine::input::Input;
using engine::input::KeyCode;
using engine::input::KeyEvent;
using engine::input::KeyPhase;
using engine::input::PauseInput;
using engine::input::PointerEvent;
using engine::input::PointerInput;
using engine::input::PointerPhase;
using engine::input::PointerSource;
using engine::input::QuitInput;

using Events = std::vector<PointerEvent>;

TEST(Input, EventsWaitForTheNextFrameAndComeOutInOrder) {
    Input input;
    input.InjectPointerDown({100, 200});
    EXPECT_TRUE(input.PointerEvents().empty()) << "nothing is seen before the frame begins";

    input.InjectPointerMove({110, 205});
    input.InjectPointerMove({130, 215});
    input.InjectPointerUp({140, 220});
    input.BeginFrame();
    // An event holds the phase, the pointer's id, its position and whether it is pressed after the
    // event, which is why Up carries false.
    EXPECT_EQ(input.PointerEvents(), (Events{{PointerPhase::Down, 0, {100, 200}, true},
                                             {PointerPhase::Move, 0, {110, 205}, true},
                                             {PointerPhase::Move, 0, {130, 215}, true},
                                             {PointerPhase::Up, 0, {140, 220}, false}}));
    // A press and release within one frame set both edges, while PointerHeld tells the state at
    // the frame's end. Code that looked only at PointerHeld would miss such a quick tap.
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerUp());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), (Vector2{140, 220}));

    // A frame without input must still be begun, as this is what clears the events and edges of
    // the last one.
    input.BeginFrame();
    EXPECT_TRUE(input.PointerEvents().empty());
    EXPECT_FALSE(input.PointerDown());
    EXPECT_FALSE(input.PointerUp());
    EXPECT_EQ(input.PointerPosition(), (Vector2{140, 220})) << "the position stays where it was";
}

TEST(Input, APressIsHeldAcrossFrames) {
    Input input;
    input.InjectPointerDown({10, 10});
    input.BeginFrame();
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    input.InjectPointerMove({20, 10});
    input.BeginFrame();
    // The down edge belongs to the frame in which the press began; after that only PointerHeld
    // tells that it goes on.
    EXPECT_FALSE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerEvents(), (Events{{PointerPhase::Move, 0, {20, 10}, true}}));
    input.InjectPointerUp({20, 10});
    input.BeginFrame();
    EXPECT_TRUE(input.PointerUp());
    EXPECT_FALSE(input.PointerHeld());
}

TEST(Input, StrayPointerEventsAreHoversOrNothing) {
    Input input;
    input.InjectPointerUp({5, 5});            // no press: nothing
    input.InjectPointerMove({6, 6});          // no press: a hover
    input.InjectPointerDown({7, 7});
    input.InjectPointerDown({8, 8});          // already down: nothing more
    input.BeginFrame();
    // Four inputs leave two events. The hover has the id -1 and no press, so it does not count as
    // a pointer, and the second down neither moves the press from {7, 7} nor adds another.
    EXPECT_EQ(input.PointerEvents(), (Events{{PointerPhase::Move, -1, {6, 6}, false},
                                             {PointerPhase::Down, 0, {7, 7}, true}}));
    EXPECT_EQ(input.PointerCount(), 1);
}

TEST(Input, MultiTouchNumbersPressesWithTheLowestFreeId) {
    Input input;
    // The last argument is the finger's own id, which the events do not show. Finger 10 becomes
    // pointer 0 and finger 11 pointer 1; once 10 lifts, 0 is free again, so finger 12 takes 0
    // while 11 keeps 1.
    input.InjectPointerDown({1, 1}, 10);
    input.InjectPointerDown({2, 2}, 11);
    input.InjectPointerUp({1, 1}, 10);
    input.InjectPointerDown({3, 3}, 12);
    input.InjectPointerMove({4, 4}, 11);
    input.BeginFrame();
    EXPECT_EQ(input.PointerEvents(), (Events{{PointerPhase::Down, 0, {1, 1}, true},
                                             {PointerPhase::Down, 1, {2, 2}, true},
                                             {PointerPhase::Up, 0, {1, 1}, false},
                                             {PointerPhase::Down, 0, {3, 3}, true},
                                             {PointerPhase::Move, 1, {4, 4}, true}}));
    // Three presses less one release: fingers 11 and 12 are still down.
    EXPECT_EQ(input.PointerCount(), 2);
}

TEST(Input, OneTouchModeIgnoresASecondFingerUntilItLifts) {
    Input input;
    input.SetMultiTouchEnabled(false);
    input.InjectPointerDown({100, 100}, 0);
    // Finger 0 owns the pointer, so this press is ignored until its own release, not just until
    // finger 0 lifts. If finger 1 took over then, the pointer would jump from {105, 100} to {520,
    // 520} in one step.
    input.InjectPointerDown({500, 500}, 1);
    input.InjectPointerMove({510, 510}, 1);
    input.InjectPointerMove({600, 600}, 7);  // a hover while a press owns the pointer
    input.InjectPointerMove({105, 100}, 0);
    input.InjectPointerUp({105, 100}, 0);
    // Finger 1 is still on the glass: its moves and its up stay ignored after finger 0 lifts.
    input.InjectPointerMove({520, 520}, 1);
    // Gives no event but still has an effect: it ends the ignoring of finger 1, so the next down
    // counts.
    input.InjectPointerUp({520, 520}, 1);
    input.InjectPointerDown({300, 300}, 1);  // a fresh press is tracked again
    input.BeginFrame();
    EXPECT_EQ(input.PointerEvents(), (Events{{PointerPhase::Down, 0, {100, 100}, true},
                                             {PointerPhase::Move, 0, {105, 100}, true},
                                             {PointerPhase::Up, 0, {105, 100}, false},
                                             {PointerPhase::Down, 0, {300, 300}, true}}));
    EXPECT_EQ(input.PointerCount(), 1);
}

TEST(Input, MouseAndTouchAreSeparateSources) {
    Input input;
    // Mouse and touch both use the id 0 here, so a press is known by source and id together. The
    // touch release finds no press of its own and leaves the mouse pressed.
    input.Post(PointerInput{PointerPhase::Down, PointerSource::Mouse, 0, {1, 1}});
    input.Post(PointerInput{PointerPhase::Up, PointerSource::Touch, 0, {2, 2}});  // not the mouse's press
    input.BeginFrame();
    EXPECT_EQ(input.PointerCount(), 1);
    EXPECT_EQ(input.PointerEvents().size(), 1u);
}

TEST(Input, KeysHaveEdgesAndKeepTheirOrderWithText) {
    Input input;
    // Keys and text go through one queue, because a text field has to know whether Backspace came
    // before or after the letter.
    input.InjectKeyDown(KeyCode::Backspace);
    input.InjectText("a");
    input.InjectKeyUp(KeyCode::Backspace);
    input.InjectKeyDown(KeyCode::Escape);
    input.InjectText("");  // nothing typed: no event
    input.BeginFrame();
    // The fields are phase, key, text and repeat: a text event has no key, and a key event has an
    // empty text.
    EXPECT_EQ(input.KeyEvents(), (std::vector<KeyEvent>{{KeyPhase::Down, KeyCode::Backspace, "", false},
                                                        {KeyPhase::Text, KeyCode::None, "a", false},
                                                        {KeyPhase::Up, KeyCode::Backspace, "", false},
                                                        {KeyPhase::Down, KeyCode::Escape, "", false}}));
    // As with the pointer, both edges are set for a key pressed and released in one frame, and it
    // does not count as held.
    EXPECT_TRUE(input.KeyDown(KeyCode::Backspace));
    EXPECT_TRUE(input.KeyUp(KeyCode::Backspace));
    EXPECT_FALSE(input.KeyHeld(KeyCode::Backspace));
    EXPECT_TRUE(input.KeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.KeyHeld(KeyCode::Escape));
    EXPECT_FALSE(input.KeyDown(KeyCode::Return));

    // A system repeat is an event for typing, not a new press.
    input.Post(engine::input::KeyInput{true, KeyCode::Escape, true});
    input.InjectKeyUp(KeyCode::Return);  // never pressed: nothing
    input.BeginFrame();
    EXPECT_FALSE(input.KeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.KeyHeld(KeyCode::Escape));
    EXPECT_EQ(input.KeyEvents(), (std::vector<KeyEvent>{{KeyPhase::Down, KeyCode::Escape, "", true}}));
    EXPECT_FALSE(input.KeyUp(KeyCode::Return));

    input.InjectKeyUp(KeyCode::Escape);
    input.BeginFrame();
    EXPECT_TRUE(input.KeyUp(KeyCode::Escape));
    EXPECT_FALSE(input.KeyHeld(KeyCode::Escape));
    // None and Count stand for no key that can be pressed, and asking for them must answer false.
    EXPECT_FALSE(input.KeyDown(KeyCode::None));
    EXPECT_FALSE(input.KeyDown(KeyCode::Count));
}

TEST(Input, AClaimedFrameShowsNoEdgesToTheLayersBelow) {
    Input input;
    input.InjectKeyDown(KeyCode::Escape);
    input.InjectPointerDown({10, 20});
    input.BeginFrame();
    // Claim comes after BeginFrame and covers that frame alone. It hides edges and event lists
    // from whoever reads later, so one press is not handled by two layers, but held keys stay
    // visible because they are state and not news.
    input.Claim();
    EXPECT_FALSE(input.KeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.KeyEvents().empty());
    EXPECT_FALSE(input.PointerDown());
    EXPECT_TRUE(input.PointerEvents().empty());
    EXPECT_TRUE(input.KeyHeld(KeyCode::Escape));

    input.InjectKeyUp(KeyCode::Escape);
    // This frame is not claimed. The press was tracked even though it was hidden, so the release
    // finds Escape down and gives its edge.
    input.BeginFrame();
    EXPECT_TRUE(input.KeyUp(KeyCode::Escape));
}

TEST(Input, AccelerationPauseAndQuit) {
    Input input;
    EXPECT_EQ(input.Acceleration(), Vector3{});
    input.InjectAcceleration({0.1f, -0.9f, 0.2f});
    input.Post(PauseInput{true});
    input.BeginFrame();
    EXPECT_EQ(input.Acceleration(), (Vector3{0.1f, -0.9f, 0.2f}));
    EXPECT_TRUE(input.Paused());
    EXPECT_TRUE(input.PauseChanged());

    // Focus lost and then the window minimised: one pause, reported once.
    input.Post(PauseInput{true});
    input.BeginFrame();
    EXPECT_TRUE(input.Paused());
    // PauseChanged compares the state with that of the frame before and does not count events, so
    // a second true is no change.
    EXPECT_FALSE(input.PauseChanged());

    // Resuming is a change as well, so PauseChanged reports both directions.
    input.Post(PauseInput{false});
    input.BeginFrame();
    EXPECT_FALSE(input.Paused());
    EXPECT_TRUE(input.PauseChanged());

    EXPECT_FALSE(input.QuitRequested());
    input.Post(QuitInput{});
    // The first frame takes the request in, and the second shows that it is not cleared as an edge
    // would be.
    input.BeginFrame();
    input.BeginFrame();
    EXPECT_TRUE(input.QuitRequested()) << "a quit request stays";
}

}  // namespace
