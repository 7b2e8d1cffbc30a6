/*
 * Checks how scenes and templates are built from registered functions, and how they are taken
 * down. Additive loads and unloads are requests: a valid one returns an AsyncOperation and is
 * carried out in a later step, while the startup scene and templates are built within the call. In
 * both cases the new objects wake only after their builder has finished. The tests observe this
 * through a Seeker, a Recorder that writes to the journal, Ref handles that turn false when their
 * object is destroyed, and the captured log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTest.h"
#include "Recorder.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"

namespace engine::core::test {
namespace {

// Looks for another object by name when it wakes.
class Seeker : public Behaviour {
public:
    explicit Seeker(std::string target) : target(std::move(target)) {}
    // Stays false both when the target was not found and when Awake has not run.
    bool foundAtAwake = false;

protected:
    // Searches once and keeps the answer, so a test can later tell whether the target already
    // existed at the moment of waking.
    void Awake() override { foundAtAwake = GameObject::Find(target) != nullptr; }

private:
    std::string target;
};

// Starts each test with the startup scene loaded and a second scene registered but not loaded.
class SceneTest : public CoreTest {
public:
    SceneTest() {
        Scenes::Register("SceneTest.Start", [](Scene&) { GameObject::Create("Backdrop"); });
        // The builder keeps a pointer to this fixture for its journal, so it must not run after
        // the fixture is gone.
        Scenes::Register("SceneTest.Play", [this](Scene&) {
            GameObject& board = GameObject::Create("Board");
            // Added before Tray is created on purpose: the search can succeed only if Awake is
            // held back until the whole builder has run. Keep this order, or the wake-up test
            // proves nothing.
            board.AddComponent<Seeker>("Board/Tray");
            board.AddComponent<Recorder>(journal, "board");
            GameObject::Create("Tray", &board.transform());
            GameObject::Create("Hidden").SetActive(false);
        });
        Scenes::LoadStartup("SceneTest.Start");
    }
};

TEST_F(SceneTest, StartupSceneIsBuiltAtOnceAndIsActive) {
    Scene* active = Scenes::GetActiveScene();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->name(), "SceneTest.Start");
    EXPECT_EQ(active->rootCount(), 1);
    // New objects go into the active scene. This line adds a root itself, so the root count has to
    // be checked before it.
    EXPECT_EQ(&GameObject::Create("New").scene(), active);
}

TEST_F(SceneTest, AdditiveLoadCompletesOnALaterFrame) {
    std::shared_ptr<AsyncOperation> load = Scenes::LoadAdditive("SceneTest.Play");
    ASSERT_NE(load, nullptr);
    bool called = false;
    // Registered while the operation is still pending; the step below has to call it.
    load->AddCompletedCallback([&called](AsyncOperation&) { called = true; });
    EXPECT_FALSE(load->isDone());
    EXPECT_FALSE(called);
    EXPECT_EQ(Scenes::GetSceneByName("SceneTest.Play"), nullptr);

    app.Step();
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(load->progress(), 1);
    Scene* play = Scenes::GetSceneByName("SceneTest.Play");
    ASSERT_NE(play, nullptr);
    // Board and Hidden are the two roots. Tray is a child and does not count, whereas the inactive
    // Hidden does.
    EXPECT_EQ(play->rootCount(), 2);
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(Scenes::GetActiveScene()->name(), "SceneTest.Start");
    EXPECT_EQ(Scenes::LoadedScenes().size(), 2u);
}

TEST_F(SceneTest, ObjectsOfABuiltSceneWakeOnceTheWholeSceneExists) {
    Scenes::LoadAdditive("SceneTest.Play");
    app.Step();
    Seeker* seeker = GameObject::FindObjectOfType<Seeker>();
    ASSERT_NE(seeker, nullptr);
    EXPECT_TRUE(seeker->foundAtAwake);
    // One step holds the load and the complete first frame of the new objects, from Awake to
    // LateUpdate.
    EXPECT_EQ(journal, (std::vector<std::string>{"board.Awake", "board.OnEnable", "board.Start", "board.Update",
                                                 "board.LateUpdate"}));
}

TEST_F(SceneTest, UnloadDestroysTheSceneObjectsOnALaterFrame) {
    Scenes::LoadAdditive("SceneTest.Play");
    app.Step();
    // A Ref is needed because the test outlives the object: it turns false on destruction, where a
    // plain pointer would dangle.
    Ref<GameObject> board = GameObject::Find("Board");
    ASSERT_TRUE(board);
    journal.clear();
    std::shared_ptr<AsyncOperation> unload = Scenes::Unload("SceneTest.Play");
    ASSERT_NE(unload, nullptr);
    EXPECT_FALSE(unload->isDone());
    EXPECT_TRUE(board);
    app.Step();
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(board);
    // There is no Update entry, so the objects are gone before that stage of the frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"board.OnDisable", "board.OnDestroy"}));
    EXPECT_EQ(Scenes::GetSceneByName("SceneTest.Play"), nullptr);
}

TEST_F(SceneTest, SceneCanBeLoadedAgainAfterUnload) {
    Scenes::LoadAdditive("SceneTest.Play");
    // No frame has run yet, so the scene exists only as a request. The unload and the second load
    // must be judged against the requests before them; otherwise they would be refused as "not
    // loaded" and "already loaded". One step then works off all three.
    Scenes::Unload("SceneTest.Play");
    std::shared_ptr<AsyncOperation> again = Scenes::LoadAdditive("SceneTest.Play");
    ASSERT_NE(again, nullptr);
    app.Step();
    EXPECT_TRUE(again->isDone());
    EXPECT_NE(Scenes::GetSceneByName("SceneTest.Play"), nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
}

// One request that must be refused. The load flag selects LoadAdditive or Unload, and error is a
// piece of text expected in the log.
struct BadRequestCase {
    const char* name;
    bool load;
    const char* scene;
    const char* error;
};

class SceneRequestErrorTest : public SceneTest, public ::testing::WithParamInterface<BadRequestCase> {};

TEST_P(SceneRequestErrorTest, IsRefusedWithAnError) {
    const BadRequestCase& c = GetParam();
    std::shared_ptr<AsyncOperation> operation = c.load ? Scenes::LoadAdditive(c.scene) : Scenes::Unload(c.scene);
    // A refusal gives null at once instead of an operation that fails later, so callers have to
    // check the result before using it.
    EXPECT_EQ(operation, nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, c.error));
}

const BadRequestCase badRequestCases[] = {
    {"LoadUnknown", true, "SceneTest.Nowhere", "not registered"},
    {"LoadLoaded", true, "SceneTest.Start", "already loaded"},
    {"UnloadNotLoaded", false, "SceneTest.Play", "not loaded"},
};

INSTANTIATE_TEST_SUITE_P(Scenes, SceneRequestErrorTest, ::testing::ValuesIn(badRequestCases),
                         [](const ::testing::TestParamInfo<BadRequestCase>& info) { return info.param.name; });

TEST_F(SceneTest, LoadStartupOfAnUnknownOrLoadedSceneIsRefused) {
    EXPECT_EQ(Scenes::LoadStartup("SceneTest.Nowhere"), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "SceneTest.Nowhere"));
    EXPECT_EQ(Scenes::LoadStartup("SceneTest.Start"), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "already loaded"));
    // Neither refused call adds a scene or drops the one already loaded.
    EXPECT_EQ(Scenes::LoadedScenes().size(), 1u);
}

TEST_F(SceneTest, KeptObjectSurvivesTheUnloadOfItsScene) {
    Scenes::LoadAdditive("SceneTest.Play");
    app.Step();
    GameObject* board = GameObject::Find("Board");
    ASSERT_NE(board, nullptr);
    // Makes Keeper part of the scene that is about to be unloaded; created under the startup
    // scene, it would survive anyway.
    Scenes::SetActiveScene(*Scenes::GetSceneByName("SceneTest.Play"));
    GameObject& keeper = GameObject::Create("Keeper");
    Ref<GameObject> kept = keeper;
    Object::DontDestroyOnLoad(keeper);
    // Only roots can be kept. Tray is a child of Board, so the call logs a warning.
    Object::DontDestroyOnLoad(board->transform().Find("Tray")->gameObject());
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "not a root"));
    Scenes::Unload("SceneTest.Play");
    app.Step();
    ASSERT_TRUE(kept);
    EXPECT_EQ(&kept->scene(), Scenes::PersistentScene());
    EXPECT_TRUE(kept->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("Keeper"), kept.Get());
    // The active scene was the one unloaded, so the remaining loaded scene takes over that role.
    EXPECT_EQ(Scenes::GetActiveScene()->name(), "SceneTest.Start");
}

TEST_F(SceneTest, FindSearchesActiveObjectsOfEveryLoadedScene) {
    Scenes::LoadAdditive("SceneTest.Play");
    app.Step();
    GameObject::Create("Tagged").SetTag("Player");
    GameObject::Create("AlsoTagged").SetTag("Player");
    GameObject::Create("HiddenTagged").SetTag("Player");
    // The lookup works because the object is still active here. From now on neither Find nor the
    // tag searches return it, which leaves two "Player" objects out of three.
    GameObject::Find("HiddenTagged")->SetActive(false);

    EXPECT_NE(GameObject::Find("Backdrop"), nullptr);
    EXPECT_NE(GameObject::Find("Tray"), nullptr);
    EXPECT_NE(GameObject::Find("Board/Tray"), nullptr);
    EXPECT_NE(GameObject::Find("/Board/Tray"), nullptr);
    // A leading slash ties the path to a root object. Tray is a child, so this fails while the
    // plain "Tray" above matches at any depth.
    EXPECT_EQ(GameObject::Find("/Tray"), nullptr);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("Nowhere"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player")->name(), "Tagged");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 2u);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
}

TEST_F(SceneTest, RoutineWaitsForASceneLoad) {
    class Host : public Behaviour {};
    Host& host = GameObject::Create("Host").AddComponent<Host>();
    bool loaded = false;
    auto body = [&]() -> Routine {
        // The load is completed before waiting routines are resumed, so a single step is enough
        // for both. Had the request been refused, the null operation would not suspend and the
        // board would not be found.
        co_await Scenes::LoadAdditive("SceneTest.Play");
        loaded = GameObject::Find("Board") != nullptr;
    };
    host.StartRoutine(body());
    app.Step();
    EXPECT_TRUE(loaded);
}

// Registers one path with a slash and one with a backslash; the tests ask for each in the other
// form, so both spellings have to name the same template.
class TemplateTest : public CoreTest {
public:
    TemplateTest() {
        Templates::Register("Prefabs/TemplateTest.Coin", [this](GameObject& root) {
            root.AddComponent<RectTransform>().SetSizeDelta({40, 40});
            // As with the board above, the search target is created after the seeker and is found
            // only if waking waits for the builder.
            root.AddComponent<Seeker>("TemplateTest.Coin/Shine");
            root.AddComponent<Recorder>(journal, "coin");
            GameObject::Create("Shine", &root.transform());
        });
        Templates::Register("Prefabs\\TemplateTest.Broken", [](GameObject& root) {
            // Gives the builder something to leave behind before it throws, so the clean-up has a
            // partly built tree to remove.
            GameObject::Create("Part", &root.transform());
            throw std::runtime_error("missing sprite");
        });
    }
};

TEST_F(TemplateTest, InstantiateBuildsUnderTheParentAndWakesWhenComplete) {
    GameObject& parent = Make("Parent");
    Ref<GameObject> coin = Templates::Instantiate("Prefabs\\TemplateTest.Coin", &parent.transform());
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->name(), "TemplateTest.Coin");
    EXPECT_EQ(coin->transform().parent(), &parent.transform());
    EXPECT_NE(coin->GetComponent<RectTransform>(), nullptr);
    EXPECT_NE(coin->transform().Find("Shine"), nullptr);
    EXPECT_TRUE(coin->GetComponent<Seeker>()->foundAtAwake);
    // Instantiate wakes and enables the objects within the call. No frame is stepped, so there is
    // no Start entry yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"coin.Awake", "coin.OnEnable"}));
    EXPECT_TRUE(Templates::IsRegistered("Prefabs/TemplateTest.Coin"));
}

TEST_F(TemplateTest, UnknownPathGivesNullAndAnError) {
    Ref<GameObject> none = Templates::Instantiate("Prefabs/TemplateTest.Nowhere");
    EXPECT_FALSE(none);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Prefabs/TemplateTest.Nowhere"));
}

TEST_F(TemplateTest, ThrowingBuilderLeavesNothingBehind) {
    Ref<GameObject> broken = Templates::Instantiate("Prefabs/TemplateTest.Broken");
    EXPECT_FALSE(broken);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "missing sprite"));
    EXPECT_EQ(GameObject::Find("TemplateTest.Broken"), nullptr);
    // Find skips inactive objects, so the root count is what rules out a hidden leftover.
    EXPECT_EQ(Scenes::GetActiveScene()->rootCount(), 0);
}

}  // namespace
}  // namespace engine::core::test
