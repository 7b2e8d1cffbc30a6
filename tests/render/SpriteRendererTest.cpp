/*
 * Checks what SpriteRenderer components hand to the renderer: corner positions, source rectangle,
 * tint and drawing order. Make builds an object with a sprite in the headless app, and Draw runs
 * one frame of the world pass into a RecordingRenderer, whose list the tests inspect. World
 * coordinates have y pointing up and the recorded corners have y pointing down, so expected
 * heights are 1920 minus the world height. The last test steps the app itself and reads the counts
 * of the app's own renderer instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldPass.h"
#include "tests/support/HeadlessApp.h"

namespace {

using engine::core::Color;
using engine::core::GameObject;
using engine::core::Rect;
using engine::core::Vector2;
using engine::core::Vector3;
using engine::render::Material;
using engine::render::Quad;
using engine::render::Sprite;
using engine::render::SpriteRenderer;
using engine::render::Texture;
using engine::render::WorldPass;
using render_test::RecordingRenderer;

std::shared_ptr<Texture> MakeTexture(int width, int height) { return Texture::Create(width, height, Color::White()); }

class SpriteRendererTest : public ::testing::Test {
protected:
    // Returns the component, so a test can go on to set its order, colour or material, or reach
    // the object and transform through it.
    SpriteRenderer& Make(const std::string& name, Sprite sprite, Vector3 position = {}) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetLocalPosition(position);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(std::move(sprite));
        return renderer;
    }

    // One frame of the world pass into the recording backend.
    const std::vector<RecordingRenderer::SpriteDraw>& Draw() {
        recording.BeginFrame(Color::Black());
        pass.Draw(recording);
        recording.EndFrame();
        // A reference to the recorder's own list: the next Draw empties and refills it, so results
        // to be compared across frames must be copied.
        return recording.sprites;
    }

    // Must stay above the pass, which takes the app's layers when it is built. Members are
    // destroyed in reverse order, so the app also outlives the pass.
    support::HeadlessApp app;
    WorldPass pass{app.Layers()};
    RecordingRenderer recording;
};

struct PlacementCase {
    const char* name;
    Vector2 pivot;
    // Texture pixels per world unit: 200 pixels at 100 per unit are 2 units wide.
    float pixelsPerUnit;
    Vector3 position;
    float rotation;
    float scale;
    // In design space, in the order top left, top right, bottom right, bottom left of the
    // unrotated sprite. A rotated sprite keeps that order, so its first corner need not be the
    // topmost.
    Quad expected;
};

// Adds only the parameter interface, because the fixture already derives from ::testing::Test and
// TestWithParam would bring in a second copy of it.
class SpritePlacementTest : public SpriteRendererTest, public ::testing::WithParamInterface<PlacementCase> {};

// In the first case 200 x 100 pixels make 2 x 1 units, scaled by 50 to 100 x 50 about (300, 1920 -
// 400 = 1520), so x runs from 250 to 350 and y from 1495 to 1545. In the second, the top left
// corner (0, 100) turns counterclockwise to (-100, 0), moves to world (400, 500) and lands at
// design (400, 1420).
TEST_P(SpritePlacementTest, CornersLandWhereTheTransformPutsThemWithYUp) {
    const PlacementCase& c = GetParam();
    SpriteRenderer& renderer =
        Make("Sprite", Sprite(MakeTexture(200, 100), Rect{0, 0, 200, 100}, c.pivot, c.pixelsPerUnit), c.position);
    renderer.transform().SetLocalEulerAngles({0, 0, c.rotation});
    renderer.transform().SetLocalScale({c.scale, c.scale, 1});

    const auto& sprites = Draw();
    ASSERT_EQ(sprites.size(), 1u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(sprites[0].corners.corners[i].x, c.expected.corners[i].x, 1e-3) << "corner " << i;
        EXPECT_NEAR(sprites[0].corners.corners[i].y, c.expected.corners[i].y, 1e-3) << "corner " << i;
    }
    EXPECT_EQ(sprites[0].source, (Rect{0, 0, 200, 100}));
}

// Without a camera a world unit is a design pixel, y up from the bottom of the 1920-high design space.
INSTANTIATE_TEST_SUITE_P(Placements, SpritePlacementTest,
                         ::testing::Values(PlacementCase{"CentredAndScaled",
                                                         {0.5f, 0.5f},
                                                         100,
                                                         {300, 400, 0},
                                                         0,
                                                         50,
                                                         Quad{{Vector2{250, 1495}, Vector2{350, 1495},
                                                               Vector2{350, 1545}, Vector2{250, 1545}}}},
                                           PlacementCase{"BottomLeftPivotTurnedAQuarter",
                                                         {0, 0},
                                                         1,
                                                         {500, 500, 0},
                                                         90,
                                                         1,
                                                         Quad{{Vector2{400, 1420}, Vector2{400, 1220},
                                                               Vector2{500, 1220}, Vector2{500, 1420}}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The parent's scale applies to the child's offset and to its size. The centre is at 100 + 2 * 10
// = 120 across and 1920 - 100 = 1820 down; the 100 pixel sprite is 1 unit wide, doubled to 2, so
// its corners lie 1 away from the centre on each axis.
TEST_F(SpriteRendererTest, AChildDrawsThroughItsParentsPlacement) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetLocalPosition({100, 100, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = GameObject::Create("Child", &parent.transform());
    child.transform().SetLocalPosition({10, 0, 0});
    child.AddComponent<SpriteRenderer>().SetSprite(Sprite(MakeTexture(100, 100)));

    const auto& sprites = Draw();
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_NEAR(sprites[0].corners.corners[0].x, 119, 1e-3);
    EXPECT_NEAR(sprites[0].corners.corners[0].y, 1819, 1e-3);
    EXPECT_NEAR(sprites[0].corners.corners[2].x, 121, 1e-3);
    EXPECT_NEAR(sprites[0].corners.corners[2].y, 1821, 1e-3);
}

TEST_F(SpriteRendererTest, TintIsTheColourTimesTheMaterialsAndEachRendererChangesItsOwnCopy) {
    auto shared = std::make_shared<Material>();
    shared->SetColor({1, 1, 1, 0.5f});
    SpriteRenderer& first = Make("First", Sprite(MakeTexture(4, 4)));
    SpriteRenderer& second = Make("Second", Sprite(MakeTexture(4, 4)));
    first.SetSharedMaterial(shared);
    second.SetSharedMaterial(shared);
    first.SetColor({0, 1, 0, 1});

    // Asking for material() gives this renderer a copy of its own to change. The shared material
    // keeps its colour, the second renderer still draws with it, and sharedMaterial() still
    // returns the original.
    first.material()->SetColor({1, 0, 0, 1});

    EXPECT_EQ(shared->color(), (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(first.sharedMaterial(), shared);
    const auto& sprites = Draw();
    ASSERT_EQ(sprites.size(), 2u);
    // Channel by channel: the renderer's {0, 1, 0, 1} times the copy's {1, 0, 0, 1} leaves only
    // alpha.
    EXPECT_EQ(sprites[0].tint, (Color{0, 0, 0, 1}));
    EXPECT_EQ(sprites[1].tint, (Color{1, 1, 1, 0.5f}));
}

TEST_F(SpriteRendererTest, DrawsBySortingOrderThenHierarchyAndLeavesSkippedRenderersOut) {
    Make("Late", Sprite(MakeTexture(1, 1))).SetSortingOrder(5);
    Make("Early", Sprite(MakeTexture(2, 2))).SetSortingOrder(-1);
    Make("LateToo", Sprite(MakeTexture(3, 3))).SetSortingOrder(5);
    // The lowest order of all, so it would come first in the list if the skip filter below did not
    // drop it.
    Make("InCanvas", Sprite(MakeTexture(4, 4))).SetSortingOrder(-9);
    pass.SetSkip([](const engine::render::ObjectRenderer& renderer) { return renderer.name() == "InCanvas"; });

    std::vector<int> widths;
    // Each sprite has a texture of a different width, which serves as its identity here. Order -1
    // comes first with width 2, then the two with order 5 in the order they were created, widths 1
    // and 3.
    for (const auto& sprite : Draw()) widths.push_back(sprite.texture->Width());
    EXPECT_EQ(widths, (std::vector<int>{2, 1, 3}));
}

TEST_F(SpriteRendererTest, TheNullBackendCountsOnlyWhatIsVisible) {
    Make("Shown", Sprite(MakeTexture(4, 4)));
    Make("Disabled", Sprite(MakeTexture(4, 4))).SetEnabled(false);
    // Switches off the whole object, where the line above switches off just the component. Both
    // must keep the sprite from being counted.
    Make("Hidden", Sprite(MakeTexture(4, 4))).gameObject().SetActive(false);
    Make("NoTexture", Sprite());

    // Runs the app's own frame, not the fixture's Draw. The counts outlast the end of the frame,
    // so they can be read afterwards.
    app.StepFrames(1);
    EXPECT_EQ(app.Renderer().FrameCounts().sprites, 1);
}

}  // namespace
