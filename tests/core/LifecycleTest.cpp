/*
 * Runs scripted calls on objects and compares the journal of callbacks they cause, entry by entry,
 * with an expected list. In the table-driven part each case gets a fresh fixture, an optional
 * arrange step and an act step, and the whole journal of the act step must match, so a missing,
 * extra or swapped callback fails. Recorder components write the callback entries, each Step
 * contributes a "frame" entry ahead of that frame's callbacks, and some cases push marks of their
 * own between calls. The tests after the table cover spawning during Update, update order,
 * component searches, the fixed Transform and application teardown.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CoreTest.h"
#include "Recorder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::core::test {
namespace {

// The case struct names the fixture in its function signatures and the fixture names the case as
// its parameter type, so one of them has to be declared ahead.
class LifecycleTableTest;

struct LifecycleCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Runs first; what it writes to the journal is dropped.
    std::function<void(LifecycleTableTest&)> arrange;
    std::function<void(LifecycleTableTest&)> act;
    // The complete journal of the act step; an empty list demands that nothing was written.
    std::vector<std::string> expected;
};

class LifecycleTableTest : public CoreTest, public ::testing::WithParamInterface<LifecycleCase> {
public:
    // An object with a recorder labelled like the object in lower case.
    GameObject& Add(const std::string& name, const std::string& parent = "", bool active = true) {
        // The parent is looked up by name, so it has to be added before its children.
        GameObject& object = Make(name, parent.empty() ? nullptr : &Get(parent), active);
        std::string label = name;
        // The cast to unsigned char matters because tolower is undefined for negative char values
        // other than EOF.
        for (char& c : label) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // On an active object this call already writes Awake and OnEnable; on an inactive one it
        // writes nothing yet.
        object.AddComponent<Recorder>(journal, label);
        named[name] = object;
        return object;
    }
    // Throws std::out_of_range for a name that was never added, and needs the object to be still
    // alive.
    GameObject& Get(const std::string& name) { return *named.at(name); }
    // With several recorders on one object this gives the one that Add attached, which comes
    // first.
    Recorder& RecorderOf(const std::string& name) { return *Get(name).GetComponent<Recorder>(); }

    std::map<std::string, Ref<GameObject>> named;
};

TEST_P(LifecycleTableTest, CallbacksComeInOrder) {
    const LifecycleCase& c = GetParam();
    // A case with nothing to arrange holds nullptr, and calling an empty std::function would
    // throw.
    if (c.arrange) c.arrange(*this);
    // Cleared in place, since the recorders already made keep a reference to this very vector.
    journal.clear();
    c.act(*this);
    EXPECT_EQ(journal, c.expected);
}

const LifecycleCase lifecycleCases[] = {
    {"AddedToActiveObject",
     nullptr,
     [](LifecycleTableTest& t) {
         t.Add("A");
         // The first frame gives Start, Update and LateUpdate together; the second shows that
         // Start isn't repeated.
         t.Step();
         t.Step();
     },
     {"a.Awake", "a.OnEnable", "frame", "a.Start", "a.Update", "a.LateUpdate", "frame", "a.Update", "a.LateUpdate"}},
    {"AddedToInactiveObjectWakesOnActivation",
     nullptr,
     [](LifecycleTableTest& t) {
         t.Add("A", "", false);
         // This mark comes first in the expected list, which proves that adding to an inactive
         // object writes nothing.
         t.journal.push_back("activate");
         t.Get("A").SetActive(true);
     },
     {"activate", "a.Awake", "a.OnEnable"}},
    {"TwoBehavioursWakeInComponentOrder",
     nullptr,
     [](LifecycleTableTest& t) {
         GameObject& a = t.Add("A", "", false);
         // Attached directly because Add would make another object. The first behaviour gets both
         // Awake and OnEnable before the second one wakes.
         a.AddComponent<Recorder>(t.journal, "b");
         a.SetActive(true);
     },
     {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}},
    {"DisabledBehaviourWakesButIsNotEnabled",
     [](LifecycleTableTest& t) { t.Add("A", "", false); },
     [](LifecycleTableTest& t) {
         // Awake depends on the object being active alone, while OnEnable and Start also need the
         // behaviour enabled. Hence the first frame stays empty and Start comes in the second.
         t.RecorderOf("A").SetEnabled(false);
         t.Get("A").SetActive(true);
         t.Step();
         t.RecorderOf("A").SetEnabled(true);
         t.Step();
     },
     {"a.Awake", "frame", "a.OnEnable", "frame", "a.Start", "a.Update", "a.LateUpdate"}},
    {"ReactivationEnablesWithoutAwakeOrStart",
     [](LifecycleTableTest& t) {
         t.Add("A");
         // Uses up Start before the journal is cleared, so a second Start after reactivation would
         // show.
         t.Step();
     },
     [](LifecycleTableTest& t) {
         t.Get("A").SetActive(false);
         t.Step();
         t.Get("A").SetActive(true);
         t.Step();
     },
     {"a.OnDisable", "frame", "a.OnEnable", "frame", "a.Update", "a.LateUpdate"}},
    {"StartComesOnceEvenWhenDisabledBeforeItsFrame",
     nullptr,
     [](LifecycleTableTest& t) {
         t.Add("A");
         // Disabled after OnEnable but before any frame, so Start stays owed through the empty
         // first frame. It comes in the second, and the third shows it isn't given again.
         t.RecorderOf("A").SetEnabled(false);
         t.Step();
         t.RecorderOf("A").SetEnabled(true);
         t.Step();
         t.Step();
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "frame", "a.OnEnable", "frame", "a.Start", "a.Update", "a.LateUpdate",
      "frame", "a.Update", "a.LateUpdate"}},
    {"DisabledBehaviourSkipsUpdate",
     [](LifecycleTableTest& t) {
         t.Add("A");
         t.Step();
     },
     [](LifecycleTableTest& t) {
         t.RecorderOf("A").SetEnabled(false);
         t.Step();
         t.RecorderOf("A").SetEnabled(true);
         t.Step();
     },
     {"a.OnDisable", "frame", "a.OnEnable", "frame", "a.Update", "a.LateUpdate"}},
    {"ParentDeactivationReachesChildrenParentFirst",
     [](LifecycleTableTest& t) {
         t.Add("P");
         t.Add("C", "P");
     },
     [](LifecycleTableTest& t) {
         // No Step is taken here: the callbacks run inside SetActive itself, so no "frame" entry
         // is expected.
         t.Get("P").SetActive(false);
         t.Get("P").SetActive(true);
     },
     {"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}},
    {"InactiveChildStaysAsleepWhenParentActivates",
     [](LifecycleTableTest& t) {
         t.Add("P", "", false);
         t.Add("C", "P", false);
     },
     [](LifecycleTableTest& t) { t.Get("P").SetActive(true); },
     {"p.Awake", "p.OnEnable"}},
    {"ChildActivatedUnderInactiveParentWaits",
     [](LifecycleTableTest& t) {
         t.Add("P", "", false);
         t.Add("C", "P", false);
     },
     [](LifecycleTableTest& t) {
         // Sets only the child's own state; it wakes later, after its parent, once the whole chain
         // above it is active.
         t.Get("C").SetActive(true);
         t.journal.push_back("parent");
         t.Get("P").SetActive(true);
     },
     {"parent", "p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}},
    {"ReparentingUnderInactiveParentDisables",
     [](LifecycleTableTest& t) {
         t.Add("A");
         t.Add("P", "", false);
     },
     [](LifecycleTableTest& t) {
         // Moving counts as a change of activity: under the inactive P the object is disabled at
         // once, and back at the scene root it is enabled again, without a second Awake.
         t.Get("A").transform().SetParent(&t.Get("P").transform());
         t.Get("A").transform().SetParent(nullptr);
     },
     {"a.OnDisable", "a.OnEnable"}},
    {"DestroyWaitsForTheEndOfTheFrame",
     [](LifecycleTableTest& t) {
         t.Add("A");
         t.Step();
     },
     [](LifecycleTableTest& t) {
         // Only a request. The object still gets Update and LateUpdate in the coming frame and is
         // then disabled and destroyed at its end, leaving the last frame empty.
         Object::Destroy(t.Get("A"));
         t.journal.push_back("asked");
         t.Step();
         t.Step();
     },
     {"asked", "frame", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy", "frame"}},
    {"DestroyAfterADelayOfScaledTime",
     [](LifecycleTableTest& t) {
         t.Add("A");
         t.Step();
         // Keeps Update entries out of the frames and puts OnDisable into the dropped part of the
         // journal, so OnDestroy is the only callback left to place.
         t.RecorderOf("A").SetEnabled(false);
     },
     [](LifecycleTableTest& t) {
         // The object outlives the first two frames and goes in the third, so the result depends
         // on how much scaled time one Step advances.
         Object::Destroy(t.Get("A"), 0.1f);
         t.Step();
         t.Step();
         t.Step();
         t.Step();
     },
     {"frame", "frame", "frame", "a.OnDestroy", "frame"}},
    {"DestroyImmediateOfAParentDisablesAllThenDestroysAll",
     [](LifecycleTableTest& t) {
         t.Add("P");
         t.Add("C", "P");
     },
     [](LifecycleTableTest& t) { Object::DestroyImmediate(t.Get("P")); },
     {"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
    {"InactiveObjectIsDestroyedWithOnDestroyOnly",
     [](LifecycleTableTest& t) {
         t.Add("A");
         // The object woke when it was added, so OnDestroy is still owed. In the next case it
         // never woke and gets no callback at all.
         t.Get("A").SetActive(false);
     },
     [](LifecycleTableTest& t) { Object::DestroyImmediate(t.Get("A")); },
     {"a.OnDestroy"}},
    {"NeverActiveObjectIsDestroyedSilently",
     [](LifecycleTableTest& t) { t.Add("A", "", false); },
     [](LifecycleTableTest& t) { Object::DestroyImmediate(t.Get("A")); },
     {}},
    {"DestroyingAComponentKeepsItsObject",
     [](LifecycleTableTest& t) {
         t.Add("A");
         t.Get("A").AddComponent<Recorder>(t.journal, "b");
         t.Step();
     },
     [](LifecycleTableTest& t) {
         // The component still takes part in the coming frame, next to "b", and only "b" is left
         // in the frame after it.
         Object::Destroy(t.RecorderOf("A"));
         t.Step();
         t.Step();
     },
     {"frame", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable", "a.OnDestroy", "frame",
      "b.Update", "b.LateUpdate"}},
};

INSTANTIATE_TEST_SUITE_P(Lifecycle, LifecycleTableTest, ::testing::ValuesIn(lifecycleCases),
                         [](const ::testing::TestParamInfo<LifecycleCase>& info) { return info.param.name; });

class LifecycleTest : public CoreTest {};

// Adds a recorder to a new object from inside its Update, once.
class Spawner : public Behaviour {
public:
    // The journal is kept by reference and must outlive the component.
    explicit Spawner(std::vector<std::string>& journal) : journal(journal) {}

protected:
    void Update() override {
        if (spawned) return;
        spawned = true;
        // The new object is active, so Awake and OnEnable run right here, in the middle of the
        // frame, while Start waits for the next one.
        GameObject::Create("Spawned").AddComponent<Recorder>(journal, "spawned");
    }

private:
    std::vector<std::string>& journal;
    bool spawned = false;
};

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStartsInTheNextFrame) {
    // Spawner writes nothing itself, so every callback in the journal belongs to the spawned
    // recorder.
    Make("Spawner").AddComponent<Spawner>(journal);
    Step();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"frame", "spawned.Awake", "spawned.OnEnable", "frame", "spawned.Start",
                                                 "spawned.Update", "spawned.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderOfTheBehaviours) {
    GameObject& first = Make("First");
    GameObject& second = Make("Second");
    // Components are added in the opposite order to their objects, which tells creation order of
    // behaviours apart from that of objects.
    second.AddComponent<Recorder>(journal, "second");
    first.AddComponent<Recorder>(journal, "first");
    journal.clear();
    Step();
    // Each phase runs through all behaviours before the next begins: both Starts, both Updates,
    // then both LateUpdates.
    EXPECT_EQ(journal, (std::vector<std::string>{"frame", "second.Start", "first.Start", "second.Update",
                                                 "first.Update", "second.LateUpdate", "first.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsFindEachOtherThroughTheHierarchy) {
    GameObject& parent = Make("Parent");
    GameObject& child = Make("Child", &parent);
    // The one inactive object in the chain; searches pass over its recorder unless they are given
    // true.
    GameObject& hidden = Make("Hidden", &child, false);
    auto& top = parent.AddComponent<Recorder>(journal, "top");
    auto& middle = child.AddComponent<Recorder>(journal, "middle");
    auto& deep = hidden.AddComponent<Recorder>(journal, "deep");

    EXPECT_EQ(child.GetComponent<Recorder>(), &middle);
    EXPECT_EQ(child.GetComponent<Spawner>(), nullptr);
    // The search begins with the object itself, not with its children.
    EXPECT_EQ(parent.GetComponentInChildren<Recorder>(), &top);
    EXPECT_EQ(hidden.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(hidden.GetComponentInChildren<Recorder>(true), &deep);
    EXPECT_EQ(parent.GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{&top, &middle}));
    EXPECT_EQ(parent.GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{&top, &middle, &deep}));
    EXPECT_EQ(deep.GetComponentInParent<Recorder>(true), &deep);
    // Without true the search passes over the inactive start object and goes on to its parent.
    EXPECT_EQ(deep.GetComponentInParent<Recorder>(), &middle);
    EXPECT_EQ(middle.GetComponent<Transform>(), &child.transform());
    EXPECT_EQ(&middle.transform(), &child.transform());
    EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), &top);
    EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>(true).size(), 3u);
}

TEST_F(LifecycleTest, TransformCannotBeDestroyed) {
    GameObject& object = Make("A");
    Object::Destroy(object.transform());
    Object::DestroyImmediate(object.transform());
    // Lets a deferred request take effect, so both ways of destroying have had their chance before
    // the check.
    app.Step();
    EXPECT_EQ(object.GetComponent<Transform>(), &object.transform());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Transform"));
}

TEST(ApplicationTeardownTest, DisablesAndDestroysEveryObject) {
    // Declared outside the inner scope because the recorders still write to it while the
    // application is being destroyed.
    std::vector<std::string> teardown;
    {
        Application own;
        GameObject::Create("A").AddComponent<Recorder>(teardown, "a");
        GameObject& kept = GameObject::Create("K");
        kept.AddComponent<Recorder>(teardown, "k");
        Object::DontDestroyOnLoad(kept);
        own.Step();
        // Leaves only what the destructor of the application causes at the closing brace. Here
        // each object is disabled and destroyed before the next, and the one kept across loads
        // goes too.
        teardown.clear();
    }
    EXPECT_EQ(teardown, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "k.OnDisable", "k.OnDestroy"}));
}

}  // namespace
}  // namespace engine::core::test
