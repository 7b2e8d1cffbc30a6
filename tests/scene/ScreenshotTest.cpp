#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ugui/RectUtility.h"
#include "engine/ugui/Text.h"
#include "play/GameWindow.h"
#include "play/GameWindowLayout.h"
#include "tests/render/TestImages.h"
#include "tests/scene/SceneFixture.h"

namespace {

using engine::core::Vector2;
using engine::core::Vector3;
using render_test::Image;
using render_test::Rgba;

// Level 9 after its entry, drawn by the SDL backend offscreen at the design size.
class ScreenshotTest : public scene_testing::SceneTest {
protected:
    ScreenshotTest() : SceneTest(true) {}

    // A world point as a pixel of the shot (origin top left).
    Vector2 Pixel(Vector3 world) {
        const Vector2 screenPoint = engine::ugui::RectUtility::WorldToScreen(Manager().UICamera(), world);
        return {screenPoint.x, 1920 - screenPoint.y};
    }
    // The mean brightness of a square patch around a pixel.
    static float Brightness(const Image& image, Vector2 centre, int half = 6) {
        float sum = 0;
        int count = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx) {
                const Rgba p = image.At(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy);
                sum += (p.r + p.g + p.b) / 3.0f;
                ++count;
            }
        return sum / static_cast<float>(count);
    }
    // The summed channel differences of two patches of the same size.
    static float Difference(const Image& image, Vector2 a, Vector2 b, int half = 20) {
        float sum = 0;
        for (int dy = -half; dy <= half; dy += 2)
            for (int dx = -half; dx <= half; dx += 2) {
                const Rgba p = image.At(static_cast<int>(a.x) + dx, static_cast<int>(a.y) + dy);
                const Rgba q = image.At(static_cast<int>(b.x) + dx, static_cast<int>(b.y) + dy);
                sum += static_cast<float>(std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b));
            }
        return sum;
    }
    static bool Shaded(const Cell& cell) {
        return cell.shade && cell.shade->gameObject().activeInHierarchy() && cell.shade->color().a > 0.3f;
    }
};

TEST_F(ScreenshotTest, LevelNineAfterItsEntry) {
    if (!screen) GTEST_SKIP() << "no offscreen SDL window here";
    SetLevel(9);
    SetPropCount(1, 2);
    LoadScene();
    ASSERT_TRUE(app.RunUntil([&] { return Window() && Window()->IsInvoking("PlayMoveIn"); }, 3));
    app.StepSeconds(1.05);
    app.StepSeconds(2.0);
    const std::string path = (std::filesystem::temp_directory_path() / "vellomar-scene-level9.png").string();
    ASSERT_TRUE(Shoot(path));
    RecordProperty("screenshot", path);
    const Image image(path);
    ASSERT_TRUE(image.Loaded());
    ASSERT_EQ(image.Width(), 1080);
    ASSERT_EQ(image.Height(), 1920);
    GameWindow& window = *Window();

    // Tiles drawn, with their centres on the shot.
    struct Drawn {
        const Cell* cell;
        Vector2 centre;
    };
    std::vector<Drawn> drawn;
    for (const auto& cell : window.m_Cells)
        if (cell && cell->gameObject().activeInHierarchy()) drawn.push_back({cell.Get(), Pixel(cell->transform().position())});
    const float side = 136 * 1.02f * window.cellScale;
    // Whether a tile of a higher layer lies over the pixel.
    const auto hidden = [&](const Drawn& tile, Vector2 point) {
        for (const Drawn& other : drawn)
            if (other.cell->BlockId() > tile.cell->BlockId() && std::abs(point.x - other.centre.x) < side / 2 + 2 &&
                std::abs(point.y - other.centre.y) < side / 2 + 2)
                return true;
        return false;
    };
    std::map<int, Vector2> open;
    for (const Drawn& tile : drawn)
        if (!Shaded(*tile.cell)) open.emplace(tile.cell->Id(), tile.centre);
    ASSERT_GE(open.size(), 2u);
    // Icon areas of different kinds differ.
    const auto first = open.begin();
    for (auto other = std::next(first); other != open.end(); ++other)
        EXPECT_GT(Difference(image, first->second, other->second), 2000) << first->first << " vs " << other->first;
    // A shaded tile is darker than an unshaded one of its kind, compared where the shaded one shows.
    int compared = 0;
    const Vector2 quarters[] = {{-0.3f, -0.3f}, {0.3f, -0.3f}, {-0.3f, 0.3f}, {0.3f, 0.3f}};
    for (const Drawn& tile : drawn) {
        if (!Shaded(*tile.cell)) continue;
        auto match = open.find(tile.cell->Id());
        if (match == open.end()) continue;
        for (Vector2 quarter : quarters) {
            const Vector2 point{tile.centre.x + quarter.x * side, tile.centre.y + quarter.y * side};
            if (hidden(tile, point)) continue;
            const Vector2 same{match->second.x + quarter.x * side, match->second.y + quarter.y * side};
            EXPECT_LT(Brightness(image, point, 8), Brightness(image, same, 8) - 20) << "kind " << tile.cell->Id();
            ++compared;
            break;
        }
    }
    EXPECT_GT(compared, 0);

    // The tray strip stands on the play area's bottom, centred on the tray anchor: its dark body
    // at the anchor's height, between the wells and at both ends.
    const float scale = window.cellScale;
    const Vector2 tray = Pixel(window.rtfResultAdjust->position());
    const Vector2 trayBottom = Pixel(window.rtfResultBg->position());
    EXPECT_NEAR(tray.y, trayBottom.y - 90 * scale, 2);
    for (float x : {-430.0f, -69.0f, 69.0f, 430.0f}) {
        const Rgba p = image.At(static_cast<int>(tray.x + x * scale), static_cast<int>(tray.y));
        EXPECT_LT((p.r + p.g + p.b) / 3, 90) << "tray at " << x << ": " << p;
    }
    // Three place slots over the tray: each outline brighter than the board background beside it.
    const float placeY = tray.y - GameWindowLayout::PlaceRowAbove * scale;
    for (int column = -1; column <= 1; ++column) {
        const float x = tray.x + GameWindowLayout::PlaceColumn * scale * static_cast<float>(column);
        const float edge = 64 * scale;
        const Rgba outline = image.At(static_cast<int>(x - edge), static_cast<int>(placeY));
        const Rgba inside = image.At(static_cast<int>(x - edge + 12 * scale), static_cast<int>(placeY));
        EXPECT_GT(outline.r + outline.g + outline.b, inside.r + inside.g + inside.b + 60)
            << "slot " << column << ": " << outline << " vs " << inside;
    }

    // The undo prop, owned twice, shows its badge with "2" and no coin marker.
    EXPECT_EQ(window.txtUndoCount->text(), "2");
    EXPECT_TRUE(window.gaUndoInfo->activeInHierarchy());
    EXPECT_FALSE(window.gaLackUndo->activeInHierarchy());
    const Vector2 badge = Pixel(window.gaUndoInfo->transform().position());
    int light = 0;
    for (int dy = -14; dy <= 14; ++dy)
        for (int dx = -10; dx <= 10; ++dx) {
            const Rgba p = image.At(static_cast<int>(badge.x) + dx, static_cast<int>(badge.y) + dy);
            if (p.r > 220 && p.g > 220 && p.b > 220) ++light;
        }
    EXPECT_GT(light, 10) << "no digit drawn on the badge";
}

}  // namespace
