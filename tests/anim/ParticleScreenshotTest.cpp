/*
 * Draws two still particles through the SDL renderer and checks single pixels of the saved
 * picture. The emitters are set up while inactive and then woken, the app steps so that the
 * particles are born, and one frame is written to a PNG. That file is read back and compared with
 * the particle colours at the emitters and the backdrop elsewhere.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawLayers.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/WorldPass.h"
#include "tests/render/TestImages.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::anim::ParticleShape;
using engine::anim::ParticleSystem;
using engine::core::Color;
using engine::core::GameObject;
using engine::core::Vector3;
using render_test::Image;
using render_test::Near;

constexpr Color Backdrop{0.2f, 0.2f, 0.3f, 1};
constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};

// One still particle 80 design pixels across, at a world position.
void Emitter(const std::string& name, Vector3 position, Color color) {
    GameObject& object = GameObject::Create(name);
    // Activation starts the system, so the object stays inactive until its settings are in place.
    object.SetActive(false);
    object.transform().SetLocalPosition(position);
    auto& system = object.AddComponent<ParticleSystem>();
    system.shape.shape = ParticleShape::Point;
    system.main.startSpeed = 0;
    system.main.startSize = 80;
    system.main.startColor = color;
    system.emission.rateOverTime = 0;
    system.emission.bursts = {{0, 1}};
    object.SetActive(true);
}

TEST(ParticleScreenshotTest, ParticlesShowAtTheirEmittersOverTheBackground) {
    // Must run before the window is created; the final 0 keeps a driver that the environment
    // already names.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    support::HeadlessApp app;
    auto window = engine::render::SdlRenderer::Create({});
    ASSERT_TRUE(window);
    engine::render::DrawLayers layers(*window);
    layers.clearColor = Backdrop;
    engine::render::WorldPass pass(layers);

    // World units are design pixels with y up; the 540 x 960 window shows the design space at half size.
    Emitter("Centre", {540, 960, 0}, Red);
    Emitter("LowerLeft", {200, 300, 0}, Green);
    app.StepFrames(2);
    const std::string path = render_test::TempPath("particles.png");
    layers.RequestScreenshot(path);
    layers.DrawFrame();
    ASSERT_TRUE(layers.ScreenshotWritten());
    Image image(path);
    // Deleted before the load is asserted, so a picture that fails to load leaves no file behind.
    std::remove(path.c_str());
    ASSERT_TRUE(image.Loaded());

    // Design (540, 960) maps to pixel (540 / 2, (1920 - 960) / 2) = (270, 480), and (200, 300) to
    // (100, 810).
    EXPECT_TRUE(Near(image.At(270, 480), Red)) << image.At(270, 480);
    EXPECT_TRUE(Near(image.At(100, 810), Green)) << image.At(100, 810);
    EXPECT_TRUE(Near(image.At(270, 200), Backdrop)) << image.At(270, 200);
    // The particle reaches 80 / 2 / 2 = 20 pixels from its centre, so 50 pixels to the right is
    // backdrop.
    EXPECT_TRUE(Near(image.At(320, 480), Backdrop)) << image.At(320, 480);
    EXPECT_TRUE(Near(image.At(100, 300), Backdrop)) << image.At(100, 300);
}

}  // namespace
