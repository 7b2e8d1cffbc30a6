/*
 * Checks the static helpers of Utils and three scene components against fixed seeds, fixed clocks
 * and known results. The random and cipher helpers work on process-wide state, namely the engine's
 * random source, the resource root and the loaded key, so the tests that depend on it set it
 * first. Failures of the helpers show up as logged errors plus an empty or shortened result, and
 * the tests check both. The component tests build objects in a headless app and step frames until
 * the effect is due.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/CoreUtils/Utils.h"
#include "app/DelayDestroy.h"
#include "app/ReLoadShader.h"
#include "app/RotateAnimation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/crypto/Base64.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessApp.h"

namespace {

using CoreUtils::Utils;
using engine::core::GameObject;
using engine::core::LogLevel;
using engine::core::Ref;

const std::string shippedResources = std::string(VELLOMAR_SOURCE_ASSETS) + "/Resources";

// --- random helpers -----------------------------------------------------------------------

TEST(UtilsRandom, BothEndsIncludedInEitherOrder) {
    engine::core::Random::Seed(4);
    std::set<int> seen;
    // The bounds are given high to low on purpose. With 400 draws from four numbers a missing one
    // is practically impossible, and the seed makes the outcome repeatable.
    for (int i = 0; i < 400; ++i) seen.insert(Utils::Random(5, 2));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(Utils::Random(7, 7), 7);
    // The whole int range is wider than one int draw.
    bool negative = false, positive = false;
    for (int i = 0; i < 50; ++i) {
        // From the lowest to the highest int there are 2^32 numbers, so computing the width in int
        // would overflow. About half the draws should be negative, and 50 of them make both signs
        // practically certain.
        const int wide = Utils::Random(std::numeric_limits<int>::max(), std::numeric_limits<int>::min());
        negative = negative || wide < 0;
        positive = positive || wide > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(UtilsRandom, OneAndBool) {
    engine::core::Random::Seed(4);
    std::set<int> ones;
    std::set<bool> bools;
    for (int i = 0; i < 100; ++i) {
        ones.insert(Utils::RandomOne());
        bools.insert(Utils::RandomBool());
    }
    // Zero is not among the results: the helper gives a sign, not a number from -1 to 1.
    EXPECT_EQ(ones, (std::set<int>{-1, 1}));
    EXPECT_EQ(bools.size(), 2u);
}

TEST(UtilsRandom, UnduplicatedGivesDifferentNumbersOfTheRange) {
    engine::core::LogCapture logs;
    // Asking for as many numbers as the range holds must give each exactly once, so the sorted
    // result is the range itself.
    std::vector<int> all = Utils::RandomUnduplicated(1, 5, 5);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4, 5}));
    // A count of zero is a valid request: it gives an empty list, and the check at the end shows
    // that it logs no error.
    EXPECT_TRUE(Utils::RandomUnduplicated(1, 5, 0).empty());
    const std::vector<int> some = Utils::RandomUnduplicated(-3, 20, 6);
    EXPECT_EQ(some.size(), 6u);
    EXPECT_EQ(std::set<int>(some.begin(), some.end()).size(), 6u);
    for (int n : some) EXPECT_TRUE(n >= -3 && n <= 20) << n;
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
}

TEST(UtilsRandom, UnduplicatedShortOfNumbersLogsAndGivesWhatThereIs) {
    engine::core::LogCapture logs;
    std::vector<int> numbers = Utils::RandomUnduplicated(1, 3, 5);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "UnduplicatedRandom error! num Count doesn't enought"));
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    // Unlike Random, this helper does not swap reversed bounds; 5 to 1 is a range without numbers.
    EXPECT_TRUE(Utils::RandomUnduplicated(5, 1, 1).empty());
    // Cleared so that the next check cannot be met by a message from the calls above.
    logs.Clear();
    // 0 to the highest int holds 2^31 numbers, one more than an int can count. The range is
    // refused whole, even though only three numbers are wanted.
    EXPECT_TRUE(Utils::RandomUnduplicated(0, std::numeric_limits<int>::max(), 3).empty());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "too wide"));
}

TEST(UtilsRandom, GetRandomNumConsumesTheListAndASeedFixesTheDraws) {
    std::vector<int> origin{10, 20, 30, 40, 50, 60};
    // Drawn numbers are taken out of the caller's list. Four of six leave two, and both parts
    // together must again be the six, with nothing lost or doubled.
    const std::vector<int> drawn = Utils::GetRandomNum(origin, 4, 77);
    EXPECT_EQ(drawn.size(), 4u);
    EXPECT_EQ(origin.size(), 2u);
    std::vector<int> together = drawn;
    together.insert(together.end(), origin.begin(), origin.end());
    std::sort(together.begin(), together.end());
    EXPECT_EQ(together, (std::vector<int>{10, 20, 30, 40, 50, 60}));

    std::vector<int> again{10, 20, 30, 40, 50, 60};
    EXPECT_EQ(Utils::GetRandomNum(again, 4, 77), drawn);
    // The seed went into the engine's shared source.
    const float next = engine::core::Random::Value();
    // A seed of 0 leaves the shared source as it is. Seeding by hand and then drawing with 0 must
    // therefore end at the same next value as the call that was given 77, which shows that the
    // seed argument changes the random source for later users too.
    engine::core::Random::Seed(77);
    std::vector<int> third{10, 20, 30, 40, 50, 60};
    Utils::GetRandomNum(third, 4, 0);
    EXPECT_EQ(engine::core::Random::Value(), next);
}

TEST(UtilsRandom, GetRandomNumShortOfNumbersLogsAndDrawsTheListEmpty) {
    engine::core::LogCapture logs;
    std::vector<int> origin{1, 2};
    // Five are wanted from two: the shortage is logged, but what is there is still handed out.
    std::vector<int> drawn = Utils::GetRandomNum(origin, 5, 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "originList Count is not enough"));
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{1, 2}));
    EXPECT_TRUE(origin.empty());
}

// --- string cipher ------------------------------------------------------------------------

class UtilsCipher : public ::testing::Test {
protected:
    // The settings are read through Resources, so the root must be set first. Reloading them for
    // each test keeps one that drops the key from affecting the next.
    UtilsCipher() {
        engine::core::Resources::SetRoot(shippedResources);
        Utils::LoadSettings();
    }
    ~UtilsCipher() override {
        // Nothing logged may show the key.
        for (const auto& line : logs.Lines()) EXPECT_EQ(line.text.find(Utils::AESKey()), std::string::npos);
    }

    // Built before the constructor body runs, so messages from LoadSettings are captured and the
    // destructor searches them for the key as well.
    engine::core::LogCapture logs;
};

// Fixed expected texts pin the key, the cipher mode and the padding together; a change to any of
// them would make texts encrypted earlier unreadable, which a round trip alone would not notice.
TEST_F(UtilsCipher, KnownAnswersUnderTheShippedKey) {
    ASSERT_EQ(Utils::AESKey().size(), 16u);
    EXPECT_EQ(Utils::AESEncrypt("Hello, world"), "9Bj+EQGvPIajWOcMUTeDNQ==");
    EXPECT_EQ(Utils::AESEncrypt("level 15 cleared!"), "jGIYfpYZVKw3gk1/FtP3O39LthLwjFriwbfEA3cd2go=");
    EXPECT_EQ(Utils::AESDecrypt("9Bj+EQGvPIajWOcMUTeDNQ=="), "Hello, world");
}

TEST_F(UtilsCipher, RoundTripsAndLengths) {
    const std::string texts[] = {"a", "fifteen bytes!!", "sixteen bytes!!!", "多字节 text ✓", std::string(1000, 'x')};
    for (const auto& text : texts) {
        const auto cipher = Utils::AESEncrypt(text);
        // A fatal check, because the optional is dereferenced on the next line.
        ASSERT_TRUE(cipher) << text;
        EXPECT_EQ(Utils::AESDecrypt(*cipher), text);
    }
    // Padding is always added. 15 bytes fill one block of 16, which is 24 Base64 characters; 16
    // bytes need a second block for the padding alone, so 32 bytes become 44 characters.
    EXPECT_EQ(Utils::AESEncrypt("fifteen bytes!!")->size(), 24u);
    EXPECT_EQ(Utils::AESEncrypt("sixteen bytes!!!")->size(), 44u);
}

// An empty text gives no value in either direction but is no error, unlike the malformed texts of
// the next test.
TEST_F(UtilsCipher, EmptyTextsGiveNothing) {
    EXPECT_FALSE(Utils::AESEncrypt(""));
    EXPECT_FALSE(Utils::AESDecrypt(""));
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
}

TEST_F(UtilsCipher, BadCipherTextsAreLoggedAndGiveNothing) {
    struct Case {
        std::string text;
        const char* message;
    };
    // The cases fail at successive stages: decoding the Base64, then the length, as 5 bytes are no
    // multiple of 16, then the padding found after one whole block is decrypted.
    const Case cases[] = {
        {"not base64!", "is not Base64"},
        {engine::crypto::Base64::Encode(std::string_view("12345")), "not a cipher text"},  // not whole blocks
        {engine::crypto::Base64::Encode(std::string_view("0123456789abcdef")), "not a cipher text"},  // padding
    };
    for (const auto& c : cases) {
        logs.Clear();
        EXPECT_FALSE(Utils::AESDecrypt(c.text)) << c.text;
        EXPECT_TRUE(logs.Contains(LogLevel::Error, c.message)) << c.text;
    }
}

TEST_F(UtilsCipher, MissingSettingsAreLoggedAndLeaveNoKey) {
    // The root now points one folder above the resources, where the settings are not found. The
    // failed load must also drop the key loaded by the fixture, or the encryption below would
    // still work.
    engine::core::Resources::SetRoot(std::string(VELLOMAR_SOURCE_ASSETS));
    EXPECT_FALSE(Utils::LoadSettings());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "the string cipher has no key"));
    EXPECT_FALSE(Utils::AESEncrypt("secret"));
    engine::core::Resources::SetRoot(shippedResources);
    // No LoadSettings call comes before this one: a missing key is loaded on demand once the
    // settings can be found again.
    EXPECT_TRUE(Utils::AESEncrypt("secret"));
}

// --- day and month counters ---------------------------------------------------------------

TEST(UtilsDays, CountTheLocalDayAndMonth) {
    support::HeadlessApp::Options options;
    // 2024-03-05 23:30 UTC is 00:30 on 6 March in Central European time.
    options.startUtcMillis = 1709681400000;
    support::HeadlessApp app(options);
    // The UTC day is 19787; the local time is already past midnight, so the count is one higher.
    EXPECT_EQ(Utils::DaySince1970(), 19788);
    // 54 years of 12 months give 648, and March adds 3, so January 1970 counts as month 1 and not
    // 0.
    EXPECT_EQ(Utils::MonthSince1970(), 651);
}

// --- scene behaviours ---------------------------------------------------------------------

class UtilsScene : public ::testing::Test {
protected:
    support::HeadlessApp app;
};

TEST_F(UtilsScene, RotateAnimationDefaultsTurnAboutZClockwiseAt100DegreesPerSecond) {
    auto& spinner = GameObject::Create("Spinner").AddComponent<RotateAnimation>();
    spinner.transform().SetLocalEulerAngles({10, 20, 0});
    app.StepSeconds(1);
    const auto angles = spinner.transform().localEulerAngles();
    // Clockwise is a falling angle. The value is built up over many frames, hence the tolerance,
    // and it is not wrapped to 260.
    EXPECT_NEAR(angles.z, -100, 1e-3f);
    EXPECT_FLOAT_EQ(angles.x, 10);
    EXPECT_FLOAT_EQ(angles.y, 20);
}

TEST_F(UtilsScene, RotateAnimationOtherAxesAndDirection) {
    auto& x = GameObject::Create("X").AddComponent<RotateAnimation>();
    x.axis = RotateAnimation::Axis::X;
    x.direction = RotateAnimation::Direction::Anticlockwise;
    x.speed = 30;
    auto& y = GameObject::Create("Y").AddComponent<RotateAnimation>();
    y.axis = RotateAnimation::Axis::Y;
    auto& none = GameObject::Create("None").AddComponent<RotateAnimation>();
    // A value outside the enum must turn nothing, not fall back to some axis.
    none.axis = static_cast<RotateAnimation::Axis>(7);
    app.StepSeconds(2);
    EXPECT_NEAR(x.transform().localEulerAngles().x, 60, 1e-3f);
    // The default speed and direction still hold here: two seconds at 100 degrees clockwise give
    // -200.
    EXPECT_NEAR(y.transform().localEulerAngles().y, -200, 1e-3f);
    EXPECT_EQ(none.transform().localEulerAngles(), (engine::core::Vector3{0, 0, 0}));
}

TEST_F(UtilsScene, DelayDestroyDestroysAfterTheDelayAndReportsOnce) {
    int reports = 0;
    GameObject& object = GameObject::Create("Effect");
    // The reference to the object dangles after its destruction, so whether it still exists is
    // asked through the Ref.
    Ref<GameObject> watched = &object;
    object.AddComponent<DelayDestroy>().Init(0.5f, [&reports] { ++reports; });
    app.StepSeconds(0.4);
    EXPECT_TRUE(watched);
    EXPECT_EQ(reports, 0);
    app.StepSeconds(0.2);
    EXPECT_FALSE(watched);
    EXPECT_EQ(reports, 1);
    app.StepSeconds(1);
    EXPECT_EQ(reports, 1);
}

TEST_F(UtilsScene, DelayDestroyReportsWhenItsObjectGoesEarlier) {
    int reports = 0;
    GameObject& object = GameObject::Create("Effect");
    object.AddComponent<DelayDestroy>().Init(5, [&reports] { ++reports; });
    // The callback is tied to the object going away, not just to the delay running out. Stepping
    // past the five seconds then shows that it is not called a second time.
    engine::core::Object::Destroy(object);
    app.StepFrames(1);
    EXPECT_EQ(reports, 1);
    app.StepSeconds(6);
    EXPECT_EQ(reports, 1);
}

TEST_F(UtilsScene, ReLoadShaderSetsTheShaderOnEachRenderersOwnMaterials) {
    // The static makes the registration happen once per process, even when the test is repeated in
    // the same run.
    static const bool registered = engine::render::Shader::Register(engine::render::Shader("Test/Reloaded"));
    static_cast<void>(registered);
    const engine::render::Shader* reloaded = engine::render::Shader::Find("Test/Reloaded");
    ASSERT_NE(reloaded, nullptr);
    // One material goes to several renderers. It must keep its default shader at the end, which
    // shows that the component changes each renderer's own copy and not the shared one.
    auto shared = std::make_shared<engine::render::Material>();

    GameObject& root = GameObject::Create("Effects");
    auto& own = root.AddComponent<engine::render::SpriteRenderer>();
    own.SetSharedMaterial(shared);
    GameObject& sparks = GameObject::Create("Sparks", &root.transform());
    auto* particles = sparks.AddComponent<engine::anim::ParticleSystem>().renderer();
    particles->SetSharedMaterial(shared);
    particles->SetSharedTrailMaterial(std::make_shared<engine::render::Material>());
    GameObject& hidden = GameObject::Create("Hidden", &root.transform());
    // The component reaches child renderers but passes over inactive objects, so this one keeps
    // the default shader.
    hidden.SetActive(false);
    auto& skipped = hidden.AddComponent<engine::render::SpriteRenderer>();
    skipped.SetSharedMaterial(shared);
    // A renderer without a material must be passed over and must not be given one.
    auto& bare = GameObject::Create("Bare", &root.transform()).AddComponent<engine::render::SpriteRenderer>();

    // The name is set after the component is added, so it has to be read later, during the first
    // frame.
    root.AddComponent<ReLoadShader>().ShanderName = "Test/Reloaded";
    app.StepFrames(1);
    EXPECT_EQ(&own.material()->shader(), reloaded);
    EXPECT_EQ(&particles->material()->shader(), reloaded);
    EXPECT_EQ(&particles->trailMaterial()->shader(), reloaded);
    EXPECT_EQ(&shared->shader(), &engine::render::Shader::Default());
    EXPECT_EQ(&skipped.material()->shader(), &engine::render::Shader::Default());
    EXPECT_EQ(bare.material(), nullptr);
}

TEST_F(UtilsScene, ReLoadShaderWithAnUnknownNameIsLogged) {
    auto& renderer = GameObject::Create("Sprite").AddComponent<engine::render::SpriteRenderer>();
    renderer.SetSharedMaterial(std::make_shared<engine::render::Material>());
    renderer.gameObject().AddComponent<ReLoadShader>().ShanderName = "No/Such";
    app.StepFrames(1);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "No/Such"));
    // A failed lookup leaves the material with the shader it had.
    EXPECT_EQ(&renderer.material()->shader(), &engine::render::Shader::Default());
}

}  // namespace
