/*
 * Checks the life of procedures run by a procedure component: when they are initialised, entered,
 * updated, left and destroyed. Procedures and ordinary behaviours write "<label>.<callback>" into
 * one shared journal, so a single comparison fixes the order across all of them. The main fixture
 * builds a start-up scene with a behaviour on either side of the component, and the tests step
 * frames and clear the journal at the point they want to measure from. One further test builds its
 * component by hand to leave out the entrance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/framework/ProcedureBase.h"
#include "engine/framework/ProcedureComponent.h"
#include "tests/support/HeadlessApp.h"

namespace engine::framework::test {
namespace {

using Journal = std::vector<std::string>;

class Noting {
protected:
    Noting(Journal& journal, std::string label) : journal(journal), label(std::move(label)) {}
    void Note(const std::string& what) { journal.push_back(label + "." + what); }

    // Held by reference, so the journal must outlive everything that notes into it, including
    // callbacks made while the app shuts down.
    Journal& journal;
    std::string label;
};

// Notes each callback; on enter it may change on at once, and each update it may change once.
class Step : public ProcedureBase, protected Noting {
public:
    Step(Journal& journal, std::string label) : Noting(journal, std::move(label)) {}
    void OnInit(ProcedureOwner&) override { Note("OnInit"); }
    void OnEnter(ProcedureOwner&) override { Note("OnEnter"); }
    void OnUpdate(ProcedureOwner& owner, float elapsed, float realElapsed) override {
        Note("OnUpdate");
        lastElapsed = elapsed;
        lastRealElapsed = realElapsed;
        // The member is emptied before the call, so the action runs once. It also lets the action
        // set a new one for a later update without destroying the function that is still running.
        if (onUpdate) std::exchange(onUpdate, nullptr)(owner);
    }
    void OnLeave(ProcedureOwner&, bool isShutdown) override { Note(isShutdown ? "OnLeave(shutdown)" : "OnLeave"); }
    void OnDestroy(ProcedureOwner&) override { Note("OnDestroy"); }

    // Lets a lambda in a test call ChangeState on behalf of the procedure, with the owner that
    // OnUpdate received.
    template <class T>
    bool Change(ProcedureOwner& owner) {
        return ChangeState<T>(owner);
    }

    std::function<void(ProcedureOwner&)> onUpdate;
    // A negative value cannot come from a frame, so it means that no update has happened yet.
    float lastElapsed = -1;
    float lastRealElapsed = -1;
};

// Each procedure needs a type of its own, because the component looks them up by type.
class First : public Step {
public:
    explicit First(Journal& journal) : Step(journal, "first") {}
};
class Second : public Step {
public:
    explicit Second(Journal& journal) : Step(journal, "second") {}
};
// Left out of the start-up scene, so it stands for a procedure the component does not know.
class Stray : public Step {
public:
    explicit Stray(Journal& journal) : Step(journal, "stray") {}
};

class Witness : public core::Behaviour, protected Noting {
public:
    Witness(Journal& journal, std::string label) : Noting(journal, std::move(label)) {}

protected:
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
};

class ProcedureTest : public ::testing::Test {
public:
    // A start-up scene: a behaviour before the procedure component and one after it.
    void SetUp() override {
        // The lambda runs when the scene is loaded below, and that is when `procedures` gets its
        // value. Creation order matters, because the expected Start order follows it.
        core::Scenes::Register("ProcedureTest", [this](core::Scene&) {
            core::GameObject::Create("Before").AddComponent<Witness>(journal, "before");
            auto& component = core::GameObject::Create("Procedures").AddComponent<ProcedureComponent>();
            component.AddProcedure(std::make_unique<First>(journal));
            component.AddProcedure(std::make_unique<Second>(journal));
            component.SetEntrance<First>();
            procedures = component;
            core::GameObject::Create("After").AddComponent<Witness>(journal, "after");
        });
        // A failed load ends the setup here, as the helpers below dereference `procedures` without
        // a check.
        ASSERT_NE(core::Scenes::LoadStartup("ProcedureTest"), nullptr);
    }

    ProcedureComponent& Procedures() { return *procedures; }
    First& FirstStep() { return *Procedures().GetProcedure<First>(); }

    // Declared before `app` so that it is destroyed after it: the procedures still note OnLeave
    // and OnDestroy while the app goes down.
    Journal journal;
    // Optional so that a test can end the app early with reset() and then read the journal.
    std::optional<support::HeadlessApp> app{std::in_place};
    core::Ref<ProcedureComponent> procedures;
};

TEST_F(ProcedureTest, TheEntranceIsEnteredAtTheEndOfTheFirstFrameAfterEveryAwakeAndStart) {
    app->StepFrames(1);
    // Both OnInit calls fall between the two Starts, where the component's own Start comes. The
    // entrance waits until "after" has started, and it gets no OnUpdate in this first frame.
    EXPECT_EQ(journal, (Journal{"before.Awake", "after.Awake", "before.Start", "first.OnInit", "second.OnInit",
                                "after.Start", "first.OnEnter"}));
    journal.clear();
    app->StepFrames(1);
    EXPECT_EQ(journal, (Journal{"first.OnUpdate"}));
}

TEST_F(ProcedureTest, OnUpdateGetsTheScaledAndTheRealFrameTime) {
    // The entrance must be entered first, as updates reach only the current procedure. With a
    // scale of 0.5, the 0.1 s frame then gives 0.05 scaled and 0.1 real.
    app->StepFrames(1);
    core::Time::SetTimeScale(0.5f);
    app->StepFrame(0.1);
    EXPECT_FLOAT_EQ(FirstStep().lastElapsed, 0.05f);
    EXPECT_FLOAT_EQ(FirstStep().lastRealElapsed, 0.1f);
}

TEST_F(ProcedureTest, ChangeStateLeavesAndEntersBeforeItReturns) {
    app->StepFrames(1);
    journal.clear();
    FirstStep().onUpdate = [this](ProcedureOwner& owner) {
        EXPECT_TRUE(FirstStep().Change<Second>(owner));
        // Noted after Change, so its place at the end of the journal proves that the leave and the
        // enter ran inside that call. The new procedure gets its first OnUpdate only in the next
        // frame.
        journal.push_back("returned");
    };
    app->StepFrames(1);
    EXPECT_EQ(journal, (Journal{"first.OnUpdate", "first.OnLeave", "second.OnEnter", "returned"}));
    EXPECT_EQ(Procedures().CurrentProcedure(), Procedures().GetProcedure<Second>());
    journal.clear();
    app->StepFrames(1);
    EXPECT_EQ(journal, (Journal{"second.OnUpdate"}));
}

TEST_F(ProcedureTest, ChangeStateToAProcedureNotInTheListIsLoggedAndChangesNothing) {
    app->StepFrames(1);
    journal.clear();
    EXPECT_FALSE(Procedures().ChangeState<Stray>());
    EXPECT_TRUE(app->Logs().Contains(core::LogLevel::Error, "Stray"));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Procedures().CurrentProcedure(), &FirstStep());
}

TEST_F(ProcedureTest, QuittingLeavesTheCurrentWithShutdownAndDestroysEveryProcedure) {
    app->StepFrames(2);
    journal.clear();
    // Destroys the app while the journal lives on. Only the current procedure is left, with the
    // shutdown flag; the second was never entered, so it is only destroyed.
    app.reset();
    EXPECT_EQ(journal, (Journal{"first.OnLeave(shutdown)", "first.OnDestroy", "second.OnDestroy"}));
}

TEST_F(ProcedureTest, ProceduresAreFixedOnceTheMachineStarts) {
    app->StepFrames(1);
    Procedures().AddProcedure(std::make_unique<Stray>(journal));
    EXPECT_FALSE(Procedures().HasProcedure<Stray>());
    EXPECT_TRUE(app->Logs().Contains(core::LogLevel::Error, "before the machine starts"));
}

TEST(ProcedureSetupTest, WithoutAnEntranceNothingRunsAndItIsLogged) {
    // Declared before the app for the same reason as in the fixture: the procedure still writes
    // here when the app is destroyed.
    Journal journal;
    support::HeadlessApp app;
    auto& component = core::GameObject::Create("Procedures").AddComponent<ProcedureComponent>();
    component.AddProcedure(std::make_unique<First>(journal));
    // The duplicate type is refused with an error, which is why the journal ends with one OnInit,
    // not two. With no entrance set, the procedure is initialised but never entered or updated.
    component.AddProcedure(std::make_unique<First>(journal));
    EXPECT_TRUE(app.Logs().Contains(core::LogLevel::Error, "a second"));
    app.StepFrames(2);
    EXPECT_EQ(component.CurrentProcedure(), nullptr);
    EXPECT_TRUE(app.Logs().Contains(core::LogLevel::Error, "no entrance"));
    EXPECT_EQ(journal, (Journal{"first.OnInit"}));
}

}  // namespace
}  // namespace engine::framework::test
