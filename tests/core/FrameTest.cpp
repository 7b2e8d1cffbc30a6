/*
 * Checks what happens inside one application frame and how its length is set. Behaviours and frame
 * systems write to the shared journal, whose order is then compared with the expected steps.
 * Further tests cover errors thrown in callbacks, capped and scaled frame times, and which
 * application is current. Unless a test passes a length, a step lasts one over the target frame
 * rate, so the results don't depend on the machine's speed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTest.h"
#include "Recorder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine::core::test {
namespace {

// Writes every step of the frame it can see to the journal.
class FrameWitness : public Behaviour {
public:
    // The parameter hides the member of the same name and isn't captured, hence this->journal in
    // the lambda.
    explicit FrameWitness(std::vector<std::string>& journal) : journal(journal) {
        RegisterMethod("Delayed", [this] { this->journal.push_back("delayed call"); });
    }

protected:
    void Start() override {
        journal.push_back("Start");
        StartRoutine(Watch());
        // The interval equals one frame at 30 a second, so the call comes once a frame.
        InvokeRepeating("Delayed", 0, 1.0f / 30);
    }
    void Update() override { journal.push_back("Update"); }
    void LateUpdate() override { journal.push_back("LateUpdate"); }
    void OnDestroy() override { journal.push_back("OnDestroy"); }

private:
    Routine Watch() {
        for (;;) {
            // Waits before writing, so the routine leaves no entry in the frame that ran Start.
            // From then on each pass writes twice in a frame, at two different points.
            co_await NextFrame{};
            journal.push_back("routine");
            co_await EndOfFrame{};
            journal.push_back("end of frame");
        }
    }

    // Belongs to the fixture and must outlive this behaviour, which still writes to it in
    // OnDestroy.
    std::vector<std::string>& journal;
};

class FrameTest : public CoreTest {};

TEST_F(FrameTest, OneFrameRunsItsStepsInOrder) {
    // Added in an order unlike the frame's, so the sequence in the journal must come from the
    // stages and not from the order of adding.
    app.AddFrameSystem(FrameStage::Draw, [this] { journal.push_back("Draw"); });
    app.AddFrameSystem(FrameStage::Animators, [this] { journal.push_back("Animators"); });
    app.AddFrameSystem(FrameStage::Tweens, [this] { journal.push_back("Tweens"); });
    app.AddFrameSystem(FrameStage::Input, [this] { journal.push_back("Input"); });
    GameObject& object = Make("Witness");
    object.AddComponent<FrameWitness>(journal);
    Step();
    Step();
    // The object still goes through the whole next frame, and OnDestroy comes at its very end.
    Object::Destroy(object);
    Step();
    const std::vector<std::string> later = {"Input",     "Update",     "routine", "delayed call", "Tweens",
                                            "Animators", "LateUpdate", "Draw",    "end of frame"};
    // The first frame has Start but no routine, delayed call or end-of-frame entry, because Start
    // has only just asked for them.
    std::vector<std::string> expected = {"frame",  "Input",     "Start",      "Update",
                                         "Tweens", "Animators", "LateUpdate", "Draw"};
    expected.push_back("frame");
    expected.insert(expected.end(), later.begin(), later.end());
    expected.push_back("frame");
    expected.insert(expected.end(), later.begin(), later.end());
    expected.push_back("OnDestroy");
    EXPECT_EQ(journal, expected);
}

TEST_F(FrameTest, ThrowingCallbacksAreLoggedAndTheFrameGoesOn) {
    class Thrower : public Behaviour {
    protected:
        void Update() override { throw std::runtime_error("board exploded"); }
    };
    class Dereferencer : public Behaviour {
    protected:
        // dead is never set, so using it must raise an error that can be logged instead of reading
        // a bad pointer.
        void Update() override { dead->name(); }
        Ref<GameObject> dead;
    };
    Make("Thrower").AddComponent<Thrower>();
    Make("Dereferencer").AddComponent<Dereferencer>();
    // Made last, so its entries show that the two failing behaviours before it don't stop the
    // others.
    Make("After").AddComponent<Recorder>(journal, "after");
    app.AddFrameSystem(FrameStage::Tweens, [] { throw std::runtime_error("tween broke"); });
    // Drops anything written while the objects were made, leaving just the frame's entries to
    // compare.
    journal.clear();
    Step();
    // LateUpdate comes after the Tweens stage, so its entry also shows that the failing system
    // didn't end the frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"frame", "after.Start", "after.Update", "after.LateUpdate"}));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "board exploded"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Update"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "destroyed"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "tween broke"));
}

TEST_F(FrameTest, RemovedSystemNoLongerRuns) {
    int runs = 0;
    int id = app.AddFrameSystem(FrameStage::Input, [&runs] { ++runs; });
    app.Step();
    app.RemoveFrameSystem(id);
    app.Step();
    EXPECT_EQ(runs, 1);
    // An empty function is not added: the result is 0 and an error is logged.
    EXPECT_EQ(app.AddFrameSystem(FrameStage::Input, nullptr), 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "empty system"));
}

TEST_F(FrameTest, HeadlessFramesLastOneOverTheTargetFrameRate) {
    EXPECT_EQ(Time::targetFrameRate(), 30);
    EXPECT_EQ(Time::frameCount(), 0);
    for (int i = 0; i < 30; ++i) app.Step();
    EXPECT_EQ(Time::frameCount(), 30);
    // The sum of thirty float steps of 1/30 needn't be exactly 1, hence the tolerance.
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5f);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 30, 1e-7f);
    Time::SetTargetFrameRate(60);
    app.Step();
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 60, 1e-7f);
    // Zero is no usable rate, and the default of 30 comes back instead of the 60 set before.
    Time::SetTargetFrameRate(0);
    EXPECT_EQ(Time::targetFrameRate(), 30);
}

struct FrameLengthCase {
    const char* name;
    // Chooses StepMeasured, which caps long frames, over Step, which takes the length as given.
    bool measured;
    double seconds;
    float timeScale;
    float deltaTime;
    float unscaledDeltaTime;
};

class FrameLengthTest : public CoreTest, public ::testing::WithParamInterface<FrameLengthCase> {};

// One frame on a fresh application, so the running totals must equal that frame's own lengths.
TEST_P(FrameLengthTest, SetsTheFrameTimes) {
    const FrameLengthCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    if (c.measured)
        app.StepMeasured(c.seconds);
    else
        app.Step(c.seconds);
    EXPECT_FLOAT_EQ(Time::deltaTime(), c.deltaTime);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.unscaledDeltaTime);
    EXPECT_FLOAT_EQ(Time::time(), c.deltaTime);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), c.unscaledDeltaTime);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), c.unscaledDeltaTime);
}

// A measured frame adds at most 1/3 s of game time, while unscaled time keeps the real length. The
// cap comes first: 1.0 s is cut to 1/3 and then halved to 1/6, whereas scaling first would give
// 0.5 and a capped 1/3.
const FrameLengthCase frameLengthCases[] = {
    {"SetLengthTakenAsItIs", false, 1.0, 1, 1.0f, 1.0f},
    {"SetLengthScaled", false, 0.5, 0.5f, 0.25f, 0.5f},
    {"MeasuredShortFrame", true, 0.02, 1, 0.02f, 0.02f},
    {"MeasuredLongFrameIsCapped", true, 2.0, 1, 1.0f / 3, 2.0f},
    {"MeasuredCapComesBeforeScaling", true, 1.0, 0.5f, 1.0f / 6, 1.0f},
    {"Paused", false, 0.1, 0, 0, 0.1f},
};

INSTANTIATE_TEST_SUITE_P(Time, FrameLengthTest, ::testing::ValuesIn(frameLengthCases),
                         [](const ::testing::TestParamInfo<FrameLengthCase>& info) { return info.param.name; });

// A negative scale leaves the old one in place, and a negative length counts as 0. Both log an
// error, which makes the two expected.
TEST_F(FrameTest, BadValuesAreRefused) {
    Time::SetTimeScale(-1);
    EXPECT_EQ(Time::timeScale(), 1);
    app.Step(-0.5);
    EXPECT_EQ(Time::deltaTime(), 0);
    EXPECT_EQ(logs.Count(LogLevel::Error), 2);
}

TEST(ApplicationTest, NewestIsCurrentAndTimeStartsAgain) {
    Application first;
    EXPECT_EQ(Application::Current(), &first);
    first.Step();
    {
        Application second;
        EXPECT_EQ(Application::Current(), &second);
        EXPECT_EQ(Time::frameCount(), 0);
    }
    // The end of the newest application doesn't bring the older one back by itself; first becomes
    // current again when it steps.
    EXPECT_EQ(Application::Current(), nullptr);
    first.Step();
    EXPECT_EQ(Application::Current(), &first);
}

// Quit just sets a flag, so whoever runs the frames has to ask for it and stop.
TEST(ApplicationTest, QuitIsOnlyRequested) {
    Application app;
    EXPECT_FALSE(app.isQuitRequested());
    app.Quit();
    EXPECT_TRUE(app.isQuitRequested());
}

}  // namespace
}  // namespace engine::core::test
