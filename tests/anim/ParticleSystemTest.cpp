/*
 * Tests the particle system by stepping a headless app at 30 frames a second and comparing counts,
 * states, positions and draws with values worked out by hand. The fixture configures an emitter on
 * an inactive object and then activates it, so playback starts with the test's settings.
 * Parameterized suites reuse it for emission counts and start shapes, and a derived fixture draws
 * into a recording renderer. A particle is born in one frame and starts to move and age in the
 * next, so several tests step one frame more than the time they check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/WorldPass.h"
#include "tests/render/RecordingRenderer.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::anim::AnimationCurve;
using engine::anim::ParticleBurst;
using engine::anim::ParticleShape;
using engine::anim::ParticleSimulationSpace;
using engine::anim::ParticleStopBehavior;
using engine::anim::ParticleSystem;
using engine::core::Color;
using engine::core::GameObject;
using engine::core::Vector2;
using engine::core::Vector3;
using Particle = ParticleSystem::Particle;

class ParticleSystemTest : public ::testing::Test {
protected:
    // A still point emitter of long-lived particles, set up before it wakes; `setup` changes what a
    // test needs.
    ParticleSystem& Make(const std::function<void(ParticleSystem&)>& setup, const std::string& name = "Effect",
                         GameObject* parent = nullptr) {
        GameObject& object = GameObject::Create(name, parent ? &parent->transform() : nullptr);
        // Without this the system could wake and start playing before `setup` has changed it.
        object.SetActive(false);
        auto& system = object.AddComponent<ParticleSystem>();
        system.main.startSpeed = 0;
        system.main.startLifetime = 10;
        system.main.startSize = 8;
        system.shape.shape = ParticleShape::Point;
        system.emission.rateOverTime = 0;
        // Runs after the defaults above, so a test overrides just the settings it names. The 10 s
        // lifetime keeps particles alive through a short test unless it sets another.
        setup(system);
        object.SetActive(true);
        return system;
    }

    // A new fixture, and so a new app, is made for each test; it must exist before Make creates
    // objects.
    support::HeadlessApp app;
};

// One row of the emission table: settings, the number of frames to step, and the particles that
// must be alive after them.
struct CountCase {
    const char* name;
    std::function<void(ParticleSystem&)> setup;
    int frames;
    int expected;
};

class ParticleCountTest : public ParticleSystemTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ParticleCountTest, CountsParticlesOverSteppedFrames) {
    const CountCase& c = GetParam();
    ParticleSystem& system = Make(c.setup);
    app.StepFrames(c.frames);
    EXPECT_EQ(system.particleCount(), c.expected);
}

// At 30 frames a second.
INSTANTIATE_TEST_SUITE_P(Emission, ParticleCountTest,
                         ::testing::Values(CountCase{"RateOverTime",
                                                     [](ParticleSystem& s) { s.emission.rateOverTime = 10; }, 15, 5},
                                           CountCase{"LifetimeBoundsTheCount",
                                                     [](ParticleSystem& s) {
                                                         // 90 frames give 30 births, but a particle lives 1
                                                         // s, so 10 a second times 1 s leaves 10 alive.
                                                         s.emission.rateOverTime = 10;
                                                         s.main.startLifetime = 1;
                                                     },
                                                     90, 10},
                                           CountCase{"BurstsWithCycles",
                                                     [](ParticleSystem& s) {
                                                         // 5 at the start, then 3 at 0.5 s and 3 more at 0.6
                                                         // s: 5 + 2 * 3 = 11 within the 30 frames.
                                                         s.emission.bursts = {{0, 5}, ParticleBurst{0.5f, 3, 2, 0.1f}};
                                                     },
                                                     30, 11},
                                           CountCase{"BurstsEveryCycleOfALoop",
                                                     [](ParticleSystem& s) {
                                                         // A cycle of 0.5 s is 15 frames, so frame 20 lies in
                                                         // the second cycle and the burst has fired twice: 2
                                                         // * 4 = 8.
                                                         s.main.duration = 0.5f;
                                                         s.emission.bursts = {{0, 4}};
                                                     },
                                                     20, 8},
                                           CountCase{"MaxParticles",
                                                     [](ParticleSystem& s) {
                                                         // One second would emit 100, but the 10 s lifetime
                                                         // frees no places, so the count stays at the limit
                                                         // of 7.
                                                         s.emission.rateOverTime = 100;
                                                         s.main.maxParticles = 7;
                                                     },
                                                     30, 7},
                                           CountCase{"DuringTheStartDelay",
                                                     [](ParticleSystem& s) {
                                                         // 14 frames are about 0.47 s, just short of the
                                                         // delay, so nothing has been emitted.
                                                         s.emission.rateOverTime = 10;
                                                         s.main.startDelay = 0.5f;
                                                     },
                                                     14, 0},
                                           CountCase{"AfterTheStartDelay",
                                                     [](ParticleSystem& s) {
                                                         // The delay uses up half of the 30 frames; the other
                                                         // 0.5 s at 10 a second gives 5.
                                                         s.emission.rateOverTime = 10;
                                                         s.main.startDelay = 0.5f;
                                                     },
                                                     30, 5},
                                           CountCase{"OneCycleWithoutLoop",
                                                     [](ParticleSystem& s) {
                                                         // Emission ends after the 1 s cycle, so the second
                                                         // half of the 60 frames adds nothing to the 10.
                                                         s.emission.rateOverTime = 10;
                                                         s.main.duration = 1;
                                                         s.main.looping = false;
                                                     },
                                                     60, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// isEmitting ends with the cycle, while isPlaying lasts as long as a particle is alive. The test
// checks both at each boundary.
TEST_F(ParticleSystemTest, ASystemWithoutLoopStopsEmittingAndPlaysUntilItsLastParticleDies) {
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.main.duration = 0.5f;
        s.main.looping = false;
        s.main.startLifetime = 1;
        s.emission.bursts = {{0, 3}};
    });
    EXPECT_TRUE(system.isPlaying() && system.isEmitting());
    // 15 frames are the whole 0.5 s cycle, so emission is over while the particles are halfway
    // through their 1 s life.
    app.StepFrames(15);
    EXPECT_FALSE(system.isEmitting());
    EXPECT_TRUE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 3);
    // Born in the first frame, they live 30 frames.
    app.StepFrames(15);
    EXPECT_EQ(system.particleCount(), 3);
    // In frame 31 the particles have aged 30 / 30 = 1 s and die, and playback ends without a call
    // to Stop.
    app.StepFrames(1);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying());
}

// At 30 particles a second each frame emits one, so the counts below equal the number of emitting
// frames. The 10 s lifetime rules out deaths during the test.
TEST_F(ParticleSystemTest, StopAndClearEndEmissionAndParticlesSeparately) {
    ParticleSystem& system = Make([](ParticleSystem& s) { s.emission.rateOverTime = 30; });
    app.StepFrames(10);
    // Stop without arguments ends emission but leaves the 10 living particles, so the system still
    // counts as playing.
    system.Stop();
    app.StepFrames(5);
    EXPECT_EQ(system.particleCount(), 10);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_FALSE(system.isEmitting());

    // Play resumes emission and keeps the old particles: 10 + 5 = 15.
    system.Play();
    app.StepFrames(5);
    EXPECT_EQ(system.particleCount(), 15);

    // Clear is the reverse of a plain Stop: the particles go at once and emission carries on,
    // giving 2 after two more frames.
    system.Clear();
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_TRUE(system.isEmitting());
    app.StepFrames(2);
    EXPECT_EQ(system.particleCount(), 2);

    system.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleSystemTest, WithChildrenReachesTheSystemsBelow) {
    // With playOnAwake off, activation starts nothing, so the Play calls below are what the state
    // checks measure.
    const auto idle = [](ParticleSystem& s) {
        s.main.playOnAwake = false;
        s.emission.rateOverTime = 30;
    };
    ParticleSystem& root = Make(idle, "Root");
    ParticleSystem& child = Make(idle, "Child", &root.gameObject());
    ParticleSystem& grandchild = Make(idle, "Grandchild", &child.gameObject());
    EXPECT_FALSE(root.isPlaying());

    // Passing false limits the call to the root itself.
    root.Play(false);
    EXPECT_TRUE(root.isPlaying());
    EXPECT_FALSE(child.isPlaying());
    // The default includes children. The root is already playing, yet the call must still pass
    // down, through the child to the grandchild.
    root.Play();
    EXPECT_TRUE(child.isPlaying() && grandchild.isPlaying());
    // Three frames give the systems particles, so the zero count after the clearing stop means
    // something.
    app.StepFrames(3);
    root.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child.isPlaying() || grandchild.isPlaying());
    EXPECT_EQ(grandchild.particleCount(), 0);
}

// Deactivating both stops the system and drops its particles. Activating it again starts from
// nothing, so the last count is 3 and not 5 + 3 = 8.
TEST_F(ParticleSystemTest, DeactivationClearsAndActivationPlaysAgain) {
    ParticleSystem& system = Make([](ParticleSystem& s) { s.emission.rateOverTime = 30; });
    app.StepFrames(5);
    system.gameObject().SetActive(false);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying());
    system.gameObject().SetActive(true);
    EXPECT_TRUE(system.isEmitting());
    app.StepFrames(3);
    EXPECT_EQ(system.particleCount(), 3);
}

TEST_F(ParticleSystemTest, ParticlesFallUnderGravity) {
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.main.gravity = {0, -90};
        s.emission.bursts = {{0, 1}};
    });
    // The first frame only gives birth to the particle; the other ten move it.
    app.StepFrames(11);
    // Ten steps after its birth: the speed grows by 3 each step and the particle moves after each.
    ASSERT_EQ(system.particleCount(), 1);
    EXPECT_NEAR(system.particles()[0].velocity.y, -30, 1e-3);
    // The speeds 3, 6, ... 30 add up to 3 * (1 + 2 + ... + 10) = 3 * 55, and each acts for 1/30 s,
    // so y is -5.5. Moving before the speed changes would give -4.5.
    EXPECT_NEAR(system.particles()[0].position.y, -3.0f / 30 * 55, 1e-3);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    // Shape, speed, size and colour all have a range to pick from, so a change in how the random
    // numbers are drawn can show up in the comparison.
    const auto random = [](ParticleSystem& s) {
        s.shape.shape = ParticleShape::Circle;
        s.shape.radius = 50;
        s.main.startSpeed = {10, 40};
        s.main.startSize = {2, 6};
        s.main.startColor = {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}};
        s.emission.rateOverTime = 60;
    };
    std::vector<std::vector<Particle>> runs;
    for (int run = 0; run < 2; ++run) {
        // Seeded again before each system is made, so both runs start from the same point of the
        // shared random sequence.
        engine::core::Random::Seed(7);
        ParticleSystem& system = Make(random, "Run" + std::to_string(run));
        app.StepFrames(10);
        // Stored as a copy, because the deactivation that follows clears the system's own list.
        runs.push_back(system.particles());
        // The first system must not keep emitting during the second run, where it would take
        // numbers from the same sequence.
        system.gameObject().SetActive(false);
    }
    // 60 a second over 10 frames is 60 * 10 / 30 = 20.
    ASSERT_EQ(runs[0].size(), 20u);
    ASSERT_EQ(runs[1].size(), runs[0].size());
    for (std::size_t i = 0; i < runs[0].size(); ++i) {
        // Exact comparison without a tolerance: the same numbers through the same steps must give
        // the same bits.
        EXPECT_EQ(runs[0][i].position, runs[1][i].position);
        EXPECT_EQ(runs[0][i].velocity, runs[1][i].velocity);
        EXPECT_EQ(runs[0][i].size, runs[1][i].size);
        EXPECT_EQ(runs[0][i].color, runs[1][i].color);
    }
}

// One row of the shape table: how to set up the shape, and a predicate that start position and
// heading must satisfy. The predicate lets random particles be checked without knowing their exact
// values.
struct ShapeCase {
    const char* name;
    std::function<void(ParticleSystem&)> setup;
    // Where a particle of speed 1 may start and which way it may head.
    std::function<bool(Vector2 position, Vector2 heading)> fits;
};

class ParticleShapeTest : public ParticleSystemTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ParticleShapeTest, ParticlesStartInsideTheShapeHeadingItsWay) {
    const ShapeCase& c = GetParam();
    ParticleSystem& system = Make([&c](ParticleSystem& s) {
        s.main.startSpeed = 1;
        // 200 particles at once sample the shape widely. The row's setup runs after this line, so
        // it can still change these values.
        s.emission.bursts = {{0, 200}};
        c.setup(s);
    });
    // One frame gives birth to the particles but does not move them, so their positions are still
    // the start positions.
    app.StepFrames(1);
    ASSERT_EQ(system.particleCount(), 200);
    for (const Particle& particle : system.particles()) {
        // A start speed of 1 makes the velocity a unit vector, which the predicates below use
        // directly as the heading.
        EXPECT_NEAR(particle.velocity.Length(), 1, 1e-4);
        EXPECT_TRUE(c.fits(particle.position, particle.velocity))
            << "at (" << particle.position.x << ", " << particle.position.y << ") heading (" << particle.velocity.x
            << ", " << particle.velocity.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ParticleShapeTest,
    ::testing::Values(ShapeCase{"Point", [](ParticleSystem& s) { s.shape.shape = ParticleShape::Point; },
                                [](Vector2 p, Vector2) { return p == Vector2{}; }},
                      ShapeCase{"Circle",
                                [](ParticleSystem& s) {
                                    s.shape.shape = ParticleShape::Circle;
                                    s.shape.radius = 10;
                                },
                                [](Vector2 p, Vector2 v) {
                                    // A cross product near 0 means the heading lies along the line
                                    // from the centre, and a dot product of at least 0 means it
                                    // points outward. For p = (3, 4) and v = (0.6, 0.8) they are 0
                                    // and 5. The small margins allow for rounding.
                                    return p.Length() <= 10.001f && std::abs(p.x * v.y - p.y * v.x) < 1e-3f &&
                                           p.x * v.x + p.y * v.y >= 0;
                                }},
                      ShapeCase{"Cone",
                                [](ParticleSystem& s) {
                                    s.shape.shape = ParticleShape::Cone;
                                    s.shape.radius = 10;
                                    s.shape.angle = 30;
                                },
                                [](Vector2 p, Vector2 v) {
                                    // A particle right of the middle may not lean left, nor one on
                                    // the left lean right: x = 4 with v.x = -0.1 fails. The exact
                                    // middle may lean either way.
                                    const bool outward = p.x == 0 || (p.x > 0) == (v.x >= 0);
                                    // Particles start on a flat line of half width 10. For a unit
                                    // heading v.y is the cosine of its angle from straight up, so
                                    // at most 30 degrees means v.y of at least about 0.866.
                                    return p.y == 0 && std::abs(p.x) <= 10 &&
                                           v.y >= std::cos(30 * engine::core::Deg2Rad) - 1e-4f && outward;
                                }},
                      ShapeCase{"Box",
                                [](ParticleSystem& s) {
                                    s.shape.shape = ParticleShape::Box;
                                    // The size is the full extent around the emitter, so the
                                    // limits are half of it: 10 across and 5 up or down. Headings
                                    // are straight up.
                                    s.shape.boxSize = {20, 10};
                                },
                                [](Vector2 p, Vector2 v) {
                                    return std::abs(p.x) <= 10 && std::abs(p.y) <= 5 && v == Vector2{0, 1};
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// Adds a world pass over the app's layers and a renderer that records sprites, so tests can check
// corners and tints without reading pixels.
class ParticleDrawTest : public ParticleSystemTest {
protected:
    // Draws one frame on demand, without stepping the app, so the particles do not age or move.
    // The result refers to the recorder's own list, not to a copy.
    const std::vector<render_test::RecordingRenderer::SpriteDraw>& Draw() {
        recording.BeginFrame(Color::Black());
        pass.Draw(recording);
        recording.EndFrame();
        return recording.sprites;
    }

    // The app belongs to the base class, so it is built before this pass and destroyed after it.
    engine::render::WorldPass pass{app.Layers()};
    render_test::RecordingRenderer recording;
};

TEST_F(ParticleDrawTest, WorldParticlesStayBehindAMovingEmitterAndLocalOnesMoveWithIt) {
    // Builds the setup function for one space. The space is captured by value because the returned
    // function outlives the parameter.
    const auto one = [](ParticleSimulationSpace space) {
        return [space](ParticleSystem& s) {
            s.main.simulationSpace = space;
            s.emission.bursts = {{0, 1}};
        };
    };
    ParticleSystem& world = Make(one(ParticleSimulationSpace::World), "World");
    ParticleSystem& local = Make(one(ParticleSimulationSpace::Local), "Local");
    // Both emitters are moved before the first step, so both particles are born at (100, 200).
    for (ParticleSystem* system : {&world, &local}) system->transform().SetLocalPosition({100, 200, 0});
    app.StepFrames(1);
    // Moved again after the birth and with no further step, so any shift in the drawing comes from
    // the simulation space alone.
    for (ParticleSystem* system : {&world, &local}) system->transform().SetLocalPosition({400, 200, 0});

    const auto& sprites = Draw();
    ASSERT_EQ(sprites.size(), 2u);
    // Squares 8 across, y down from 1920.
    const auto centre = [](const engine::render::Quad& quad) { return (quad.corners[0] + quad.corners[2]) / 2; };
    // World y 200 is drawn at 1920 - 200 = 1720. The world particle keeps its x of 100, while the
    // local one follows its emitter to 400.
    EXPECT_EQ(centre(sprites[0].corners), (Vector2{100, 1720}));
    EXPECT_EQ(centre(sprites[1].corners), (Vector2{400, 1720}));
    // Half of the size 8 is 4, so the first corner is at (100 - 4, 1720 - 4).
    EXPECT_EQ(sprites[0].corners.corners[0], (Vector2{96, 1716}));
}

TEST_F(ParticleDrawTest, AlphaAndSizeFollowTheLifetimeCurvesAndTheMaterialTints) {
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.main.startLifetime = 1;
        s.main.startColor = Color{1, 0.5f, 0, 1};
        // Over the particle's life alpha falls from 1 to 0 and the size factor grows from 1 to 3;
        // halfway they are 0.5 and 2.
        s.overLifetime.alpha = AnimationCurve::Linear(0, 1, 1, 0);
        s.overLifetime.size = AnimationCurve::Linear(0, 1, 1, 3);
        s.emission.bursts = {{0, 1}};
    });
    auto material = std::make_shared<engine::render::Material>();
    material->SetColor({0.5f, 1, 1, 1});
    system.renderer()->SetSharedMaterial(material);
    // One frame for the birth and 15 for ageing: 15 / 30 = 0.5 s of the 1 s life.
    app.StepFrames(16);  // half its life

    const auto& sprites = Draw();
    ASSERT_EQ(sprites.size(), 1u);
    // The tint is start colour times material colour: red 1 * 0.5 and green 0.5 * 1. Alpha is 0.5
    // from the curve alone.
    EXPECT_NEAR(sprites[0].tint.r, 0.5f, 1e-4);
    EXPECT_NEAR(sprites[0].tint.g, 0.5f, 1e-4);
    EXPECT_NEAR(sprites[0].tint.a, 0.5f, 1e-4);
    // The first two corners span the width: start size 8 times the factor 2 is 16.
    EXPECT_NEAR(sprites[0].corners.corners[1].x - sprites[0].corners.corners[0].x, 16, 1e-3);
}

TEST_F(ParticleDrawTest, TheNullBackendGetsOneSpritePerParticle) {
    ParticleSystem& system = Make([](ParticleSystem& s) { s.emission.rateOverTime = 30; });
    app.StepFrames(12);
    EXPECT_EQ(system.particleCount(), 12);
    // StepFrames draws as well, so no Draw call is needed. The count covers the last frame; a
    // running total would be 1 + 2 + ... + 12 = 78.
    EXPECT_EQ(app.Renderer().FrameCounts().sprites, 12);
    system.renderer()->SetEnabled(false);
    app.StepFrames(1);
    EXPECT_EQ(app.Renderer().FrameCounts().sprites, 0);
}

// Two renderers share one trail material, and a write through the first must reach neither the
// second nor the shared original.
TEST_F(ParticleSystemTest, EachRendererChangesItsOwnCopyOfItsTrailMaterial) {
    auto trail = std::make_shared<engine::render::Material>();
    ParticleSystem& first = Make([](ParticleSystem&) {}, "First");
    ParticleSystem& second = Make([](ParticleSystem&) {}, "Second");
    // With no trail material set the getter gives null, so a caller has to check before using it.
    EXPECT_EQ(first.renderer()->trailMaterial(), nullptr);
    first.renderer()->SetSharedTrailMaterial(trail);
    second.renderer()->SetSharedTrailMaterial(trail);
    // Asking for trailMaterial gives the renderer its own copy, and the write lands there. The
    // other two still read 0 for the value.
    first.renderer()->trailMaterial()->SetFloat("_Width", 3);
    EXPECT_FLOAT_EQ(second.renderer()->trailMaterial()->GetFloat("_Width"), 0);
    EXPECT_FLOAT_EQ(trail->GetFloat("_Width"), 0);
}

}  // namespace
