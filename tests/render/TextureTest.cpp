/*
 * Checks how textures are made in code, loaded from PNG and SVG files, cached by path and cut into
 * sprites. Texture coordinates count rows from the bottom while SDL surfaces store them from the
 * top, so many checks pin down where that flip happens. Small images are written to temporary
 * files, loaded through Texture or TextureCache, read back pixel by pixel and then deleted.
 * Failures are observed through a null or false result together with an error caught by
 * LogCapture, which must be alive before the call it listens to.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "TestImages.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {

using engine::core::Color;
using engine::core::LogCapture;
using engine::core::LogLevel;
using engine::core::Rect;
using engine::render::Sprite;
using engine::render::Texture;
using engine::render::TextureCache;
using render_test::TempPath;
using render_test::WriteText;

constexpr Color Red{1, 0, 0, 1};
constexpr Color Blue{0, 0, 1, 1};

// 20 x 10: the left half red, the right half blue.
const char* const HalvesSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
    R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/>)"
    R"(<rect x="10" y="0" width="10" height="10" fill="#0000ff"/></svg>)";

// Channels are compared within one step of 8 bits, because a float does not survive storage in a
// byte exactly: 0.5 becomes 127/255 or 128/255, about 0.002 away, while one step is about 0.004.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1.0f / 255);
    EXPECT_NEAR(actual.g, expected.g, 1.0f / 255);
    EXPECT_NEAR(actual.b, expected.b, 1.0f / 255);
    EXPECT_NEAR(actual.a, expected.a, 1.0f / 255);
}

// A 3 x 2 PNG: top row red, bottom row blue.
std::string WritePng(const std::string& name) {
    const std::string path = TempPath(name);
    // RGBA32 fixes the byte order in memory as red, green, blue, alpha on any machine.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    const Uint32 red = SDL_MapRGBA(surface->format, 255, 0, 0, 255);
    const Uint32 blue = SDL_MapRGBA(surface->format, 0, 0, 255, 255);
    // SDL measures y from the top, so the rectangle at y 0 is the row that the texture later
    // reports as y 1.
    SDL_Rect top{0, 0, 3, 1}, bottom{0, 1, 3, 1};
    SDL_FillRect(surface, &top, red);
    SDL_FillRect(surface, &bottom, blue);
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return path;
}

TEST(Texture, PixelsMadeInCodeCountRowsFromTheBottom) {
    auto texture = Texture::Create(4, 3, Color::Clear());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->Height(), 3);
    // (2, 1) is not written before or after this check, so it shows the fill colour alone.
    ExpectColor(texture->GetPixel(2, 1), Color::Clear());

    texture->SetPixel(0, 0, Red);
    texture->SetPixel(3, 2, Color{0, 1, 0, 0.5f});
    ExpectColor(texture->GetPixel(0, 0), Red);
    ExpectColor(texture->GetPixel(3, 2), Color(0, 1, 0, 0.5f));

    // The surface a backend uploads keeps SDL's top-first rows: (0, 0) is its last row.
    const SDL_Surface& surface = texture->Surface();
    // Pitch is the length of a row in bytes and may include padding, so the third row starts at 2
    // * pitch rather than at 2 * 4 * 4.
    const auto* lastRow = static_cast<const Uint8*>(surface.pixels) + 2 * surface.pitch;
    // Byte 0 is the red channel and byte 3 the alpha of the pixel written at (0, 0).
    EXPECT_EQ(lastRow[0], 255);
    EXPECT_EQ(lastRow[3], 255);

    // The list runs row by row from the bottom, so (x, y) is at y * width + x: (3, 2) is at 2 * 4
    // + 3 = 11, the last of 12.
    const std::vector<Color> pixels = texture->GetPixels();
    ASSERT_EQ(pixels.size(), 12u);
    ExpectColor(pixels[0], Red);
    ExpectColor(pixels[11], Color(0, 1, 0, 0.5f));
}

TEST(Texture, EdgesClampReadsAndDropWrites) {
    auto texture = Texture::Create(2, 2, Blue);
    texture->SetPixel(1, 1, Red);
    // Each coordinate clamps by itself: (5, 9) reads (1, 1) and (-3, -3) reads (0, 0).
    ExpectColor(texture->GetPixel(5, 9), Red);
    ExpectColor(texture->GetPixel(-3, -3), Blue);
    // If writes clamped as reads do, these two would turn (1, 0) and (0, 0) red. Both are checked
    // to be still blue.
    texture->SetPixel(2, 0, Red);
    texture->SetPixel(-1, 0, Red);
    ExpectColor(texture->GetPixel(1, 0), Blue);
    ExpectColor(texture->GetPixel(0, 0), Blue);
}

TEST(Texture, SetPixelsTakesBottomRowFirstAndChecksTheCount) {
    auto texture = Texture::Create(2, 2);
    // The first two entries fill row y 0 and the last two row y 1, so (1, 0) is entry 1 and (0, 1)
    // is entry 2.
    EXPECT_TRUE(texture->SetPixels(std::vector<Color>{Red, Red, Blue, Blue}));
    ExpectColor(texture->GetPixel(1, 0), Red);
    ExpectColor(texture->GetPixel(0, 1), Blue);

    LogCapture log;
    EXPECT_FALSE(texture->SetPixels(std::vector<Color>{Blue, Blue, Blue}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "3 colours for a 2x2"));
    // A list of the wrong length is refused as a whole: had its first three entries been copied,
    // this pixel would now be blue.
    ExpectColor(texture->GetPixel(1, 0), Red);
}

TEST(Texture, ApplyPublishesANewVersion) {
    auto a = Texture::Create(1, 1);
    auto b = Texture::Create(1, 1);
    EXPECT_NE(a->Id(), b->Id());
    // The version is read before the write, so that the two checks below separate what SetPixel
    // does from what Apply does.
    const auto before = a->Version();
    a->SetPixel(0, 0, Red);
    EXPECT_EQ(a->Version(), before) << "writes wait for Apply";
    a->Apply();
    EXPECT_EQ(a->Version(), before + 1);

    // The handle is taken while the texture lives and does not keep it alive, so it can report the
    // destruction after the reset.
    const auto lifetime = a->Lifetime();
    EXPECT_FALSE(lifetime.expired());
    a.reset();
    EXPECT_TRUE(lifetime.expired());
}

TEST(Texture, LoadsAPng) {
    const std::string path = WritePng("rows.png");
    auto texture = Texture::Load(path, 50, 50);  // a PNG keeps its own size
    // The file goes before any pixel is read, so the texture must already hold its own copy of the
    // image.
    std::remove(path.c_str());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    ExpectColor(texture->GetPixel(0, 1), Red);
    ExpectColor(texture->GetPixel(2, 0), Blue);
}

TEST(Texture, RasterisesAnSvgToFitTheRequestedSize) {
    const std::string path = TempPath("halves.svg");
    WriteText(path, HalvesSvg);
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    // A request of 0 x 0 keeps the drawing's own size, and a single 0 is worked out from its 2:1
    // shape: 80 x 0 gives a height of 40, 0 x 20 a width of 40.
    for (const Case c : std::vector<Case>{{0, 0, 20, 10}, {80, 40, 80, 40}, {80, 0, 80, 40}, {0, 20, 40, 20}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        auto texture = Texture::Load(path, c.width, c.height);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Width(), c.expectedWidth);
        EXPECT_EQ(texture->Height(), c.expectedHeight);
        // The samples sit in the middle of each half, away from the blended edge: at width 80 they
        // are x 20 and x 60, with the colours meeting at 40.
        ExpectColor(texture->GetPixel(c.expectedWidth / 4, c.expectedHeight / 2), Red);
        ExpectColor(texture->GetPixel(c.expectedWidth * 3 / 4, c.expectedHeight / 2), Blue);
    }
    std::remove(path.c_str());
}

TEST(Texture, BadInputIsAnErrorNotACrash) {
    const std::string garbage = TempPath("garbage.png");
    WriteText(garbage, "this is not an image");
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Texture>()> make;
        const char* message;
    };
    // The last case asks for the same undecodable file as the second but expects the range
    // message, so the requested size has to be rejected before decoding is tried.
    const std::vector<Case> cases = {
        {"missing file", [] { return Texture::Load("/no/such/file.png"); }, "cannot open '/no/such/file.png'"},
        {"not an image", [&] { return Texture::Load(garbage); }, "cannot decode"},
        {"empty bytes", [] { return Texture::Decode({}, "blob"); }, "'blob' is empty"},
        {"zero size", [] { return Texture::Create(0, 5); }, "out of range"},
        {"huge size", [] { return Texture::Create(Texture::MaxSize + 1, 1); }, "out of range"},
        {"negative request", [&] { return Texture::Load(garbage, -1, 4); }, "out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps an earlier error from satisfying a later one, as
        // several cases expect the same words.
        LogCapture log;
        EXPECT_EQ(c.make(), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    }
    std::remove(garbage.c_str());
}

TEST(TextureCache, SharesByPathAndSvgSizeAndRemembersFailures) {
    const std::string svg = TempPath("cached.svg");
    WriteText(svg, HalvesSvg);
    const std::string png = WritePng("cached.png");
    TextureCache cache;

    const auto small = cache.Get(svg, 20, 10);
    ASSERT_TRUE(small);
    // Pointers are compared, so this demands the very same texture and not just an equal one.
    EXPECT_EQ(cache.Get(svg, 20, 10), small);
    const auto large = cache.Get(svg, 40, 20);
    EXPECT_NE(large, small);
    EXPECT_EQ(large->Width(), 40);
    EXPECT_EQ(cache.Get(png, 1, 1), cache.Get(png, 9, 9)) << "a PNG has one size";

    LogCapture log;
    // The failed path is asked for twice but logs once: the cache keeps the null result and does
    // not try the file again.
    EXPECT_EQ(cache.Get("/no/such.png"), nullptr);
    EXPECT_EQ(cache.Get("/no/such.png"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    // The four entries are the SVG at 20 x 10, the SVG at 40 x 20, the PNG and the path that
    // failed.
    EXPECT_EQ(cache.Size(), 4u);
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    // Clear drops only the cache's share; the pointer held here still owns the texture.
    EXPECT_EQ(small->Width(), 20) << "users keep their texture";
    std::remove(svg.c_str());
    std::remove(png.c_str());
}

TEST(Sprite, RectCountsFromTheBottomAndStaysInsideItsTexture) {
    std::shared_ptr<Texture> texture = Texture::Create(64, 32);
    const Sprite whole(texture);
    EXPECT_EQ(whole.GetRect(), (Rect{0, 0, 64, 32}));
    EXPECT_EQ(whole.Pivot().x, 0.5f);
    EXPECT_EQ(whole.PixelsPerUnit(), 100);

    // The bottom-left 16 x 8 is the renderer's rectangle at y 24 from the top.
    const Sprite corner(texture, {0, 0, 16, 8}, {0, 0});
    // The flip is height - y - rectangle height: 32 - 0 - 8 = 24.
    EXPECT_EQ(corner.SourceRect(), (Rect{0, 24, 16, 8}));
    EXPECT_EQ(corner.Size().x, 16);

    LogCapture log;
    const Sprite spilling(texture, {50, 20, 30, 30}, {0.5f, 0.5f}, 0);
    // The rectangle is cut at the texture's right and top edges: 64 - 50 = 14 wide and 32 - 20 =
    // 12 high. Zero pixels per unit is replaced by 100, and both corrections are logged.
    EXPECT_EQ(spilling.GetRect(), (Rect{50, 20, 14, 12}));
    EXPECT_EQ(spilling.PixelsPerUnit(), 100);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "clipped"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "pixels per unit"));
}

}  // namespace
